/*
 * Gives the end-to-end tests their expected values, starting states and longer walks through the
 * game. Levels, word picks and defaults are computed from the data files below DataDir, without a
 * running game. The scene helpers go through the singletons: yes-or-no queries answer false while
 * a manager is missing, so they can serve as wait conditions during loading, whereas lookups that
 * return a reference throw. The walks build on both and return false at the first step that does
 * not happen in time.
 */
#include "tests/e2e/ShippedGame.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/text/CodePoints.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/core/WordData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/menus/UIHudBar.h"
#include "game/rewards/MysteryGiftItemUI.h"
#include "game/rewards/UIMysteryGiftScreen.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "tests/TestDataDir.h"
#include "tests/e2e/GameHarness.h"

namespace PTQ::ShippedGame {

namespace fs = std::filesystem;

namespace {

// Takes the letters by value and removes each one it uses, so a repeated letter needs as many
// copies: from A, B and C, "CAB" passes but "ABA" fails at its second A. Splitting by code points
// keeps accented letters whole.
bool SpelledFrom(const std::string& word, std::vector<std::string> letters) {
    for (const std::string& letter : engine::CodePoints::Split(word)) {
        const auto at = std::ranges::find(letters, letter);
        if (at == letters.end()) {
            return false;
        }
        letters.erase(at);
    }
    return true;
}

} // namespace

// A file that cannot be opened reads as empty, and parsing empty input throws, so a wrong path
// shows up here.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

int RemoteDefault(const char* key) {
    // Read at the first call and kept for the rest of the process. A key that is not in the file
    // throws from at().
    static const nlohmann::json defaults = ReadJson(DataDir() / "config/remote_defaults.json");
    return defaults.at(key).get<int>();
}

// The number counts from 0 through all chapters in order. With chapters of 5 and 7 levels, 6 does
// not fit the first, becomes 6 - 5 = 1, and picks the second level of the second chapter.
LevelData Level(const std::string& language, int number) {
    const fs::path folder = DataDir() / "levels" / language;
    const nlohmann::json chapters = ReadJson(folder / "levels.json").at("chapters");
    for (const nlohmann::json& chapter : chapters) {
        if (number < static_cast<int>(chapter.size())) {
            return LevelData::FromFile(folder / chapter.at(number).get<std::string>(), language);
        }
        number -= static_cast<int>(chapter.size());
    }
    throw std::out_of_range("no such level");
}

// The score of an unbroken run: the nth word earns n points, capped at kMaxStreak. Three words
// give 1 + 2 + 3 = 6 if the cap is at least 3; no words give 0.
int RunScore(int words) {
    int score = 0;
    for (int i = 1; i <= words; ++i) {
        score += std::min(i, GameController::kMaxStreak);
    }
    return score;
}

// Finds words to try on a level that are not on its board: a bonus word, one too short, and one
// that is no word at all. A pick stays empty when nothing fits, so callers have to check it.
Picks PickWords(const std::string& language, const LevelData& level) {
    const std::vector<std::string> letters = engine::CodePoints::Split(level.Letters());
    // Starts high so that the first board word replaces it; the loop leaves the length of the
    // shortest word on the board.
    std::size_t shortest = 99;
    std::vector<std::string> board;
    for (const WordData& word : level.Words()) {
        shortest = std::min(shortest, word.LetterCount());
        board.push_back(word.Word());
    }
    std::ifstream in(DataDir() / "dictionaries" / (language + ".txt"));
    std::vector<std::string> dictionary;
    Picks picks;
    for (std::string line; std::getline(in, line);) {
        // Kept before the filter below, because the search for a wrong word needs the full
        // dictionary, not just the words these letters can spell.
        dictionary.push_back(line);
        if (!SpelledFrom(line, letters) || std::ranges::find(board, line) != board.end()) {
            continue;
        }
        const std::size_t length = engine::CodePoints::Length(line);
        // The first match in file order wins. With a shortest board word of 3 letters, a word of 3
        // or more is the bonus and one of 2 is too short; single letters are neither.
        if (!picks.bonusWord && length >= shortest) {
            picks.bonusWord = line;
        } else if (!picks.shortWord && length >= 2 && length < shortest) {
            picks.shortWord = line;
        }
    }
    // The binary search below needs sorted input in the same byte order, so the order of the file
    // is not relied on.
    std::ranges::sort(dictionary);
    std::vector<std::string> arrangement = letters;
    // Starting from the sorted arrangement lets next_permutation visit every distinct order; found
    // turns false when it wraps around, which ends the search.
    std::ranges::sort(arrangement);
    do {
        // Takes the leading letters of the arrangement, as many as the shortest board word has.
        // The candidate is thus wrong for its spelling and not for its length.
        std::string candidate;
        for (std::size_t i = 0; i < shortest; ++i) {
            candidate += arrangement[i];
        }
        if (!std::ranges::binary_search(dictionary, candidate) && std::ranges::find(board, candidate) == board.end()) {
            picks.wrongWord = candidate;
            break;
        }
    } while (std::ranges::next_permutation(arrangement).found);
    return picks;
}

// Writes a save record as if the levels up to lastCompleted were done, with the tutorial behind
// the player. Call it before the game starts so that the game loads it. The version comes from the
// controller, so the record follows the current save format.
void StoreProgressUpTo(int lastCompleted) {
    Preferences::SetIsTutorialCompleted(true);
    const nlohmann::ordered_json record = {{"save",
                                            {{"version", GameController::kSaveVersion},
                                             {"levels", nlohmann::json::array()},
                                             {"coins", 200},
                                             {"intelligence", 0},
                                             {"last_completed_level_number", lastCompleted},
                                             {"bullseye_count", 0},
                                             {"fireworks_count", 0},
                                             {"hintCount", 0}}}};
    Preferences::SetGameProgress(record.dump());
}

void PowerupsAlreadyIntroduced() {
    // The four setters share one signature, so their addresses can be looped over.
    for (auto* set : {&Preferences::SetHintUnlockState, &Preferences::SetShuffleUnlockState,
                      &Preferences::SetBullsEyeUnlockState, &Preferences::SetFireworksUnlockState}) {
        set(UnlockState::Normal);
    }
}

engine::GameObject& HudPart(const char* key) {
    const UIHudBar* hud = engine::GameObject::FindObjectOfType<UIHudBar>();
    engine::GameObject* found = hud != nullptr ? hud->gameObject().FindDescendant(key) : nullptr;
    if (found == nullptr) {
        throw std::runtime_error(std::string("no HUD part ") + key);
    }
    return *found;
}

// Goes by the list of registered popups, open or not, so an object can be fetched before its popup
// is shown; PopupOpen tells whether it is.
engine::GameObject& PopupObject(std::string_view id) {
    if (const PopupManager* popups = PopupManager::Instance()) {
        for (const PopupManager::PopupInfo& info : popups->popupInfos) {
            if (info.popupId == id) {
                return info.popup->gameObject();
            }
        }
    }
    throw std::runtime_error("no popup " + std::string(id));
}

bool PopupOpen(std::string_view id) {
    const PopupManager* popups = PopupManager::Instance();
    return popups != nullptr && popups->IsPopupActive(id);
}

bool PageShown(std::string_view id) {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(id);
}

GameController& Controller() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        throw std::runtime_error("no gameplay controller in the scene");
    }
    return *controller;
}

bool LevelOnGamePage(int number) {
    GameController* controller = GameController::Instance();
    const ScreenManager* screens = ScreenManager::Instance();
    // The order of the conditions guards the pointers: the active level is asked for only on the
    // game page, and its number only once there is a level.
    return controller != nullptr && screens != nullptr && screens->IsScreenActive("game") &&
           controller->CurrentActiveLevel() && controller->CurrentActiveLevel()->Level()->GameLevelNumber() == number;
}

bool MysteryGiftShown() {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(ScreenIDs::mysterGiftScreenID);
}

// Expects the gift page to exist, as it looks it up without a check; ReachLevelPastAnyGift asks
// MysteryGiftShown first. True means the first box was tapped, not that the page has closed.
bool OpenMysteryGift(GameHarness& game) {
    const auto* page =
        static_cast<const UIMysteryGiftScreen*>(ScreenManager::Instance()->FindScreen(ScreenIDs::mysterGiftScreenID));
    const engine::GameObject& box = page->giftItems.front()->gameObject();
    if (!game.WaitUntilTappable(box, 5.0)) {
        return false;
    }
    game.Tap(box);
    return true;
}

bool ReachLevelPastAnyGift(GameHarness& game, int number, double timeoutSeconds) {
    // Either page ends this wait, since a gift may come before the level. The last wait has its
    // own timeout, so with 20 seconds the walk can take about 20 + 5 + 20.
    if (!game.WaitFor([number] { return LevelOnGamePage(number) || MysteryGiftShown(); }, timeoutSeconds)) {
        return false;
    }
    if (MysteryGiftShown() && !OpenMysteryGift(game)) {
        return false;
    }
    return game.WaitFor([number] { return LevelOnGamePage(number); }, timeoutSeconds);
}

bool ReachLevelPastIntroductions(GameHarness& game, int number) {
    if (!ReachLevelPastAnyGift(game, number, 20.0)) {
        return false;
    }
    // An introduction may appear only after the level does, so the overlay is looked at two
    // seconds later.
    game.App().Advance(2.0);
    const UIGameScreen* screen = engine::GameObject::FindObjectOfType<UIGameScreen>();
    if (screen == nullptr) {
        return false;
    }
    // Each tap dismisses what is showing, and the overlay is checked again before the next. The
    // limit of three keeps an overlay that stays up from looping forever.
    for (int tries = 0; tries < 3 && screen->hintOverlayObject->ActiveInHierarchy(); ++tries) {
        game.Tap(*screen->hintOverlayObject);
        game.App().Advance(1.0);
    }
    return true;
}

// Spells the words in the level's order and lets the letters land before the next one. The final
// answer is the controller's own, so true means the level counts as finished.
bool SpellTheBoard(GameHarness& game) {
    GameController& controller = Controller();
    const std::vector<WordData> words = controller.CurrentActiveLevel()->Level()->Words();
    for (const WordData& word : words) {
        if (!game.SpellOnWheel(word.Word()) ||
            !game.WaitFor([&controller] { return !controller.IsAnimatingLetters(); }, 8.0)) {
            return false;
        }
    }
    return controller.IsLevelFinished();
}

// Plays level 0, where the game names the word it wants next. The counter equals the number of
// words found, so step 2 waits until two are done and the tutorial is not paused.
bool SpellTheTutorial(GameHarness& game) {
    if (!game.WaitFor([] { return LevelOnGamePage(0); }, 10.0)) {
        return false;
    }
    GameController& controller = Controller();
    const int words = static_cast<int>(controller.CurrentActiveLevel()->Level()->Words().size());
    for (int step = 0; step < words; ++step) {
        const bool named = game.WaitFor(
            [step] { return GameConstants::tutorialWordFoundCounter == step && !GameConstants::isTutorialPaused; }, 5.0);
        // The checks run in order: the named word is read only after the wait has succeeded and
        // the optional holds a value.
        if (!named || !GameConstants::currentTutorialWord.has_value() ||
            !game.SpellOnWheel(GameConstants::currentTutorialWord->Word()) ||
            !game.WaitFor([&controller] { return !controller.IsAnimatingLetters(); }, 5.0)) {
            return false;
        }
    }
    return true;
}

bool WaitForWorker(GameHarness& game, const std::function<bool()>& done) {
    // Two minutes of game time give the worker well over half a minute of real time.
    constexpr double kGameSeconds = 120.0;
    // Asks once before running any frame, so work already done costs no time. The pause between
    // frames gives the worker real time: at 60 frames a second, 7200 frames of 5 milliseconds make
    // 36 seconds.
    return done() || game.App().RunUntil(done, kGameSeconds, std::chrono::milliseconds(5));
}

} // namespace PTQ::ShippedGame
