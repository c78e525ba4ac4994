#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/CodePoints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/ExtraWordsData.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;
using ShippedGame::Picks;
using ShippedGame::RemoteDefault;
using ShippedGame::RunScore;

// Play from where the game lands: the home page, whose play button opens the level.
bool PlayLevel(GameHarness& game, int number) {
    if (!game.TapPlay()) {
        return false;
    }
    return game.WaitFor([number] { return LevelOnGamePage(number); }, 10.0);
}

// A player who has just finished the tutorial opens the game in a language: the first level is
// played through by finger on the wheel, with a wrong word, a bonus word where the level has
// one, and a paid hint; the rewards and tallies are checked against the rules of the economy
// and the shipped remote defaults, then the game is killed after a pause and started again.
class FirstLevelPlaythrough : public ::testing::TestWithParam<const char*> {
protected:
    const std::string language = GetParam();
    const LevelData level = ShippedGame::Level(language, 1);
    const LevelData tutorial = ShippedGame::Level(language, 0);
    const Picks picks = ShippedGame::PickWords(language, level);

    // The state the tutorial's end screen leaves: the welcome bonus and the tutorial's points
    // paid, the tutorial marked finished and the progress saved.
    const int welcomeBonus = RemoteDefault("welcome_bonus_coins");
    const int tutorialPoints = RunScore(static_cast<int>(tutorial.Words().size()));

    void SetUp() override {
        ASSERT_FALSE(picks.wrongWord.empty());
        ASSERT_TRUE(picks.bonusWord || picks.shortWord) << "the level's letters spell no dictionary word";
    }

    void FinishTutorial(GameHarness& game) const {
        Preferences::SetIsTutorialCompleted(true);
        const nlohmann::ordered_json record = {{"save",
                                                {{"version", GameController::kSaveVersion},
                                                 {"levels", nlohmann::json::array()},
                                                 {"coins", welcomeBonus},
                                                 {"intelligence", tutorialPoints},
                                                 {"last_completed_level_number", 0},
                                                 {"bullseye_count", 0},
                                                 {"fireworks_count", 0},
                                                 {"hintCount", 0}}}};
        Preferences::SetGameProgress(record.dump());
        ASSERT_TRUE(game.Settings().Save());
    }

    UIGameScreen& GameScreen() const {
        auto* screen = engine::GameObject::FindObjectOfType<UIGameScreen>();
        if (screen == nullptr) {
            throw std::runtime_error("no game screen");
        }
        return *screen;
    }

    // Spells a word and waits until its letters have landed and its flights are over.
    void Spell(GameHarness& game, const std::string& word) const {
        SCOPED_TRACE(word);
        ASSERT_TRUE(game.SpellOnWheel(word));
        EXPECT_TRUE(game.WaitFor([] { return !Controller().IsAnimatingLetters() && !GameConstants::isPowerupActive; },
                                 5.0));
    }

    bool Found(const std::string& word) const {
        const auto& found = Controller().CurrentActiveLevel()->Progress()->foundWords;
        return std::ranges::find(found, word) != found.end();
    }
};

TEST_P(FirstLevelPlaythrough, PlaysLevelOneByFingerAndComesBackToLevelTwo) {
    // The economy of this level, from the shipped remote defaults.
    const int hintPrice = RemoteDefault("hint_use_coins");
    const int coinsPerLevel = RemoteDefault("coins_per_level");
    const int extraWordCoins = RemoteDefault("extra_word_coins");
    const int boardWords = static_cast<int>(level.Words().size());
    const int newBonusWords = picks.bonusWord ? 1 : 0;
    // One board word, then the wrong word ends the run; the bonus word neither scores nor breaks
    // it; the other board words make the second run.
    const int score = RunScore(1) + RunScore(boardWords - 1);
    const int bestRun = std::max(1, boardWords - 1);
    const int balanceBeforeLevel = welcomeBonus;
    const int balanceAfterHint = balanceBeforeLevel - hintPrice;
    const int bonusCoins = newBonusWords * extraWordCoins;
    const int balanceAfterLevel = balanceAfterHint + bonusCoins + coinsPerLevel;
    const int pointsAfterLevel = tutorialPoints + score;
    ASSERT_GE(boardWords, 2);
    ASSERT_GE(balanceBeforeLevel, hintPrice) << "the hint must be affordable after the tutorial";

    auto first = std::make_unique<GameHarness>();
    first->UseLanguage(language);
    FinishTutorial(*first);
    first->GiveConsent();
    ASSERT_TRUE(first->StartGame());
    ASSERT_TRUE(PlayLevel(*first, 1));
    ASSERT_TRUE(ShippedGame::WaitForWorker(*first, [] { return Controller().IsDictionaryLoaded(); }));
    GameController& controller = Controller();
    EXPECT_EQ(controller.CurrentActiveLevel()->Level()->Id(), level.Id());
    EXPECT_EQ(controller.CurrentGameType(), "regular");
    EXPECT_EQ(controller.Coins(), balanceBeforeLevel);

    // The hint has just unlocked: its introduction comes first and a touch closes it.
    UIGameScreen& screen = GameScreen();
    ASSERT_TRUE(first->WaitFor([&] { return screen.hintOverlayObject->ActiveInHierarchy(); }, 5.0));
    EXPECT_EQ(Preferences::HintUnlockState(), UnlockState::Unused);
    engine::GameObject& hintButton = screen.btnHint->btnPowerup->gameObject();
    ASSERT_TRUE(first->WaitUntilTappable(hintButton, 3.0)) << "the hint button shows above the overlay";
    first->Screenshot("first_level_" + language + "_start");
    first->Tap(*screen.hintOverlayObject);
    ASSERT_TRUE(first->WaitFor([&] { return !screen.hintOverlayObject->ActiveInHierarchy(); }, 2.0));

    // With no hint in stock the press pays the price; the first word's first letter is shown.
    const WordData& firstWord = level.Words().front();
    ASSERT_TRUE(first->WaitUntilTappable(hintButton, 3.0));
    first->Tap(hintButton);
    EXPECT_EQ(controller.Coins(), balanceAfterHint);
    ASSERT_TRUE(first->WaitFor([] { return !GameConstants::isPowerupActive; }, 5.0));
    EXPECT_TRUE(controller.CurrentActiveLevel()->Progress()->IsHintIndexUsed(firstWord.Word(), 0));
    EXPECT_EQ(Preferences::HintUnlockState(), UnlockState::Normal);

    Spell(*first, firstWord.Word());
    EXPECT_TRUE(Found(firstWord.Word()));
    EXPECT_EQ(controller.CurrentScore(), RunScore(1));

    Spell(*first, picks.wrongWord);
    EXPECT_EQ(controller.ConsecutiveWordsFormedCounter(), 0);
    EXPECT_EQ(controller.CurrentScore(), RunScore(1));

    const std::string otherWord = picks.bonusWord.value_or(*picks.shortWord);
    Spell(*first, otherWord);
    EXPECT_EQ(Found(otherWord), picks.bonusWord.has_value());
    EXPECT_EQ(controller.CurrentActiveLevel()->Progress()->extraWords, newBonusWords);
    if (picks.bonusWord) {
        // The first bonus word of the game introduces the bonus-words button; a touch closes it.
        ASSERT_TRUE(first->WaitFor([&] { return screen.hintOverlayObject->ActiveInHierarchy(); }, 3.0));
        first->Tap(*screen.hintOverlayObject);
        ASSERT_TRUE(first->WaitFor([&] { return !screen.hintOverlayObject->ActiveInHierarchy(); }, 2.0));
    }
    first->Screenshot("first_level_" + language + "_mid");

    for (std::size_t i = 1; i < level.Words().size(); ++i) {
        const std::string& word = level.Words()[i].Word();
        ASSERT_FALSE(Found(word)) << word << " was completed by crossings; the run arithmetic assumes it is spelled";
        Spell(*first, word);
    }
    ASSERT_TRUE(first->WaitFor([&] { return controller.HasLevelCompleteCoinsAdded(); }, 5.0));
    ASSERT_TRUE(first->WaitFor([&] { return controller.LastLevelCompletePayload().has_value(); }, 10.0));
    first->Screenshot("first_level_" + language + "_complete");

    EXPECT_EQ(controller.Coins(), balanceAfterLevel);
    EXPECT_EQ(controller.GamePoints(), pointsAfterLevel);
    EXPECT_EQ(controller.LastCompletedLevelNumber(), 1);
    {
        // What a kill in the foreground would leave: the file as it is now, with no pause since.
        const engine::SettingsStore onDisk(first->Settings().File());
        const nlohmann::json saved = nlohmann::json::parse(onDisk.GetString("GAME_PROGRESS", "{}"));
        EXPECT_EQ(saved["save"]["last_completed_level_number"], 1) << "the result is on disk as the level ends";
        EXPECT_EQ(saved["save"]["coins"], balanceAfterLevel);
    }
    const LevelCompletePayload& payload = *controller.LastLevelCompletePayload();
    EXPECT_EQ(payload.level.Id(), level.Id());
    EXPECT_FALSE(payload.isLevelAlreadyCompleted) << "replay";
    EXPECT_EQ(payload.currentScore, tutorialPoints);
    EXPECT_EQ(payload.awardedScore, score);
    EXPECT_EQ(payload.rewardedCoinFrom, balanceAfterHint);
    EXPECT_EQ(payload.rewardedCoinTo, balanceAfterHint + coinsPerLevel);
    EXPECT_EQ(payload.rewardedCoinAmount, coinsPerLevel);
    EXPECT_EQ(payload.extraWordsCoinsAmountTo, balanceAfterHint + bonusCoins);
    EXPECT_EQ(payload.extraWordsCoinsAwarded, bonusCoins);
    EXPECT_FALSE(payload.isChapterCompleted) << "chapter completed";

    // The tallies of the settings store.
    EXPECT_EQ(Preferences::MaxStreakNumber(), bestRun);
    EXPECT_EQ(Preferences::LevelOfMaxStreak(), 1);
    EXPECT_EQ(Preferences::FoundWordsCounter(), boardWords + newBonusWords);
    EXPECT_EQ(Preferences::BonusWordsFoundCounter(), 0) << "level 1 has no coin word";
    EXPECT_EQ(Preferences::HintUsedCount(), 1);
    EXPECT_EQ(Preferences::PowerupUseCounter(), 1);
    EXPECT_FALSE(Preferences::IsChapterStreakRunning()) << "the wrong word ended the chapter's flawless run";
    const CoinsData tallies = nlohmann::json::parse(first->Settings().GetString(Preferences::OTHER_COINS_DATA)).get<CoinsData>();
    EXPECT_EQ(tallies.coinsSpentHint, hintPrice);
    EXPECT_EQ(tallies.levelReward, coinsPerLevel);
    EXPECT_EQ(tallies.extraWords, bonusCoins);
    EXPECT_EQ(tallies.scratchCard, 0);

    // Sent to the background, the game writes its progress; the completed level leaves none.
    first->PauseAndResume();
    const nlohmann::json saved = nlohmann::json::parse(first->Settings().GetString(Preferences::GAME_PROGRESS)).at("save");
    EXPECT_EQ(saved.at("version"), GameController::kSaveVersion);
    EXPECT_EQ(saved.at("coins"), balanceAfterLevel);
    EXPECT_EQ(saved.at("intelligence"), pointsAfterLevel);
    EXPECT_EQ(saved.at("last_completed_level_number"), 1);
    EXPECT_EQ(saved.at("hintCount"), 0);
    EXPECT_TRUE(saved.at("levels").empty()) << saved.dump();
    if (picks.bonusWord) {
        EXPECT_TRUE(ExtraWordsData(first->Settings().GetString(Preferences::EXTRA_WORDS_LIST)).ContainsWord(*picks.bonusWord));
    }

    // The end page counts the counter up to what was paid; its continue opens level 2.
    ASSERT_TRUE(first->WaitFor([] { return ScreenManager::Instance()->IsScreenActive(ScreenIDs::levelCompletedScreenID); },
                               10.0));
    ASSERT_NE(GameHarness::ContinueButton(), nullptr);
    ASSERT_TRUE(first->WaitUntilTappable(*GameHarness::ContinueButton(), 20.0));
    EXPECT_EQ(CoinController::Instance()->coinsText->GetText(), std::to_string(balanceAfterLevel));
    first->Screenshot("first_level_" + language + "_end_page");
    ASSERT_TRUE(first->TapContinue());
    ASSERT_TRUE(first->WaitFor([] { return LevelOnGamePage(2); }, 10.0));
    ASSERT_NE(CoinController::Instance(), nullptr);
    EXPECT_EQ(CoinController::Instance()->coinsText->GetText(), std::to_string(balanceAfterLevel));

    // The system ends the backgrounded game; the player opens it again.
    first->Kill();
    const std::shared_ptr<GameHarness::UserFolder> folder = first->Folder();
    first.reset();
    GameHarness again(folder);
    again.UseLanguage(language);
    again.GiveConsent();
    ASSERT_TRUE(again.StartGame());
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(Controller().LastCompletedLevelNumber(), 1);
    EXPECT_EQ(Controller().Coins(), balanceAfterLevel);
    EXPECT_EQ(Controller().GamePoints(), pointsAfterLevel);
    EXPECT_EQ(Preferences::HintUnlockState(), UnlockState::Normal);
    EXPECT_EQ(Preferences::FoundWordsCounter(), boardWords + newBonusWords);
    ASSERT_TRUE(PlayLevel(again, 2));
    EXPECT_EQ(Controller().CurrentGameType(), "regular");
    EXPECT_EQ(Controller().CurrentActiveLevel()->Level()->Id(), ShippedGame::Level(language, 2).Id());
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstLevelPlaythrough, ::testing::Values("en", "ru", "pt"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
