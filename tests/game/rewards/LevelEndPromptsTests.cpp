/*
 * Checks which popup follows a completed level: the rate-us prompt, the notification prompt, the
 * challenge offer or none. The table-driven test sets the remote numbers, the stored preferences
 * and the per-run flag, completes one level through the fixture, then compares the open popups and
 * the pending marks left in the store. Two further tests cover the order of prompt and challenge
 * offer, and a replayed level. The state set up must be in place before the level completes, since
 * the decision is taken from it.
 */
#include <string>
#include <gtest/gtest.h>
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/ScreenIDs.h"
#include "tests/game/rewards/LevelEndFixture.h"

namespace PTQ {
namespace {

// One row of the table. The defaults describe a quiet state in which nothing is pending, shown or
// expected, so a row names just what differs. Designated initializers must follow the declaration
// order, so moving a field here means reordering the rows that set it.
struct PromptCase {
    const char* name;
    // The level's place in this run, the remote numbers and where the level stands.
    int count;
    int rateEvery = 3;
    int notifyEvery = 2;
    int rateLimit = 3;
    bool chapterEnd = false;
    // What the store and the run hold before the level.
    bool ratePending = false;
    bool notifyPending = false;
    bool rateConfirmed = false;
    int rateShownCounter = 0;
    bool rateShownThisRun = false;
    bool notifyShown = false;
    // Expected.
    bool rateOpens = false;
    bool notifyOpens = false;
    bool ratePendingAfter = false;
    bool notifyPendingAfter = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const PromptCase& row, std::ostream* out) { *out << row.name; }

// The fixture already is a GoogleTest test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
struct PromptTest : LevelEndFixture, ::testing::WithParamInterface<PromptCase> {};

// Regular levels are level 2 of a four-level chapter, chapter ends its level 4.
TEST_P(PromptTest, AtMostOnePromptOpensAfterAFirstCompletionAndTheOtherWaits) {
    const PromptCase& row = GetParam();
    BuildLevelEnd({{"rate_us_gameplay_num", row.rateEvery},
                   {"notification_gameplay_num", row.notifyEvery},
                   {"rate_us_session_limit", row.rateLimit}});
    Preferences::SetHasRateUsPending(row.ratePending);
    Preferences::SetHasPNSPending(row.notifyPending);
    Preferences::SetHasRateUsConfirmed(row.rateConfirmed);
    Preferences::SetRateUsShownCounter(row.rateShownCounter);
    Preferences::SetHasPNSPopupShown(row.notifyShown);
    // This flag is a static that outlives a single test, so each row writes it, even when false,
    // to keep an earlier row's value out.
    GameConstants::hasRateUsShown = row.rateShownThisRun;
    // The controller counts the level as it completes it.
    GameConstants::GameplayCount = row.count - 1;
    // The level before is passed as the last one completed, 1 for level 2 and 3 for level 4, which
    // makes this a first completion. The replay test passes 4 for level 2 instead.
    const int level = row.chapterEnd ? 4 : 2;
    ASSERT_NO_FATAL_FAILURE(CompleteLevel(level, level - 1, 0));
    ASSERT_EQ(GameConstants::GameplayCount, row.count);
    if (row.chapterEnd) {
        // A chapter's end goes through the scratch card first, and the popups are judged once the
        // level completed screen has gone.
        ASSERT_TRUE(LeaveScratchCard());
        ASSERT_TRUE(app.RunUntil([this] { return !screens->IsScreenActive(ScreenIDs::levelCompletedScreenID); }, 20.0));
    } else {
        ASSERT_TRUE(WaitForSequence());
    }
    // Both popups and both marks are compared in every row, so a prompt that opens in place of the
    // expected one fails as well.
    EXPECT_EQ(PopupOpen(PopupIDs::rateusPopupID), row.rateOpens);
    EXPECT_EQ(PopupOpen(PopupIDs::pnsPopup), row.notifyOpens);
    EXPECT_EQ(Preferences::HasRateUsPending(), row.ratePendingAfter);
    EXPECT_EQ(Preferences::HasPNSPending(), row.notifyPendingAfter);
}

// With the default numbers 3 and 2, count 1 is a multiple of neither, 3 is due for rate-us, 4 for
// the notification and 6 for both, where rate-us wins and the notification is left pending. A
// pending mark makes the count irrelevant, as the rows at count 1 show.
INSTANTIATE_TEST_SUITE_P(
    Levels, PromptTest,
    ::testing::Values(
        PromptCase{.name = "NothingDue", .count = 1},
        PromptCase{.name = "RateUsOnItsCount", .count = 3, .rateOpens = true},
        PromptCase{.name = "NotificationOnItsCount", .count = 4, .notifyOpens = true},
        PromptCase{.name = "BothDueTheNotificationWaits", .count = 6, .rateOpens = true, .notifyPendingAfter = true},
        PromptCase{.name = "RateUsAtAChapterEndWaits", .count = 3, .chapterEnd = true, .ratePendingAfter = true},
        PromptCase{.name = "NotificationAtAChapterEndWaits", .count = 4, .chapterEnd = true, .notifyPendingAfter = true},
        PromptCase{.name = "PendingRateUsShowsWhateverTheCount", .count = 1, .ratePending = true, .rateOpens = true},
        PromptCase{.name = "PendingRateUsStaysAtAChapterEnd", .count = 1, .chapterEnd = true, .ratePending = true,
                   .ratePendingAfter = true},
        PromptCase{.name = "PendingNotificationShows", .count = 1, .notifyPending = true, .notifyOpens = true},
        PromptCase{.name = "PendingNotificationIsDroppedAtAChapterEnd", .count = 1, .chapterEnd = true,
                   .notifyPending = true},
        PromptCase{.name = "PendingNotificationWaitsForPendingRateUs", .count = 1, .ratePending = true,
                   .notifyPending = true, .rateOpens = true, .notifyPendingAfter = true},
        PromptCase{.name = "RatedPlayersAreNotAsked", .count = 3, .rateConfirmed = true},
        PromptCase{.name = "LifeLimitReached", .count = 3, .rateShownCounter = 3},
        PromptCase{.name = "OncePerRun", .count = 3, .rateShownThisRun = true},
        PromptCase{.name = "LimitZeroNeverAsks", .count = 3, .rateLimit = 0, .ratePending = true,
                   .ratePendingAfter = true},
        PromptCase{.name = "GameplayNumberZeroNeverPasses", .count = 3, .rateEvery = 0, .notifyEvery = 0},
        PromptCase{.name = "NotificationAskedBefore", .count = 4, .notifyShown = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEndFixture, ATriggeredChallengeIsOfferedAfterThePromptCloses) {
    // A number of 1 makes rate-us due at any count, so the prompt is sure to compete with the
    // challenge offer.
    BuildLevelEnd({{"rate_us_gameplay_num", 1}});
    controller->SetCoins(123);
    GameConstants::GameplayCount = 1;
    LevelCompletePayload payload = PayloadFor(2, false, false, false);
    payload.isChallengeLevelTriggered = true;
    ShowPayload(payload);
    ASSERT_TRUE(app.RunUntil([this] { return PopupOpen(PopupIDs::rateusPopupID); }, 20.0));
    EXPECT_FALSE(PopupOpen(PopupIDs::challengeTriggerPopup)) << "the prompt comes first";
    ClosePopup(PopupIDs::rateusPopupID, true);
    EXPECT_TRUE(PopupOpen(PopupIDs::challengeTriggerPopup)) << "the offer follows the prompt";
    // The counter is set to a wrong 0 first, so reading 123 after the close proves that it was
    // refreshed from the balance.
    CoinController::Instance()->SetCoinsText(0);
    ClosePopup(PopupIDs::challengeTriggerPopup, false);
    EXPECT_EQ(HudBalance(), 123) << "the counter shows what the offer left";

    // Without a prompt the offer opens at once; a cancelled offer leaves the counter alone.
    screens->Show(ScreenIDs::mainScreenID);
    // Marking rate-us as shown in this run holds the prompt back although its count is still due.
    GameConstants::hasRateUsShown = true;
    payload = PayloadFor(2, false, false, false);
    payload.isChallengeLevelTriggered = true;
    ShowPayload(payload);
    ASSERT_TRUE(app.RunUntil([this] { return PopupOpen(PopupIDs::challengeTriggerPopup); }, 20.0));
    EXPECT_FALSE(PopupOpen(PopupIDs::rateusPopupID));
    CoinController::Instance()->SetCoinsText(0);
    ClosePopup(PopupIDs::challengeTriggerPopup, true);
    EXPECT_EQ(HudBalance(), 0);

    // A chapter's end offers nothing.
    screens->Show(ScreenIDs::mainScreenID);
    payload = PayloadFor(4, false, true, false);
    payload.isChallengeLevelTriggered = true;
    ShowPayload(payload);
    // The sequence is run to its end before looking for popups, as an earlier look could miss an
    // offer still to come.
    ASSERT_TRUE(LeaveScratchCard());
    ASSERT_TRUE(WaitForSequence());
    EXPECT_FALSE(popups->IsAnyPopupActive());
}

TEST_F(LevelEndFixture, AReplayAsksNothing) {
    // Both prompts would be due at any count and one is already pending, so the replay alone keeps
    // them away.
    BuildLevelEnd({{"rate_us_gameplay_num", 1}, {"notification_gameplay_num", 1}});
    Preferences::SetHasPNSPending(true);
    ASSERT_NO_FATAL_FAILURE(CompleteLevel(2, 4, 1));
    // A page at rest with a tappable continue button marks the point after which no prompt is
    // awaited.
    ASSERT_TRUE(app.RunUntil([this] { return !page->IsAnimating() && Tappable(ContinueButton()); }, 20.0));
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_TRUE(Preferences::HasPNSPending()) << "the waiting prompt is left for a first completion";
    EXPECT_FALSE(Preferences::HasRateUsPending());
}

} // namespace
} // namespace PTQ
