/*
 * Runs the level-complete page through its reward multiplier, from the offer appearing to the ad's
 * result. One parameterised test takes the ad to its payment and compares the balance, the page's
 * labels, the saved gift and the logged events. Another ends the ad without a reward and expects
 * the page to be as it was. A last, smaller suite varies the remote configuration to see when the
 * offer is made. In each test the level end has to be built before the level is completed, because
 * building sets the page pointer that the helpers read.
 */
#include <memory>
#include <optional>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/monetization/GameplayEndscreenMultiplierRewardButton.h"
#include "game/rewards/LevelCompletePointsPanelUI.h"
#include "game/rewards/RegularPanelUI.h"
#include "game/ui/HudKeys.h"
#include "tests/game/rewards/LevelEndFixture.h"

namespace PTQ {
namespace {

// One row of the payment tests. The bonus coins must be an even number, since PlayToTheOffer turns
// them into words worth two coins each.
struct MultiplierCase {
    const char* name;
    int reward;
    int bonusCoins;
    int multiplier;
    // Expected.
    const char* caption;
    const char* event;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const MultiplierCase& row, std::ostream* out) { *out << row.name; }

// A first completion of level 2 from a balance of 100, with the multiplier offered for an ad
// that the started ad service has loaded and that pays, closes or fails to show as asked.
struct MultiplierTest : LevelEndFixture, ::testing::WithParamInterface<MultiplierCase> {
    MultiplierTest() {
        engine::NetworkReachability::Force(true);
        UseAds(platform::AdsBehaviour::Rewarded::Grant);
    }
    // The forced reachability is static state that outlives the test, so it is cleared here. The
    // ad service is dropped first, while the override still holds.
    ~MultiplierTest() override {
        ads.reset();
        engine::NetworkReachability::Force(std::nullopt);
    }

    // Leaves the page with the level's coins already paid and the offer ready to tap. It uses
    // fatal assertions, which only leave this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void PlayToTheOffer(const MultiplierCase& row) {
        BuildLevelEnd({{"coins_per_level", row.reward},
                       {"regular_reward_multiplier_data", {{"multiplierButton", true}, {"multiplier", row.multiplier}}}});
        // Bonus coins become a word count at two coins a word: 6 coins need 3 words.
        ASSERT_NO_FATAL_FAILURE(CompleteLevel(2, 1, row.bonusCoins / 2));
        ASSERT_TRUE(app.RunUntil([this] { return Tappable(Offer().gameObject()); }, 20.0)) << "the offer shows";
        // The saved record is emptied once the offer shows, so a gift read from it later can only
        // come from the ad.
        Preferences::SetOtherCoinsData({});
    }
    GameplayEndscreenMultiplierRewardButton& Offer() const { return *page->regularPanelUI->btnMultiplier; }
    const LevelCompletePointsPanelUI& Coins() const { return *page->pointsPanel; }
};

TEST_P(MultiplierTest, TheAdPaysTheMultipliedSumOnceAndShowsIt) {
    const MultiplierCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayToTheOffer(row));
    const int total = row.reward + row.bonusCoins;
    // The plain reward is in the balance before any ad is watched, which is why the ad adds only
    // the difference and not the whole product.
    ASSERT_EQ(controller->Coins(), 100 + total);
    EXPECT_EQ(Offer().txtRewardMultiplier->GetText(), std::to_string(row.multiplier) + "x");

    UseAds(platform::AdsBehaviour::Rewarded::Grant);
    Tap(Offer().gameObject());
    ASSERT_TRUE(app.RunUntil([this] { return !Offer().gameObject().ActiveSelf(); }, 5.0)) << "the offer is taken";
    // For "Triple" the total is 10 + 6 = 16, so the gift is 2 * 16 = 32, the balance ends at 148
    // and the label reads 48.
    const int gift = (row.multiplier - 1) * total;
    EXPECT_EQ(controller->Coins(), 100 + total + gift);
    EXPECT_EQ(Coins().txtCoinLabel->GetText(), row.caption);
    EXPECT_EQ(Coins().txtRegularCoins->GetText(), std::to_string(row.multiplier * total));
    // Regular and bonus coins are now one sum in the regular panel, so the plus sign and the
    // separate bonus panel have to be gone.
    EXPECT_TRUE(Coins().regularCoinPanel->ActiveSelf());
    EXPECT_FALSE(Coins().plusIcon->ActiveSelf());
    EXPECT_FALSE(Coins().extraCoinPanel->ActiveSelf());
    EXPECT_EQ(Preferences::OtherCoinsData().regularMultiplierGift, gift);
    // The whole list is compared, so a missing, repeated or reordered event fails the test too.
    EXPECT_EQ(heard.Starting("reward_"),
              (std::vector<std::string>{
                  "reward_ad_clicked level_num=2 coming_from=level_endscreen_multiplier_btn ad_status=loaded",
                  std::string(row.event) + " level_num=2 game_type=regular",
                  "reward_ad_success coming_from=level_endscreen_multiplier_btn level_num=3"}));
    // The counter is read only after the last flying coin has landed and a further half second has
    // passed; earlier it could still be counting.
    ASSERT_TRUE(app.RunUntil([this] { return CoinController::Instance()->FlyingCoins() == 0; }, 5.0));
    Run(0.5);
    EXPECT_EQ(HudBalance(), controller->Coins()) << "the counter ends on the new balance";
    EXPECT_TRUE(bar->IsButtonActive(HudKeys::kCoins)) << "the coin button is usable again";

    // Taken once: a second payment of the same showing changes nothing.
    page->regularPanelUI->OnRewardMultiplierGranted();
    EXPECT_EQ(controller->Coins(), 100 + total + gift);
}

TEST_P(MultiplierTest, AClosedOrFailedAdChangesNothingAndTheOfferStays) {
    const MultiplierCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayToTheOffer(row));
    const int balance = controller->Coins();
    const std::string caption = Coins().txtCoinLabel->GetText();
    const std::string shown = Coins().txtRegularCoins->GetText();
    using Rewarded = platform::AdsBehaviour::Rewarded;
    // Both outcomes run on the same showing of the offer, so the second pass also proves that the
    // first failure left it usable.
    for (const auto rewarded : {Rewarded::Close, Rewarded::DisplayFail}) {
        UseAds(rewarded);
        // Without this, the second pass would still hold the events of the first and the list
        // below would not match.
        heard.events.clear();
        Tap(Offer().gameObject());
        // A failed ad changes nothing on the page that could be waited for, so the wait is on the
        // ad itself, with two frames for the page to react.
        ASSERT_TRUE(ads->WaitForAdEnd());
        app.RunFrames(2);
        EXPECT_EQ(controller->Coins(), balance);
        EXPECT_EQ(Coins().txtCoinLabel->GetText(), caption);
        EXPECT_EQ(Coins().txtRegularCoins->GetText(), shown);
        EXPECT_EQ(HudBalance(), balance);
        EXPECT_EQ(Preferences::OtherCoinsData().regularMultiplierGift, 0);
        EXPECT_EQ(heard.Starting("reward_"),
                  (std::vector<std::string>{
                      "reward_ad_clicked level_num=2 coming_from=level_endscreen_multiplier_btn ad_status=loaded",
                      "reward_ad_failed coming_from=level_endscreen_multiplier_btn level_num=3"}))
            << "no reward chosen";
        EXPECT_TRUE(page->regularPanelUI->IsMultiplierOffered());
        EXPECT_TRUE(Tappable(Offer().gameObject())) << "the offer can be tried again";
    }
}

// "NothingToMultiply" has a total of 0: the gift is 0 and the balance stays at 100, yet the
// caption still changes and the offer is still used up.
INSTANTIATE_TEST_SUITE_P(
    Rewards, MultiplierTest,
    ::testing::Values(MultiplierCase{"Double", 10, 6, 2, "Double reward!", "reward_2x_selected"},
                      MultiplierCase{"Triple", 10, 6, 3, "Triple reward!", "reward_3x_selected"},
                      MultiplierCase{"DoubleWithoutBonusWords", 10, 0, 2, "Double reward!", "reward_2x_selected"},
                      MultiplierCase{"NothingToMultiply", 0, 0, 2, "Double reward!", "reward_2x_selected"}),
    [](const auto& info) { return std::string(info.param.name); });

// A remote configuration and whether the page should make the offer under it.
struct OfferCase {
    bool button;
    int multiplier;
    bool offered;
};

void PrintTo(const OfferCase& row, std::ostream* out) { *out << row.button << " " << row.multiplier; }

struct MultiplierOfferTest : LevelEndFixture, ::testing::WithParamInterface<OfferCase> {};

// Only where the remote configuration asks for it, and with a multiplier that pays more.
TEST_P(MultiplierOfferTest, IsMadeOnlyWhenItPaysMore) {
    const OfferCase& row = GetParam();
    BuildLevelEnd({{"regular_reward_multiplier_data", {{"multiplierButton", row.button}, {"multiplier", row.multiplier}}}});
    ASSERT_NO_FATAL_FAILURE(CompleteLevel(2, 1, 0));
    // The offer is judged only when the page's sequence has ended; before that a hidden button
    // could simply be one not yet shown.
    ASSERT_TRUE(WaitForSequence());
    EXPECT_EQ(page->regularPanelUI->IsMultiplierOffered(), row.offered);
    EXPECT_EQ(page->regularPanelUI->btnMultiplier->gameObject().ActiveSelf(), row.offered);
}

// A multiplier of 1 would add (1 - 1) times the sum, which is nothing, and 0 would take the sum
// away, so neither is offered even with the button switched on.
INSTANTIATE_TEST_SUITE_P(Remote, MultiplierOfferTest,
                         ::testing::Values(OfferCase{true, 2, true}, OfferCase{false, 2, false},
                                           OfferCase{true, 1, false}, OfferCase{true, 0, false}));

} // namespace
} // namespace PTQ
