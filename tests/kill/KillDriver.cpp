// Plays the shipped game through the end-to-end harness on the given user folder, level after
// level, and saves after every word the way the system's backgrounding does. Once a save is on
// disk it prints "confirmed <points> <last completed level>", so whoever kills it knows what
// the folder must hold afterwards. Runs until killed; exits 3 when the game stops answering.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>
#include <optional>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace {

using PTQ::GameConstants;
using PTQ::GameHarness;
using PTQ::ShippedGame::Controller;

// Thrown by Require to leave the endless loop in Play from any depth; main turns it into exit code
// 3.
struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw Stuck(what);
    }
}

// The level in play on the game page, if any.
std::optional<int> LevelInPlay() {
    // A level counts only when the controller holds it and the game page shows it. The result is
    // optional because 0 is a real number here, that of the tutorial level.
    PTQ::GameController* controller = PTQ::GameController::Instance();
    if (controller == nullptr || !controller->CurrentActiveLevel()) {
        return std::nullopt;
    }
    const int number = controller->CurrentActiveLevel()->Level()->GameLevelNumber();
    return PTQ::ShippedGame::LevelOnGamePage(number) ? std::optional<int>(number) : std::nullopt;
}

class Player {
public:
    explicit Player(const std::filesystem::path& userDir)
        : game(std::make_shared<GameHarness::UserFolder>(userDir)) {
        game.UseLanguage("en");
    }

    // The order follows the start-up: consent, the game page, a reward that may be in the way,
    // then the play button. A folder with the tutorial completed goes straight to the levels. The
    // loop has no exit of its own, so only an exception or a kill ends it.
    void Play() {
        game.GiveConsent();
        Require(game.StartGame(60.0), "the game page never came");
        ClaimDailyRewardIfOffered();
        Require(game.TapPlay(30.0), "the play button never took a tap");
        if (!PTQ::Preferences::IsTutorialCompleted()) {
            PlayTutorial();
        }
        while (true) {
            PlayLevel();
        }
    }

private:
    // A player past the tutorial is offered the day's reward at start-up, which holds the game
    // until it is claimed and put away.
    void ClaimDailyRewardIfOffered() {
        // Either the offer or the main screen ends the wait, so a start without a reward does not
        // run into the timeout. Which one it was is asked again below.
        const auto settled = [] {
            const PTQ::ScreenManager* screens = PTQ::ScreenManager::Instance();
            return PTQ::GameHarness::DailyRewardOffer() != nullptr ||
                   (screens != nullptr && screens->IsScreenActive(PTQ::ScreenIDs::mainScreenID));
        };
        Require(game.WaitFor(settled, 30.0), "the start-up never settled");
        if (PTQ::GameHarness::DailyRewardOffer() != nullptr) {
            Require(game.ClaimDailyReward(), "the daily reward was never claimed and put away");
        }
    }

    void PlayTutorial() {
        Require(game.WaitFor([] { return PTQ::ShippedGame::LevelOnGamePage(0); }, 30.0), "no tutorial");
        const int words = static_cast<int>(Controller().CurrentActiveLevel()->Level()->Words().size());
        for (int step = 0; step < words; ++step) {
            // The counter must have reached this step and the pause must be over before
            // currentTutorialWord is read, so that the word spelled belongs to this step.
            Require(game.WaitFor([step] { return GameConstants::tutorialWordFoundCounter == step &&
                                                 !GameConstants::isTutorialPaused; }, 10.0),
                    "the tutorial stopped");
            Require(GameConstants::currentTutorialWord.has_value(), "the tutorial names no word");
            Spell(GameConstants::currentTutorialWord->Word());
        }
        Require(game.TapTutorialPlay(30.0), "the tutorial's end page never offered its play button");
    }

    void PlayLevel() {
        std::optional<int> number;
        // The wait stores the level as it looks for it. Number is therefore still empty afterwards
        // only when the mystery gift ended the wait, and the gift has to be opened before a level
        // can come.
        Require(game.WaitFor([&] { return (number = LevelInPlay()).has_value() || PTQ::ShippedGame::MysteryGiftShown(); },
                             30.0),
                "no level in play");
        if (!number) {
            Require(PTQ::ShippedGame::OpenMysteryGift(game), "the mystery gift never took a tap");
            Require(game.WaitFor([&] { return (number = LevelInPlay()).has_value(); }, 30.0), "no level after the gift");
        }
        game.App().Advance(2.0);
        CloseIntroductions();
        // Saving before the first word gives the reader a confirmed state for this level even if
        // the kill lands during that word.
        Confirm();
        PTQ::GameController& controller = Controller();
        // The words are copied, so the loop does not depend on the level object while the game
        // moves on.
        const std::vector<PTQ::WordData> words = controller.CurrentActiveLevel()->Level()->Words();
        for (const PTQ::WordData& word : words) {
            // Progress is fetched anew for each word, since spelling the previous one may have
            // finished the level and taken its progress away.
            const PTQ::LevelSaveData* progress = controller.CurrentActiveLevel()->Progress();
            if (progress == nullptr || controller.IsLevelFinished()) {
                break;
            }
            // A level resumed from a save can already have found words; these are skipped.
            if (std::ranges::find(progress->foundWords, word.Word()) == progress->foundWords.end()) {
                Spell(word.Word());
                Confirm();
            }
        }
        // The tutorial level has no level-complete page.
        if (*number > 0) {
            Require(game.TapContinue(60.0), "the level-complete page never let the player on");
        }
        // The next level is the current number plus one, so after tutorial level 0 it waits for
        // level 1, opening a gift if one comes between.
        Require(PTQ::ShippedGame::ReachLevelPastAnyGift(game, *number + 1, 30.0), "the next level never started");
    }

    // Returns only when the letters are still, no coins are flying and no powerup is active, so a
    // Confirm that follows saves a board at rest. Without a coin controller, no coins count as
    // flying.
    void Spell(const std::string& word) {
        Require(game.SpellOnWheel(word), "the wheel cannot spell " + word);
        const auto settled = [] {
            const PTQ::CoinController* coins = PTQ::CoinController::Instance();
            return !Controller().IsAnimatingLetters() && (coins == nullptr || coins->FlyingCoins() == 0) &&
                   !GameConstants::isPowerupActive;
        };
        Require(game.WaitFor(settled, 15.0), "the board never settled after " + word);
    }

    void CloseIntroductions() {
        PTQ::UIGameScreen* screen = engine::GameObject::FindObjectOfType<PTQ::UIGameScreen>();
        Require(screen != nullptr, "no game page");
        // An overlay may be followed by another, so it is looked at again after a second of game
        // time, for at most three passes.
        for (int tries = 0; tries < 3 && screen->hintOverlayObject->ActiveInHierarchy(); ++tries) {
            if (screen->IsForceHintActive()) {
                UseForcedPowerup(*screen);
            } else {
                game.Tap(*screen->hintOverlayObject);
            }
            game.App().Advance(1.0);
        }
    }

    // A forced introduction ends only when the powerup is used.
    void UseForcedPowerup(PTQ::UIGameScreen& screen) {
        PTQ::GameController& controller = Controller();
        // An unused bullseye is taken first, otherwise the fireworks. The bullseye needs two taps,
        // one on its button and one on an empty cell as its target; the fireworks need only the
        // button.
        if (PTQ::Preferences::BullsEyeUnlockState() == PTQ::UnlockState::Unused) {
            Require(game.WaitUntilTappable(screen.btnBullseyePowerup->btnPowerup->gameObject(), 5.0), "no bullseye");
            game.Tap(screen.btnBullseyePowerup->btnPowerup->gameObject());
            engine::RectTransform* cell = controller.GetEmptyCellPosition();
            Require(cell != nullptr, "no empty cell for the bullseye");
            game.Tap(cell->gameObject());
        } else {
            Require(game.WaitUntilTappable(screen.btnFireworksPowerup->btnPowerup->gameObject(), 5.0), "no fireworks");
            game.Tap(screen.btnFireworksPowerup->btnPowerup->gameObject());
        }
        Require(game.WaitFor([&] { return !controller.IsBullseyeAnimating() && !GameConstants::isPowerupActive; }, 15.0),
                "the powerup never ended");
    }

    // The app goes to the background, which saves; what the store then holds is on disk.
    void Confirm() {
        game.PauseAndResume();
        // The line below is a promise about what is on disk, so it may be printed only after the
        // store has accepted the save.
        Require(game.Settings().Save(), "the store refused the save");
        // With exceptions turned off, unreadable text gives a discarded value, which is not an
        // object; like a record without "save", it leads to no line at all.
        const nlohmann::json record = nlohmann::json::parse(PTQ::Preferences::GameProgress(), nullptr, false);
        if (!record.is_object() || !record.contains("save")) {
            return;
        }
        const nlohmann::json& save = record.at("save");
        // A missing field is printed as 0. The reader relies on this order: points, then level.
        std::printf("confirmed %d %d\n", save.value("intelligence", 0), save.value("last_completed_level_number", 0));
        // Output to a pipe is held in a buffer, and SIGKILL gives no chance to write it out, so
        // each line must be flushed at once.
        std::fflush(stdout);
    }

    // The player meets the daily reward as it comes, so a kill may land in its claim.
    static GameHarness::Options Options() {
        GameHarness::Options options;
        options.dailyRewardDue = true;
        return options;
    }

    GameHarness game;
};

} // namespace

// Exit code 2 means wrong arguments and 3 a game that got stuck. The player is built inside the
// try block, so a standard exception from its setup also ends in 3.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: kill_driver USER_DIR\n", stderr);
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    try {
        Player player{std::filesystem::path(argv[1])};
        player.Play();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kill_driver: stuck: %s\n", error.what());
        return 3;
    }
    return 0;
}
