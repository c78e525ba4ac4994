#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include "game/core/LevelData.h"
#include "tests/TestDataDir.h"

namespace engine {
class GameObject;
}

namespace PTQ {

class GameController;
class GameHarness;

// What the end-to-end tests read of the shipped data and of the running game, so every run and
// every machine plays the same game.
namespace ShippedGame {

nlohmann::json ReadJson(const std::filesystem::path& file);
int RemoteDefault(const char* key);
// The level numbered `number` of the language, as its collection lists it.
LevelData Level(const std::string& language, int number);
// Points of a run of correct words: the streak grows by one a word up to its cap.
int RunScore(int words);

// What a test forms besides the board words.
struct Picks {
    // The first dictionary word of the wheel's letters that is no board word and is long enough
    // to count; none when the level has no such word.
    std::optional<std::string> bonusWord;
    // A dictionary word of the wheel's letters too short to count.
    std::optional<std::string> shortWord;
    // The first arrangement of the wheel's letters, as long as the shortest board word, that is
    // no word at all.
    std::string wrongWord;
};
Picks PickWords(const std::string& language, const LevelData& level);

// A player who finished the tutorial and the levels up to `lastCompleted`, with 200 coins and
// nothing else, as the settings store would hold them; call before StartGame.
void StoreProgressUpTo(int lastCompleted);
// A player who has met every powerup's introduction; call before StartGame.
void PowerupsAlreadyIntroduced();

// The running game's controller; throws when the scene has none.
GameController& Controller();
// The HUD bar's part named by its key, and the popup registered under the id; both throw when
// there is none.
engine::GameObject& HudPart(const char* key);
engine::GameObject& PopupObject(std::string_view id);
// The popup registered under the id is open; the page is the one shown.
bool PopupOpen(std::string_view id);
bool PageShown(std::string_view id);
// The level numbered `number` is in play on the game page.
bool LevelOnGamePage(int number);
// The mystery gift page is up, holding the start of its level.
bool MysteryGiftShown();
// Opens the gift as a player does, by its first box once that takes a finger; false when the box
// never does.
bool OpenMysteryGift(GameHarness& game);
// Waits for the level on the game page, opening a mystery gift shown on the way.
bool ReachLevelPastAnyGift(GameHarness& game, int number, double timeoutSeconds);
// Waits for the level on the game page, past any gift, and taps at its introduction overlay a few
// times while it shows; false when the level never comes.
bool ReachLevelPastIntroductions(GameHarness& game, int number);
// Every board word by finger, each once the board has settled; true when the level is then finished.
bool SpellTheBoard(GameHarness& game);
// Waits for the tutorial on the game page and spells its words by finger, each once the tutorial
// names it and the last has landed; false when a step never comes.
bool SpellTheTutorial(GameHarness& game);
// Runs frames until a worker thread of the game has done its job, letting it real time too.
bool WaitForWorker(GameHarness& game, const std::function<bool()>& done);

} // namespace ShippedGame
} // namespace PTQ
