/*
 * Takes a player through the ends of levels in each shipped language, with the ad service set to
 * pay rewarded ads. The first test runs from the tutorial gift through level 1 and a level with a
 * bonus word, doubles its coins by an ad, replays level 1 and then compares the totals after a
 * restart. The second finishes a chapter and goes by the scratch card and the transition into the
 * next one. SolveLevel does the playing in both, taking its words from the shipped levels of the
 * language under test. Coins are noted before each step, so the checks work on differences.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/menus/PackItemUI.h"
#include "game/menus/UILevelsScreen.h"
#include "game/monetization/GameplayEndscreenMultiplierRewardButton.h"
#include "game/rewards/ChapterUnlockTransitionUI.h"
#include "game/rewards/LevelCompletePointsPanelUI.h"
#include "game/rewards/LevelCompleteScreen.h"
#include "game/rewards/RegularPanelUI.h"
#include "game/rewards/ReplayPanelUI.h"
#include "game/rewards/ScratchCardUI.h"
#include "game/rewards/TutorialLevelCompleteScreen.h"
#include "game/ui/HudKeys.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;

// Online, every rewarded ad paying and no interstitial to show.
const GameHarness::Options kOnline{R"({"ads": {"rewarded": "grant", "interstitial": "failed", "latencySeconds": 0.3}})",
                                   false};
// Levels 1-15 make the first chapter after the tutorial.
constexpr int kChapterLength = 15;

// Answers false as long as no screen manager exists, which lets the waits poll it from the very
// start.
bool On(std::string_view page) {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(page);
}

// The cast gives null both when the page is missing and when it has another type, so either case
// ends in the exception and not in a bad reference.
LevelCompleteScreen& EndPage() {
    auto* page = dynamic_cast<LevelCompleteScreen*>(ScreenManager::Instance()->FindScreen("level_complete"));
    if (page == nullptr) {
        throw std::runtime_error("no level-complete page");
    }
    return *page;
}

// A missing name throws with that name in the message, so the returned reference can be tapped
// without a check.
engine::GameObject& OnPages(const std::string& name) {
    engine::GameObject* found = ScreenManager::Instance()->gameObject().FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name + " on the pages");
    }
    return *found;
}

// The parameter is the language code. It sets the game's language, picks the level catalogue and
// goes into the screenshot names, so the three always agree.
class LevelEndTour : public ::testing::TestWithParam<const char*> {
protected:
    // The language is part of the name so that the two runs don't overwrite each other's pictures:
    // in Russian "8_scratched" becomes "level_end_ru_8_scratched".
    std::string Shot(const std::string& name) const { return fmt::format("level_end_{}_{}", GetParam(), name); }

    // Every board word of the level in play, after the bonus word when asked for one.
    void SolveLevel(GameHarness& game, int number, bool withBonus) {
        // Adds the level number to any failure reported inside this method, which matters because
        // one test calls it for several levels.
        SCOPED_TRACE(fmt::format("level {}", number));
        ASSERT_TRUE(game.WaitFor([number] { return LevelOnGamePage(number); }, 15.0));
        game.App().Advance(1.5);
        // The words come from the shipped level and not from the controller, so the loop below
        // doesn't depend on the state of the game while the level is ending.
        const LevelData level = ShippedGame::Level(GetParam(), number);
        if (withBonus) {
            const ShippedGame::Picks picks = ShippedGame::PickWords(GetParam(), level);
            // Asking for a bonus word is allowed only on a level that has one; without it the test
            // stops here, before the empty optional is read.
            ASSERT_TRUE(picks.bonusWord.has_value());
            ASSERT_TRUE(game.SpellOnWheel(*picks.bonusWord));
            // The first bonus word introduces the bonus-word book over a dimmed page; a tap goes on.
            const UIGameScreen& page = *engine::GameObject::FindObjectOfType<UIGameScreen>();
            // The overlay is optional, hence an if and not an assertion: when the introduction
            // doesn't come up within 3 seconds, the level simply goes on.
            if (game.WaitFor([&page] { return page.hintOverlayObject->ActiveInHierarchy(); }, 3.0)) {
                game.Screenshot(Shot("3_bonus_words_introduced"));
                game.Tap(*page.hintOverlayObject);
                // The overlay has to be gone before the board words, since it lies over the page
                // and takes the tap meant for what is beneath.
                ASSERT_TRUE(game.WaitFor([&page] { return !page.hintOverlayObject->ActiveInHierarchy(); }, 3.0));
            }
            game.App().Advance(1.0);
        }
        // The bonus word goes first because the last board word ends the level and with it the
        // chance to spell anything more.
        for (const auto& word : level.Words()) {
            ASSERT_TRUE(game.SpellOnWheel(word.Word())) << word.Word();
            game.App().Advance(0.6);
        }
    }
};

// A new player ends the tutorial on its gift, finishes level 1, then the first level with a bonus
// word and doubles its coins, later replays it from the level list; the next run keeps balance, points and tallies.
TEST_P(LevelEndTour, TheTutorialGiftAFirstCompletionWithItsDoubleAndAReplay) {
    std::shared_ptr<GameHarness::UserFolder> folder;
    // These totals are filled at the end of the first run and kept outside its block, to be
    // compared with what the second run loads.
    int balance = 0;
    int points = 0;
    int multiplierGift = 0;
    {
        GameHarness game(kOnline);
        folder = game.Folder();
        game.UseLanguage(GetParam());
        game.GiveConsent();
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.TapPlay());
        const int beforeTutorial = Controller().Coins();
        ASSERT_TRUE(ShippedGame::SpellTheTutorial(game));
        ASSERT_TRUE(game.WaitFor([] { return On("tutorial_level_complete"); }, 15.0));
        game.App().Advance(3.0);
        game.Screenshot(Shot("1_tutorial_gift"));
        ASSERT_TRUE(game.TapTutorialPlay());
        // The gift has to be in the balance once the player taps on from the gift page. From 100
        // coins and a welcome bonus of 50, the balance must be 150.
        EXPECT_EQ(Controller().Coins(), beforeTutorial + ShippedGame::RemoteDefault("welcome_bonus_coins"));
        EXPECT_TRUE(Preferences::IsTutorialCompleted());
        ShippedGame::PowerupsAlreadyIntroduced();

        // Level 1 straight through; then the first level with a bonus word to find.
        ASSERT_NO_FATAL_FAILURE(SolveLevel(game, 1, false));
        ASSERT_TRUE(game.WaitFor([] { return On("level_complete"); }, 15.0));
        // The page first shows the count before this level, 0 / 15, and then moves to 1 / 15. The
        // first text has to be read at once, while the second is waited for.
        EXPECT_EQ(EndPage().chapterProgressText->GetText(), fmt::format("0 / {}", kChapterLength));
        ASSERT_TRUE(game.WaitFor([] { return EndPage().chapterProgressText->GetText() == fmt::format("1 / {}", kChapterLength); },
                                 15.0));
        game.Screenshot(Shot("2_level_1_complete"));
        ASSERT_TRUE(game.TapContinue());
        int number = 2;
        // Looks for the first level from 2 on that has a bonus word, playing the ones without it
        // on the way. If level 2 has none and level 3 has one, level 2 is solved and the loop ends
        // with number at 3.
        while (!ShippedGame::PickWords(GetParam(), ShippedGame::Level(GetParam(), number)).bonusWord) {
            ASSERT_NO_FATAL_FAILURE(SolveLevel(game, number, false));
            ASSERT_TRUE(game.TapContinue());
            // Counts up before comparing, so number is at most 14. The chapter's last level, 15,
            // ends on the scratch card and would not offer the multiplier button needed below.
            ASSERT_LT(++number, kChapterLength);
        }
        const int beforeLevel = Controller().Coins();
        ASSERT_NO_FATAL_FAILURE(SolveLevel(game, number, true));
        ASSERT_TRUE(game.WaitFor([] { return On("level_complete"); }, 15.0));
        LevelCompleteScreen& page = EndPage();
        EXPECT_EQ(page.chapterProgressText->GetText(), fmt::format("{} / {}", number - 1, kChapterLength));
        game.App().Advance(1.0);
        game.Screenshot(Shot("3_level_complete_points"));
        RegularPanelUI& regular = *page.regularPanelUI;
        ASSERT_TRUE(game.WaitFor([&regular] { return regular.IsMultiplierOffered(); }, 20.0));
        EXPECT_EQ(page.chapterProgressText->GetText(), fmt::format("{} / {}", number, kChapterLength));
        const LevelCompletePointsPanelUI& coins = *page.pointsPanel;
        // The coins are already in the balance when the offer appears, so the difference gives the
        // pay of this level alone. The regular and extra amounts on the panel must add up to it.
        const int earned = Controller().Coins() - beforeLevel;
        EXPECT_GT(std::stoi(coins.txtExtraCoins->GetText()), 0) << "the bonus word paid";
        EXPECT_EQ(std::stoi(coins.txtRegularCoins->GetText()) + std::stoi(coins.txtExtraCoins->GetText()), earned);
        game.Screenshot(Shot("4_level_complete_offer"));

        // Created only now, so the count below covers the tap on the multiplier and nothing from
        // the levels before.
        AnalyticsRecorder analytics;
        engine::GameObject& multiplier = regular.btnMultiplier->gameObject();
        ASSERT_TRUE(game.WaitUntilTappable(multiplier, 5.0));
        game.Tap(multiplier);
        const int m = Controller().GetRegularRewardMultiplier();
        // The ad adds only what is missing to the multiple, as the single pay is already there.
        // With 100 coins before the level, 30 earned and a multiplier of 2, the balance must reach
        // 160, not 190.
        ASSERT_TRUE(game.SitThroughRewardedAd([&] { return Controller().Coins() == beforeLevel + m * earned; }));
        EXPECT_EQ(coins.txtRegularCoins->GetText(), std::to_string(m * earned));
        EXPECT_EQ(analytics.Count(m == 2 ? "reward_2x_selected" : "reward_3x_selected"), 1);
        // Just the part paid by the ad: with 30 earned, 30 for a multiplier of 2 and 60 for 3. The
        // saved tally is compared with this and not with the whole pay.
        multiplierGift = (m - 1) * earned;
        game.App().Advance(2.0);
        game.Screenshot(Shot("5_level_complete_doubled"));
        ASSERT_TRUE(game.TapContinue());
        ASSERT_TRUE(game.WaitFor([number] { return LevelOnGamePage(number + 1); }, 15.0));

        // Back through the lists into level 1: a replay with its own panel, then on.
        ScreenManager::Instance()->Show("chapter");
        ASSERT_TRUE(game.WaitFor([] { return On("chapter"); }, 5.0));
        // The chapter in play pulses and never comes to rest; it takes a finger once it has arrived.
        game.App().Advance(2.0);
        game.Tap(OnPages("PackItem_Morning Meadow"));
        ASSERT_TRUE(game.WaitFor([] { return On("level"); }, 5.0));
        ASSERT_TRUE(game.WaitUntilTappable(OnPages("LevelItem_1"), 5.0));
        game.Tap(OnPages("LevelItem_1"));
        const int beforeReplay = Controller().Coins();
        ASSERT_NO_FATAL_FAILURE(SolveLevel(game, 1, false));
        ASSERT_TRUE(game.WaitFor([] { return On("level_complete"); }, 15.0));
        // The button may not exist yet when the page opens, so its presence is awaited before the
        // next line dereferences it.
        ASSERT_TRUE(game.WaitFor([] { return GameHarness::ContinueButton() != nullptr; }, 20.0));
        ASSERT_TRUE(game.WaitUntilTappable(*GameHarness::ContinueButton(), 20.0));
        EXPECT_FALSE(EndPage().regularPanelUI->gameObject().ActiveSelf());
        EXPECT_EQ(EndPage().levelText->GetText(), GameplayTexts::Localized("txt_level_already_completed_title"));
        game.Screenshot(Shot("6_replay_panel"));
        EXPECT_EQ(Controller().Coins(), beforeReplay) << "a replay without bonus words pays nothing";
        ASSERT_TRUE(game.TapContinue());
        // The replay leads to the level after the replayed one, not back to the furthest level:
        // level 2 opens although the player has finished it already.
        ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(2); }, 15.0)) << "a replay goes on to the level after it";
        balance = Controller().Coins();
        points = Controller().GamePoints();
        // Only one multiplier was taken in this fresh folder, so the tally must equal that single
        // gift.
        EXPECT_EQ(Preferences::OtherCoinsData().regularMultiplierGift, multiplierGift);
    }
    GameHarness again(folder, kOnline);
    again.UseLanguage(GetParam());
    ASSERT_TRUE(again.StartGame());
    // Checked straight after the start, before anything is played, so the values can only be those
    // loaded from the folder.
    EXPECT_EQ(Controller().Coins(), balance);
    EXPECT_EQ(Controller().GamePoints(), points);
    EXPECT_EQ(Preferences::OtherCoinsData().regularMultiplierGift, multiplierGift);
}

// A player on a chapter's last level finishes it, scratches the card by finger, takes the single
// reward, watches the unlock transition and lands on the next chapter's first level.
TEST_P(LevelEndTour, AChapterEndScratchesTheCardAndOpensTheNextChapter) {
    GameHarness game(kOnline);
    game.UseLanguage(GetParam());
    game.GiveConsent();
    // Stores 14 completed levels, which makes level 15, the last of the chapter, the next one to
    // open.
    ShippedGame::StoreProgressUpTo(kChapterLength - 1);
    ShippedGame::PowerupsAlreadyIntroduced();
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.TapPlay());
    const int before = Controller().Coins();
    ASSERT_NO_FATAL_FAILURE(SolveLevel(game, kChapterLength, false));
    ASSERT_TRUE(game.WaitFor([] { return On("level_complete"); }, 15.0));
    // The reward is in the balance as soon as the page opens, before any scratching. The card then
    // has to show this same amount.
    const int reward = Controller().Coins() - before;
    EXPECT_GT(reward, 0);

    ScratchCardUI& card = *EndPage().scratchCardUI;
    // Touches alone aren't enough: the panel must also be fully visible, or the screenshot would
    // catch it halfway through its fade.
    ASSERT_TRUE(game.WaitFor([&card] { return card.scratchingImage->TakesTouches() && card.panelCG->Alpha() == 1.0f; },
                             20.0));
    game.Screenshot(Shot("7_scratch_card"));
    ASSERT_TRUE(game.ScratchAcross(card.scratchingImage->gameObject(), 5));
    engine::GameObject& noThanks = card.btnNoThanks->gameObject();
    ASSERT_TRUE(game.WaitFor([&card] { return card.btnNoThanks->Interactable(); }, 5.0));
    game.App().Advance(0.6);
    EXPECT_EQ(card.txtCoinValue->GetText(), std::to_string(reward));
    game.Screenshot(Shot("8_scratched"));
    game.Tap(noThanks);

    const ChapterUnlockTransitionUI* transition = EndPage().chapterUnlockTransition;
    // Checked first, because the wait below dereferences the pointer on every poll.
    ASSERT_NE(transition, nullptr);
    ASSERT_TRUE(game.WaitFor([transition] { return transition->gameObject().ActiveInHierarchy(); }, 10.0));
    game.App().Advance(2.0);
    game.Screenshot(Shot("9_chapter_unlocked"));
    ASSERT_TRUE(game.WaitFor([] { return LevelOnGamePage(kChapterLength + 1); }, 20.0));
    // Refusing the offer must leave the balance as it was: the single reward, neither paid again
    // by the button nor by the transition.
    EXPECT_EQ(Controller().Coins(), before + reward);
    game.App().Advance(1.0);
    game.Screenshot(Shot("10_next_chapter"));
}

// Runs each test once per language and ends its name in "en" or "ru". GoogleTest accepts just
// letters, digits and underscores in such a suffix, so a code like "pt-BR" would need converting
// here.
INSTANTIATE_TEST_SUITE_P(Languages, LevelEndTour, ::testing::Values("en", "ru"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
