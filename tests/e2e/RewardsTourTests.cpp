/*
 * Follows one player's daily reward and mystery gift over four starts of the game, each at a set
 * calendar time. The blocks share a user folder and a running expected balance: the first claims
 * the first day and the gift, and the others check what the same day, the next day and a missed
 * day bring. Each game lives in its own block, so it is destroyed before the next one opens the
 * folder. Coin amounts and the gift's level are read from the remote defaults, so the checks
 * follow the config.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/rewards/DailyRewardClaimState.h"
#include "game/rewards/MysteryGiftItemUI.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/rewards/UIDailyRewardPopup.h"
#include "game/rewards/UIMysteryGiftScreen.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "tests/TestDataDir.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::LevelOnGamePage;

// Interstitials are set to fail. The flags after the platform text are matched by position, so a
// member added in the middle of GameHarness::Options would shift them.
const GameHarness::Options kDailyRewardDue{R"({"ads": {"interstitial": "failed", "latencySeconds": 0.3}})", false,
                                           false, true};

// The day the tour begins on; the player comes back on the days after it.
engine::DateTime OnDay(int day, int hour, int minute) { return {2026, 3, 10 + day, hour, minute, 0}; }

// Used as a wait condition during start-up too, so a missing manager simply means "not yet".
bool OnMain() {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(ScreenIDs::mainScreenID);
}

// Reads the number drawn on the counter, not the balance; the two may differ while coins are still
// flying. std::stoi throws if the text does not start with a number.
int HudCoins() { return std::stoi(CoinController::Instance()->coinsText->GetText()); }

// Tiles count from zero. Items other than coins are skipped and several coin items add up: coins
// of 50 and 25 beside a hint give 75. A tile past the end throws.
int DayCoins(int tile) {
    // Static, so the file is read and parsed on the first call and kept for later ones.
    static const nlohmann::json days =
        ShippedGame::ReadJson(DataDir() / "config/remote_defaults.json").at("daily_reward_data").at("rewardData");
    int coins = 0;
    for (const nlohmann::json& item : days.at(tile).at("rewardItems")) {
        if (item.at("id") == "coin") {
            coins += item.at("count").get<int>();
        }
    }
    return coins;
}

int GiftCoins() {
    return ShippedGame::ReadJson(DataDir() / "config/remote_defaults.json").at("mystery_gift_data").at("giftValue");
}

// Progress is stored up to the level before this one, so that the next play leads to the gift.
int GiftLevel() {
    return ShippedGame::ReadJson(DataDir() / "config/remote_defaults.json").at("mystery_gift_data").at("levelNumber");
}

// Keeps the order of the row, so that the result can be compared directly with Row.
std::vector<DailyRewardClaimState> States(const UIDailyRewardPopup& popup) {
    std::vector<DailyRewardClaimState> states;
    for (const UIDailyRewardItem* item : popup.Items()) {
        states.push_back(item->State());
    }
    return states;
}

// Today's tile is `today`; the ones before it are claimed, the rest locked.
std::vector<DailyRewardClaimState> Row(std::size_t size, std::size_t today) {
    // Row(7, 2) gives two claimed tiles, one active and four locked. `today` must be less than
    // `size`, since the index below is not checked.
    std::vector<DailyRewardClaimState> states(size, DailyRewardClaimState::Locked);
    std::fill_n(states.begin(), today, DailyRewardClaimState::Claimed);
    states[today] = DailyRewardClaimState::Active;
    return states;
}

class RewardsTour : public ::testing::TestWithParam<const char*> {
protected:
    std::string Shot(const std::string& name) const { return fmt::format("rewards_{}_{}", GetParam(), name); }

    // The same player starting the game on the calendar's day and time.
    std::unique_ptr<GameHarness> Start(const std::shared_ptr<GameHarness::UserFolder>& folder,
                                       const engine::DateTime& when) {
        // Without a folder the harness makes its own, which the test then takes over through
        // Folder() for the later starts.
        auto game = folder ? std::make_unique<GameHarness>(folder, kDailyRewardDue)
                           : std::make_unique<GameHarness>(kDailyRewardDue);
        // StartGame is left to the caller, who can store progress first; the language and the
        // clock are already set by then.
        game->UseLanguage(GetParam());
        game->SetLocalTime(when);
        return game;
    }

    // Waits for the start-up to settle on the popup or on "main".
    static UIDailyRewardPopup* Settle(GameHarness& game) {
        // EXPECT is used because ASSERT cannot return a value; after a failed start the function
        // still goes on and returns the offer it finds, or null.
        EXPECT_TRUE(game.StartGame());
        // Either outcome ends the wait, so null means that the game reached "main" without an
        // offer, or that the wait ran out and was reported.
        EXPECT_TRUE(game.WaitFor([] { return GameHarness::DailyRewardOffer() != nullptr || OnMain(); }, 20.0));
        return GameHarness::DailyRewardOffer();
    }
};

// A returning player claims the first day and opens the mystery gift of their next level; on the
// next days the calendar decides: the same day shows nothing, the next day the second tile, a
// day missed breaks the streak back to the first tile.
TEST_P(RewardsTour, TheDailyRewardFollowsTheCalendarAndTheGiftHoldsItsLevelOnce) {
    std::shared_ptr<GameHarness::UserFolder> folder;
    int balance = 0;
    {
        // Ten minutes before midnight: the third start comes only 20 minutes later but on the next
        // calendar day, which shows that days count and not 24 hours.
        std::unique_ptr<GameHarness> game = Start(nullptr, OnDay(0, 23, 50));
        folder = game->Folder();
        game->GiveConsent();
        ShippedGame::StoreProgressUpTo(GiftLevel() - 1);
        ShippedGame::PowerupsAlreadyIntroduced();
        Preferences::SetLetterRevealUnlocked(true);
        // Created before the start-up settles, so that it also records the event of the popup
        // being shown.
        const AnalyticsRecorder analytics;
        UIDailyRewardPopup* popup = Settle(*game);
        ASSERT_NE(popup, nullptr) << "a player who never claimed is offered the first day";
        // The row slides in from the side.
        EXPECT_LT(popup->content->AnchoredPosition().x, -500.0f);
        game->App().Advance(1.5);
        EXPECT_NEAR(popup->content->AnchoredPosition().x, 0.0f, 1.0f);
        EXPECT_EQ(States(*popup), Row(popup->Items().size(), 0));
        game->Screenshot(Shot("1_daily_reward"));
        // Taken before the claim for the sum, then again after it as the base for the gift.
        balance = Controller().Coins();
        ASSERT_TRUE(game->ClaimDailyReward());
        EXPECT_EQ(Controller().Coins(), balance + DayCoins(0));
        balance = Controller().Coins();
        ASSERT_TRUE(game->WaitFor(OnMain, 5.0));
        // The balance is paid by the claim itself; the counter catches up as the coins land, so it
        // is compared after reaching "main".
        EXPECT_EQ(HudCoins(), balance) << "the day's coins flew to the counter";
        EXPECT_EQ(analytics.Count("daily_reward_screen_shown"), 1);
        EXPECT_EQ(analytics.Count("daily_reward_claimed"), 1);
        EXPECT_EQ(analytics.Count("daily_reward_continue_clicked"), 1);

        // Play: the gift holds the level until a box is picked.
        ASSERT_TRUE(game->TapPlay());
        ASSERT_TRUE(game->WaitFor(ShippedGame::MysteryGiftShown, 10.0));
        const auto& page = *static_cast<const UIMysteryGiftScreen*>(
            ScreenManager::Instance()->FindScreen(ScreenIDs::mysterGiftScreenID));
        // Fatal, because the third box is indexed directly further down.
        ASSERT_EQ(page.giftItems.size(), 3u);
        const engine::RectTransform& first = page.giftItems.front()->transform();
        // A copy of the resting place, against which the shaking is measured.
        const engine::Vec2 rest = first.LocalPosition();
        float furthest = 0.0f;
        // The boxes take turns, so a single look could find the first one at rest; the largest
        // distance over 120 frames cannot miss its turn if it falls among them.
        for (int frame = 0; frame < 120; ++frame) {
            game->App().RunFrames(1);
            furthest = std::max(furthest, (first.LocalPosition() - rest).Length());
        }
        EXPECT_GT(furthest, 1.0f) << "the boxes shake in turn";
        game->Screenshot(Shot("2_mystery_gift"));
        const engine::GameObject& third = page.giftItems[2]->gameObject();
        ASSERT_TRUE(game->WaitUntilTappable(third, 5.0));
        game->Tap(third);
        // No time passes between the tap and this check, so the payment cannot depend on the
        // opening animation.
        EXPECT_EQ(Controller().Coins(), balance + GiftCoins()) << "paid at the tap";
        EXPECT_TRUE(Preferences::HasMysteryGiftClaimed(GiftLevel()));
        EXPECT_FALSE(LevelOnGamePage(GiftLevel())) << "the level waits for the box to open";
        game->App().Advance(1.5);
        game->Screenshot(Shot("3_gift_opened"));
        ASSERT_TRUE(game->WaitFor([] { return LevelOnGamePage(GiftLevel()); }, 15.0));
        balance = Controller().Coins();
        EXPECT_EQ(HudCoins(), balance) << "the gift's coins flew to the counter";
        EXPECT_EQ(analytics.Count("mystery_gift_claimed"), 1);
        // The event counts boxes from one, so index 2 is reported as gift_3.
        EXPECT_NE(std::ranges::find(analytics.Events(), "mystery_gift_claimed{gift_num=gift_3}"),
                  analytics.Events().end());

        // Back to the home page, and play again: the gift is not offered twice.
        game->App().Advance(2.0);
        engine::Input::InjectKeyPress(engine::Key::Escape);
        ASSERT_TRUE(game->WaitFor(OnMain, 5.0)) << ScreenManager::Instance()->CurrentScreenId();
        ASSERT_TRUE(game->TapPlay());
        // Waits for either outcome, so that a gift offered again fails the checks below at once
        // and not by a timeout.
        ASSERT_TRUE(game->WaitFor([] { return LevelOnGamePage(GiftLevel()) || ShippedGame::MysteryGiftShown(); }, 15.0));
        EXPECT_FALSE(ShippedGame::MysteryGiftShown());
        EXPECT_TRUE(LevelOnGamePage(GiftLevel()));
    }
    {
        // Five minutes after the first start and still before midnight.
        std::unique_ptr<GameHarness> game = Start(folder, OnDay(0, 23, 55));
        EXPECT_EQ(Settle(*game), nullptr) << "the same day offers nothing";
        EXPECT_EQ(Controller().Coins(), balance);
        EXPECT_TRUE(Preferences::HasMysteryGiftClaimed(GiftLevel()));
    }
    {
        std::unique_ptr<GameHarness> game = Start(folder, OnDay(1, 0, 10));
        UIDailyRewardPopup* popup = Settle(*game);
        ASSERT_NE(popup, nullptr) << "the next calendar day continues the streak";
        EXPECT_EQ(States(*popup), Row(popup->Items().size(), 1));
        ASSERT_TRUE(game->ClaimDailyReward());
        EXPECT_EQ(Controller().Coins(), balance + DayCoins(1));
        balance = Controller().Coins();
        // The streak number is the index of the claimed tile, so the second tile leaves 1.
        EXPECT_EQ(Preferences::DailyRewardStreakNum(), 1);
        ASSERT_TRUE(game->WaitFor(OnMain, 5.0));
    }
    {
        // The last claim was on day 1, so day 2 went by without one.
        std::unique_ptr<GameHarness> game = Start(folder, OnDay(3, 9, 0));
        const AnalyticsRecorder analytics;
        UIDailyRewardPopup* popup = Settle(*game);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(States(*popup), Row(popup->Items().size(), 0)) << "a missed day starts the row again";
        EXPECT_EQ(Preferences::DailyRewardStreakNum(), 0);
        // The event names the streak that was lost, 1, although the stored number is already back
        // at 0.
        EXPECT_NE(std::ranges::find(analytics.Events(), "daily_reward_streak_break{daily_reward_num=1}"),
                  analytics.Events().end());
        game->App().Advance(1.5);
        game->Screenshot(Shot("4_streak_broken"));
        EXPECT_EQ(Controller().Coins(), balance);
        const CoinsData tallies = Preferences::OtherCoinsData();
        // The offer on this start is not claimed, so the tally holds the two claims made before,
        // tiles 0 and 1.
        EXPECT_EQ(tallies.dailyReward, DayCoins(0) + DayCoins(1));
        EXPECT_EQ(tallies.mysteryGift, GiftCoins());
        EXPECT_TRUE(Preferences::HasMysteryGiftClaimed(GiftLevel()));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardsTour, ::testing::Values("en", "ru"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
