/*
 * Plays levels to their end and follows the level-complete page until it hands over to the next
 * level or the chapter list. A table of level ends shares one built page, so each pass resets the
 * balance, the counter and the prompts before completing its level. The page is checked as it
 * opens, again when its animations have run, and once more after it has been left. A second suite
 * holds the chapter unlock back on missing art and checks both the way on and the way it stops.
 * The progress bar's arithmetic is tested on its own, without a scene.
 */
#include <string>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/rewards/LevelCompletePointsPanelUI.h"
#include "game/rewards/RegularPanelUI.h"
#include "game/rewards/ReplayPanelUI.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/ScreenIDs.h"
#include "tests/game/rewards/LevelEndFixture.h"

namespace PTQ {
namespace {

using LevelCompleteScreenTest = LevelEndFixture;

// The share of the chapter done, as the bar shows it.
float Bar(float share) { return LevelCompleteScreen::ChapterProgress(share); }

// The fill runs in a straight line from 0.095 at nothing done to 1 at all done, so half gives
// 0.095 + 0.5 * 0.905 = 0.5475. Shares outside 0 to 1 are held at the ends.
TEST(ChapterProgressBar, NeverShowsEmptyAndStopsFull) {
    const struct {
        float share;
        float fill;
    } cases[] = {{-0.5f, 0.095f}, {0.0f, 0.095f}, {0.5f, 0.5475f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Bar(c.share), c.fill) << c.share;
    }
}

// Where the page leads once it is left: on to a level, or to the chapter list when there is no
// further level.
enum class Next { Level, Chapters };

TEST_F(LevelCompleteScreenTest, EachKindOfLevelEndPlaysItsPanelsAndLeadsOn) {
    // A row is a replay when its last completed level is already at or past the level played. The
    // progress columns are not read for replays, and nextLevel is read only where next is Level.
    // Balances start at 100: a regular level adds 10, a chapter end adds the card's 25 in its
    // place, a replay adds neither, and each bonus word adds 2. So "chapter end with bonus words"
    // is 100 + 25 + 3 * 2 = 131.
    const struct {
        const char* name;
        int level;
        int lastCompleted;
        int bonusWords;
        bool replay;
        bool chapterEnd;
        // Expected.
        const char* progressBefore;
        float fillBefore;
        const char* progressAfter;
        float fillAfter;
        int balance;
        Next next;
        int nextLevel;
    } cases[] = {
        {"regular", 2, 1, 0, false, false, "1 / 4", Bar(0.25f), "2 / 4", Bar(0.5f), 110, Next::Level, 3},
        {"regular with bonus words", 2, 1, 3, false, false, "1 / 4", Bar(0.25f), "2 / 4", Bar(0.5f), 116, Next::Level, 3},
        {"first of a chapter", 5, 4, 0, false, false, "0 / 5", 0.095f, "1 / 5", Bar(0.2f), 110, Next::Level, 6},
        {"chapter end", 4, 3, 0, false, true, "3 / 4", Bar(0.75f), "4 / 4", 1.0f, 125, Next::Level, 5},
        {"chapter end with bonus words", 4, 3, 3, false, true, "3 / 4", Bar(0.75f), "4 / 4", 1.0f, 131, Next::Level, 5},
        {"last level", 9, 8, 0, false, true, "4 / 5", Bar(0.8f), "5 / 5", 1.0f, 125, Next::Chapters, 9},
        {"last level with bonus words", 9, 8, 3, false, true, "4 / 5", Bar(0.8f), "5 / 5", 1.0f, 131, Next::Chapters, 9},
        {"replay", 2, 4, 0, true, false, "", 0.0f, "", 0.0f, 100, Next::Level, 3},
        {"replay with bonus words", 2, 4, 3, true, false, "", 0.0f, "", 0.0f, 106, Next::Level, 3},
    };
    BuildLevelEnd();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller's balance and the counter's text are set separately; resetting only one
        // would carry the previous row's coins into the other.
        controller->SetCoins(100);
        CoinController::Instance()->SetCoinsText(100);
        // Points are not reset between rows, so they are noted before the level and later checks
        // are relative to them.
        const int points = controller->GamePoints();
        // Prompts that are due wait for a later level at a chapter's end.
        Preferences::SetHasRateUsPending(c.chapterEnd);
        Preferences::SetHasPNSPending(false);
        ASSERT_NO_FATAL_FAILURE(CompleteLevel(c.level, c.lastCompleted, c.bonusWords));
        // The controller may already hold the new balance here, while the counter must still show
        // the old one.
        EXPECT_EQ(HudBalance(), 100) << "the counter counts up on the page";
        EXPECT_EQ(page->gamePointsText->GetText(), std::to_string(points)) << "the points before the level";
        EXPECT_EQ(page->regularPanelUI->gameObject().ActiveSelf(), !c.replay);
        EXPECT_EQ(page->replayPanelUI->gameObject().ActiveSelf(), c.replay);
        EXPECT_EQ(page->chapterProgressCG->gameObject().ActiveSelf(), !c.replay);
        // These are the values from before the level, so they have to be read right after the page
        // opens and before the bar moves.
        if (!c.replay) {
            EXPECT_EQ(ProgressText(), c.progressBefore);
            EXPECT_FLOAT_EQ(ProgressFill(), c.fillBefore);
        }
        const std::string title = c.replay ? "Completed again!" : c.chapterEnd ? "Chapter complete!" : "Level complete!";
        EXPECT_EQ(page->levelText->GetText(), title);

        const LevelCompletePointsPanelUI& coins = *page->pointsPanel;
        // The plus sign joins two amounts, so it shows only when the regular and the bonus panel
        // are both there. At a chapter's end the regular panel is absent because the scratch card
        // pays instead.
        EXPECT_EQ(coins.extraCoinPanel->ActiveSelf(), c.bonusWords > 0);
        EXPECT_EQ(coins.regularCoinPanel->ActiveSelf(), !c.replay && !c.chapterEnd);
        EXPECT_EQ(coins.plusIcon->ActiveSelf(), !c.replay && !c.chapterEnd && c.bonusWords > 0);

        if (c.chapterEnd) {
            ASSERT_TRUE(LeaveScratchCard());
            // No continue button is tapped at a chapter's end: after the card the page closes by
            // itself. Its texts can still be read afterwards because the page object is kept.
            ASSERT_TRUE(app.RunUntil([&] { return !screens->IsScreenActive(ScreenIDs::levelCompletedScreenID); }, 20.0));
            EXPECT_EQ(ProgressText(), c.progressAfter);
            EXPECT_FLOAT_EQ(ProgressFill(), c.fillAfter);
            EXPECT_FALSE(popups->IsAnyPopupActive()) << "no prompt and no offer at a chapter's end";
            EXPECT_TRUE(Preferences::HasRateUsPending()) << "the rate-us prompt still waits";
        } else {
            engine::GameObject& next = ContinueButton();
            ASSERT_TRUE(app.RunUntil([&] { return Tappable(next); }, 20.0)) << "the way on is offered";
            EXPECT_FALSE(page->IsAnimating());
            // No multiplier settings are passed to BuildLevelEnd in this test, so the offer comes
            // from the default configuration.
            EXPECT_EQ(page->regularPanelUI->IsMultiplierOffered(), !c.replay);
            if (!c.replay) {
                EXPECT_EQ(ProgressText(), c.progressAfter);
                EXPECT_FLOAT_EQ(ProgressFill(), c.fillAfter);
            }
            // Balance and points are read before the tap, while the page is still open. The 12
            // points are the score that CompleteLevel gives each level, and a replay earns none of
            // them.
            EXPECT_EQ(HudBalance(), c.balance);
            EXPECT_EQ(page->gamePointsText->GetText(), std::to_string(points + (c.replay ? 0 : 12)));
            Tap(next);
        }
        EXPECT_EQ(controller->Coins(), c.balance) << "the page pays nothing itself";
        EXPECT_EQ(HudBalance(), c.balance);
        if (c.next == Next::Chapters) {
            EXPECT_EQ(screens->CurrentScreenId(), ScreenIDs::chapterScreenID);
        } else {
            ASSERT_TRUE(app.RunUntil([&] { return Playing() == c.nextLevel; }, 5.0));
            EXPECT_EQ(screens->CurrentScreenId(), ScreenIDs::gameScreenID);
        }
        // Lets the change of screen settle and empties the saved coin record, so the next row does
        // not start with leftovers.
        Run(1.0);
        Preferences::SetOtherCoinsData({});
    }
}

// How the art download ends: there is no popup to run it, it arrives, or the player calls it off.
enum class Download { NoPopup, Delivered, Cancelled };

struct DownloadTest : LevelEndFixture, ::testing::WithParamInterface<Download> {};

// The next chapter's art is not there at a chapter's end: the page waits for its download.
TEST_P(DownloadTest, TheUnlockWaitsForTheNextChaptersArt) {
    const Download download = GetParam();
    BuildLevelEnd({}, download != Download::NoPopup);
    // Chapter 2 holds levels 5 to 9, the ones after level 4. Naming a bundle for it makes its art
    // something still to be fetched.
    Chapter(2).assetBundleName = "brook_pack";
    ASSERT_NO_FATAL_FAILURE(CompleteLevel(4, 3, 0));
    ASSERT_TRUE(LeaveScratchCard());
    // With a popup the page waits on it; without one the sequence ends by itself. Either ends this
    // wait, so one line serves all three cases.
    ASSERT_TRUE(app.RunUntil([&] { return !page->IsAnimating() || PopupOpen(PopupIDs::assetProgressPopup); }, 10.0));
    EXPECT_EQ(GameConstants::AssetLoadingFrom, "loading_from_chapter_transition");
    if (download == Download::Delivered) {
        // The art is put in place before the popup closes, in the order of a finished download.
        Chapter(2).bgPrefab = "brook_bg";
        ClosePopup(PopupIDs::assetProgressPopup, false);
        ASSERT_TRUE(app.RunUntil([&] { return Playing() == 5; }, 20.0)) << "the next chapter starts";
        EXPECT_EQ(heard.Starting("chapter_transition_start"),
                  std::vector<std::string>{"chapter_transition_start coming_from=asset_download"});
        return;
    }
    if (download == Download::Cancelled) {
        ClosePopup(PopupIDs::assetProgressPopup, true);
    } else {
        EXPECT_TRUE(log.Contains("No \"asset_download\" popup to fetch the art of Brook"));
    }
    // A second of extra time, so that a transition starting late would be caught by the checks
    // below.
    Run(1.0);
    EXPECT_FALSE(page->IsAnimating()) << "the chapter's steps end there";
    EXPECT_EQ(screens->CurrentScreenId(), ScreenIDs::levelCompletedScreenID);
    // The chapter stays completed and paid, but level 4 is still the current one and the page
    // remains open with a way back.
    EXPECT_EQ(Playing(), 4);
    EXPECT_TRUE(heard.Starting("chapter_transition_start").empty());
    EXPECT_EQ(HudBalance(), controller->Coins());
    EXPECT_TRUE(bar->IsButtonActive(HudKeys::kBack)) << "the way back is open";
}

INSTANTIATE_TEST_SUITE_P(Art, DownloadTest,
                         ::testing::Values(Download::NoPopup, Download::Delivered, Download::Cancelled),
                         [](const auto& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return info.param == Download::NoPopup   ? "NoPopup"
                                    : info.param == Download::Delivered ? "Delivered"
                                                                        : "Cancelled";
                         });

} // namespace
} // namespace PTQ
