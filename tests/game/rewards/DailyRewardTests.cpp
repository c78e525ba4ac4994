/*
 * Drives the daily reward from the start-up check to the closed popup and compares tiles,
 * balances, saved progress and logged events. Two tables cover the calendar: one claims in a first
 * run and checks again in a second, the other writes the saved state directly and checks on a
 * fixed day. The remaining tests follow single runs through the grant, repeated taps, the
 * animation and the cases without a popup. They rely on the fixture's order: build, set the store
 * and clock, check, then claim.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/anim/Tween.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/ui/HudKeys.h"
#include "tests/game/rewards/DailyRewardFixture.h"

namespace PTQ {
namespace {

using engine::CalendarClock;
using engine::DateText;

// The midnight of the day before the moment's day.
std::string DayBefore(const char* local) {
    // One hour before midnight falls on the day before, whatever that day's length. Taking 24
    // hours from midnight on 30 March 2026 would give 23:00 on the 28th, as the 29th has only 23
    // hours.
    const CalendarClock::TimePoint midnight = CalendarClock::LocalMidnight(*DateText::Parse(local));
    return DateText::Format(CalendarClock::LocalMidnight(midnight - std::chrono::hours(1)));
}

std::string MidnightOf(const char* local) {
    return DateText::Format(CalendarClock::LocalMidnight(*DateText::Parse(local)));
}

// Keeps the daily-reward and banner lines in their order, so that other events in the log don't
// disturb an exact comparison.
std::vector<std::string> Daily(const std::vector<std::string>& events) {
    std::vector<std::string> daily;
    std::ranges::copy_if(events, std::back_inserter(daily), [](const std::string& line) {
        return line.starts_with("daily_reward") || line.starts_with("banner");
    });
    return daily;
}

// A player on a streak of 3 claims the second tile in one run and comes back in the next.
struct ComebackCase {
    const char* name;
    const char* claimAt;
    const char* checkAt;
    const char* states;  // empty: no popup
    // Whether the second check logs a broken streak.
    bool breaks;
    // The saved streak right after the second check, before another claim: 4 if it held, 0 if it
    // broke.
    int streak;
};

void PrintTo(const ComebackCase& row, std::ostream* out) { *out << row.name; }

// Joins the fixture with GoogleTest's parameter interface, which TEST_P needs for GetParam.
struct DailyRewardComeback : DailyRewardFixture, ::testing::WithParamInterface<ComebackCase> {};

TEST_P(DailyRewardComeback, TheCalendarDayOfTheLastClaimDecides) {
    const ComebackCase& row = GetParam();
    Build();
    // Next tile 1 with a claim on the day before gives one claimed tile and the second one active,
    // so the first check has to open the popup.
    StoreClaims(1, DayBefore(row.claimAt), 3);
    SetNow(row.claimAt);
    ASSERT_TRUE(Check());
    ASSERT_EQ(States(), "CALLLLL");
    ASSERT_TRUE(Claim());
    ASSERT_EQ(Preferences::DailyRewardStreakNum(), 4);
    // The claim saves the day's midnight and not the time of the tap. That is why 23:50 and 00:10
    // twenty minutes later count as one day apart.
    ASSERT_EQ(Preferences::LastDailyRewardDate(), MidnightOf(row.claimAt));

    Relaunch();
    SetNow(row.checkAt);
    // Cleared after the first run so that only the second check can supply the line counted below.
    heard.events.clear();
    const bool opened = Check();
    EXPECT_EQ(opened, *row.states != '\0');
    EXPECT_EQ(GameConstants::isDailyRewardFinished, !opened) << "the start-up goes on at once only without the popup";
    if (opened) {
        EXPECT_EQ(States(), row.states);
    }
    // The line carries the streak of 4 that was lost, not the new 0. It must appear exactly once;
    // a repeated line would not count as a break here.
    const bool broke = std::ranges::count(heard.events, "daily_reward_streak_break daily_reward_num=#4") == 1;
    EXPECT_EQ(broke, row.breaks);
    EXPECT_EQ(Preferences::DailyRewardStreakNum(), row.streak);
}

// A gap of one calendar day moves to the third tile, the same day shows nothing, and a longer gap
// or a clock set back starts over. Across the spring change the midnights of 28 and 30 March lie
// only 47 hours apart, so dividing by 24 and dropping the rest would give one day instead of two.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyRewardComeback,
    ::testing::Values(
        ComebackCase{"TwentyMinutesLaterOnTheNextDay", "2026-03-10 23:50:00", "2026-03-11 00:10:00", "CCALLLL", false, 4},
        ComebackCase{"LaterTheSameDay", "2026-03-11 00:10:00", "2026-03-11 23:50:00", "", false, 4},
        ComebackCase{"TwoDaysLater", "2026-03-10 12:00:00", "2026-03-12 08:00:00", "ALLLLLL", true, 0},
        // Summer time starts on 29 March: the Sunday has 23 hours, the Saturday's claim is less
        // than a day of hours from Monday and still two days away.
        ComebackCase{"OverTheShortSpringSunday", "2026-03-28 23:50:00", "2026-03-30 00:10:00", "ALLLLLL", true, 0},
        ComebackCase{"OnTheShortSpringSunday", "2026-03-28 23:50:00", "2026-03-29 23:30:00", "CCALLLL", false, 4},
        // Summer time ends on 25 October: a Sunday of 25 hours keeps a 48-hour gap one day long.
        ComebackCase{"OverTheLongAutumnSunday", "2026-10-24 00:10:00", "2026-10-25 23:50:00", "CCALLLL", false, 4},
        ComebackCase{"TheClockTurnedBack", "2026-03-11 08:00:00", "2026-03-10 20:00:00", "ALLLLLL", true, 0}),
    [](const ::testing::TestParamInfo<ComebackCase>& info) { return std::string(info.param.name); });

// What the store holds when the run checks, what the popup shows and what the claim leaves.
struct CheckCase {
    const char* name;
    // Counts from 0, so 2 means the third tile, and 7 lies past the last of the seven.
    int nextTile;
    const char* lastClaim;
    int streak;
    const char* states;     // empty: no popup
    const char* breakLine;  // nullptr: the streak holds
    int streakAfterClaim;
    int nextTileAfterClaim;
};

void PrintTo(const CheckCase& row, std::ostream* out) { *out << row.name; }

struct DailyRewardCheck : DailyRewardFixture, ::testing::WithParamInterface<CheckCase> {};

// The day of every check in this table: 3 May is yesterday, and 5 May is in the future.
constexpr const char* kCheckDay = "2026-05-04 09:00:00";

TEST_P(DailyRewardCheck, OpensAtTheRightTileAndTheClaimMovesTheCycleOn) {
    const CheckCase& row = GetParam();
    Build();
    StoreClaims(row.nextTile, row.lastClaim, row.streak);
    SetNow(kCheckDay);
    const bool opened = Check();
    ASSERT_EQ(opened, *row.states != '\0');
    std::vector<std::string> expected;
    // The break line comes first in the expected list, since the streak is judged before the popup
    // is shown.
    if (row.breakLine != nullptr) {
        expected.push_back(row.breakLine);
    }
    if (!opened) {
        EXPECT_TRUE(GameConstants::isDailyRewardFinished);
        EXPECT_EQ(Daily(heard.events), expected);
        // A check that opens nothing must leave the saved tile where it was.
        EXPECT_EQ(Preferences::LastDailyRewardCount(), row.nextTile);
        return;
    }
    EXPECT_EQ(States(), row.states);
    // The number is the streak as it was before the check, even in the rows where it breaks: a
    // lost streak of 5 is still shown as #5.
    expected.push_back("daily_reward_screen_shown daily_reward_num=#" + std::to_string(row.streak));
    expected.push_back("banner off");
    EXPECT_EQ(Daily(heard.events), expected);

    ASSERT_TRUE(Claim());
    EXPECT_EQ(Preferences::DailyRewardStreakNum(), row.streakAfterClaim);
    EXPECT_EQ(Preferences::LastDailyRewardCount(), row.nextTileAfterClaim);
    // The claim writes the check day's midnight whatever was saved before, so an unreadable or
    // future date is replaced.
    EXPECT_EQ(Preferences::LastDailyRewardDate(), "2026-05-04 00:00:00");
}

// The first and third rows share the saved date of today, but only the new player, at tile 0 with
// no streak, gets the popup. A claim adds one to the streak only when the last claim was
// yesterday: 3 becomes 4, while a new or broken streak stays at 0. After the last tile the row
// starts over without a break: 7 opens at the first tile, the streak goes from 6 to 7, and the
// next tile is 1.
INSTANTIATE_TEST_SUITE_P(
    Stores, DailyRewardCheck,
    ::testing::Values(
        CheckCase{"NewPlayerOnTheDayOfTheLastClaim", 0, "2026-05-04 00:00:00", 0, "ALLLLLL", nullptr, 0, 1},
        CheckCase{"YesterdayMidCycle", 2, "2026-05-03 00:00:00", 3, "CCALLLL", nullptr, 4, 3},
        CheckCase{"TodayMidCycle", 2, "2026-05-04 00:00:00", 3, "", nullptr, 3, 2},
        CheckCase{"AnUnreadableDate", 3, "Monday, 4 May 2026", 5, "ALLLLLL",
                  "daily_reward_streak_break daily_reward_num=#5", 0, 1},
        CheckCase{"ADayInTheFuture", 2, "2026-05-05 00:00:00", 3, "ALLLLLL",
                  "daily_reward_streak_break daily_reward_num=#3", 0, 1},
        CheckCase{"AfterTheLastTile", 7, "2026-05-03 00:00:00", 6, "ALLLLLL", nullptr, 7, 1}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// One day of two hints and fifty coins, another of a bullseye.
const nlohmann::json kTwoDays = {
    {"daily_reward_data",
     {{"rewardData",
       {{{"id", "day_1"}, {"title", "Day 1"}, {"rewardItems", {{{"id", "hint"}, {"count", 2}}, {{"id", "coin"}, {"count", 50}}}}},
        {{"id", "day_2"}, {"title", "Day 2"}, {"rewardItems", {{{"id", "bullseye"}, {"count", 1}}}}}}}}}};

TEST_F(DailyRewardFixture, TheTileGrantsItsItemsOnceAndTalliesThemAsDailyRewards) {
    Build(kTwoDays);
    SetNow(kCheckDay);
    // The starting number of hints is read and not assumed, so the check below measures only what
    // the tile grants.
    const int hints = controller->HintCount();
    ASSERT_TRUE(Check());
    EXPECT_EQ(Tile(0).txtTitle->GetText(), "Day 1");
    EXPECT_EQ(Tile(1).txtTitle->GetText(), "Day 2");
    ASSERT_TRUE(Claim());

    // The starting 100 and the first day's 50 coins. The HUD has to agree with the controller.
    EXPECT_EQ(controller->Coins(), 150);
    EXPECT_EQ(HudBalance(), 150);
    EXPECT_EQ(controller->HintCount(), hints + 2);
    EXPECT_EQ(Preferences::OtherCoinsData().dailyReward, 50);
    EXPECT_EQ(Preferences::PowerupDBData().hintCollectedFromDailyReward, 2);
    // The bullseye belongs to the second day, so claiming the first must not count it.
    EXPECT_EQ(Preferences::PowerupDBData().bullseyeCollectedFromDailyReward, 0);
    EXPECT_TRUE(Preferences::IsDailyRewardTutorialShown());
    EXPECT_TRUE(GameConstants::shouldSave);
    // The banner returns with the claim, before continue is tapped, and not when the popup closes.
    EXPECT_EQ(Daily(heard.events), (std::vector<std::string>{"daily_reward_screen_shown daily_reward_num=#0",
                                                              "banner off", "daily_reward_claimed sign_in_state=GUEST",
                                                              "banner on", "daily_reward_continue_clicked"}));

    // The start-up may run again in this run: the check is not made twice.
    heard.events.clear();
    EXPECT_FALSE(Check());
    // Check clears this flag before it asks, so finding it set shows that the second request
    // answered too and did not leave the start-up waiting.
    EXPECT_TRUE(GameConstants::isDailyRewardFinished);
    EXPECT_TRUE(Daily(heard.events).empty());
    EXPECT_EQ(controller->Coins(), 150);
}

TEST_F(DailyRewardFixture, OnlyTodaysTileTakesATapAndOnlyOnce) {
    Build();
    StoreClaims(2, "2026-05-03 00:00:00", 3);
    SetNow(kCheckDay);
    ASSERT_TRUE(Check());
    // Waiting until today's tile can be tapped makes sure that the other tiles are not refused
    // merely because the popup is still coming in.
    ASSERT_TRUE(app.RunUntil([&] { return Tappable(Tile(2).gameObject()); }, 5.0));
    const int hints = controller->HintCount();
    // Tile 0 is already claimed and tile 5 still locked. Each gets a real tap and a direct call,
    // so the refusal must come from the tile's state and not only from blocked input.
    for (int tile : {0, 5}) {
        Tap(Tile(tile).gameObject());
        Tile(tile).OnItemClicked();
    }
    EXPECT_EQ(States(), "CCALLLL");
    EXPECT_EQ(controller->Coins(), 100);
    EXPECT_EQ(Preferences::LastDailyRewardCount(), 2);

    // The shipped third day: 50 coins and a hint.
    Tap(Tile(2).gameObject());
    // The second tap and the direct call arrive while the tile is still claiming, shown by the
    // small c below. They must not start another grant.
    Tap(Tile(2).gameObject());
    Tile(2).OnItemClicked();
    EXPECT_EQ(States(), "CCcLLLL");
    ASSERT_TRUE(app.RunUntil([&] { return Tile(2).State() == DailyRewardClaimState::Claimed; }, 10.0));
    EXPECT_EQ(controller->Coins(), 150);
    EXPECT_EQ(HudBalance(), 150);
    EXPECT_EQ(controller->HintCount(), hints + 1);
    EXPECT_EQ(Preferences::LastDailyRewardCount(), 3);
    // Balances could match by chance of timing, so the number of claim events is checked as well.
    EXPECT_EQ(std::ranges::count(heard.events, "daily_reward_claimed sign_in_state=GUEST"), 1);
}

TEST_F(DailyRewardFixture, TheShowTheClaimAndTheWayOut) {
    Build(kTwoDays);
    SetNow(kCheckDay);
    UIDailyRewardPopup& popup = DailyPopup();
    engine::RectTransform& row = *popup.content;
    engine::RectTransform& hand = *popup.fingerPointer;
    ASSERT_TRUE(Check());
    EXPECT_LT(row.AnchoredPosition().x, -1500.0f) << "the row comes in from the left";
    EXPECT_EQ(popup.continueBtnCG->transform().LocalScale().x, 0.0f);
    EXPECT_EQ(bar->canvas->SortingLayer(), "Popups");
    EXPECT_EQ(bar->canvas->SortingOrder(), UIHudBar::kOnTopSortingOrder);

    // After 0.6 s the row has arrived, while the line of text has only begun to fade in.
    Run(0.6);
    EXPECT_NEAR(row.AnchoredPosition().x, 0.0f, 0.5f);
    EXPECT_NEAR(row.AnchoredPosition().y, UIDailyRewardPopup::kRowY, 0.5f);
    EXPECT_LT(popup.metaTxtCG->Alpha(), 0.3f) << "the line fades in once the row is in";
    ASSERT_TRUE(hand.gameObject().ActiveInHierarchy()) << "a first claim shows the hand";
    EXPECT_EQ(hand.AnchoredPosition(), (engine::Vec2{320.0f, -320.0f}));
    // The hand's size goes up and down, so the largest value over 150 frames is compared and not
    // the size at one moment.
    float largest = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        app.RunFrames(1);
        largest = std::max(largest, hand.LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(popup.metaTxtCG->Alpha(), 1.0f);

    Tap(Tile(0).gameObject());
    EXPECT_FALSE(hand.gameObject().ActiveInHierarchy());
    Run(0.3);
    // Index 1 is the coin, the second reward of the first day; index 0 is the hint.
    const engine::RectTransform& coinView = *Tile(0).RewardItemViews().at(1);
    EXPECT_GT(coinView.LocalScale().x, 1.1f) << "the rewards swell";
    Run(0.5);
    EXPECT_NEAR(coinView.LocalScale().x, 1.0f, 0.01f);

    // Two hint icons fly off, a tenth of a second apart, and go back to the pool.
    const auto flying = [&] {
        // Icons in the pool are switched on and off, not created and destroyed, so the active
        // children are the ones in flight. The child count stays at 10 while two of them fly.
        const auto children = popup.powerupPoolParent->Children();
        return std::ranges::count_if(children, [](const engine::GameObject* icon) { return icon->ActiveSelf(); });
    };
    ASSERT_TRUE(app.RunUntil([&] { return flying() == 2; }, 1.0));
    EXPECT_EQ(popup.powerupPoolParent->ChildCount(), 10u);
    EXPECT_TRUE(app.RunUntil([&] { return flying() == 0; }, 1.5));

    const engine::CanvasGroup& hudCoins = *bar->Part(HudKeys::kCoins);
    // An exact comparison with 1 waits for the end of the growth and not for a value on the way.
    ASSERT_TRUE(app.RunUntil([&] { return hudCoins.transform().LocalScale().x == 1.0f; }, 2.0)) << "the HUD coin shows";
    EXPECT_FALSE(hudCoins.Interactable());
    ASSERT_TRUE(app.RunUntil([&] { return Tappable(popup.continueBtnCG->gameObject()); }, 6.0));
    EXPECT_EQ(HudBalance(), 150) << "the coins have landed before continue shows";
    // The table has two days, so there are two tiles: the first claimed, the second still locked.
    EXPECT_EQ(States(), "CL");

    Tap(popup.continueBtnCG->gameObject());
    // The HUD bar drops back to its own layer at the tap, while the finished flag is set only once
    // the row has left to the right.
    EXPECT_EQ(bar->canvas->SortingLayer(), "Hud");
    EXPECT_EQ(bar->canvas->SortingOrder(), 0);
    EXPECT_FALSE(GameConstants::isDailyRewardFinished) << "the start-up waits for the popup to leave";
    Run(0.6);
    EXPECT_TRUE(GameConstants::isDailyRewardFinished);
    EXPECT_GT(row.AnchoredPosition().x, 1500.0f);
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_TRUE(app.RunUntil([&] { return hudCoins.transform().LocalScale().x == 0.0f; }, 1.0));
}

TEST_F(DailyRewardFixture, NothingToClaimHoldsNoStartUp) {
    // An empty list of days is valid input: the check logs it, opens nothing and still sets the
    // finished flag, without which the start-up would go on waiting.
    Build({{"daily_reward_data", {{"rewardData", nlohmann::json::array()}}}});
    SetNow(kCheckDay);
    EXPECT_FALSE(Check());
    EXPECT_TRUE(GameConstants::isDailyRewardFinished);
    EXPECT_TRUE(log.Contains("[DailyReward] the reward table has no days"));
}

TEST_F(DailyRewardFixture, NotBeforeTheTutorialIsDone) {
    Build();
    // Set after Build, because the fixture starts with the tutorial done.
    Preferences::SetIsTutorialCompleted(false);
    SetNow(kCheckDay);
    EXPECT_FALSE(Check());
    EXPECT_TRUE(GameConstants::isDailyRewardFinished);
    EXPECT_TRUE(Daily(heard.events).empty());
}

} // namespace
} // namespace PTQ
