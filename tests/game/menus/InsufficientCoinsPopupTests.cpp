/*
 * Checks the offer shown when coins run out: which card it displays, what it reports, and how a
 * purchase or a rewarded ad ends. Tests open it with OpenOffer, let time pass with Run, then tap a
 * card or call its handlers. They read the outcome from the analytics lines, the journal, the
 * dialogs, the wallet and the stored pending flag. The order of steps carries meaning, because
 * card swaps and store answers arrive some time after the action that starts them.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/menus/UIBaseStoreItem.h"
#include "game/menus/UIRewardedStoreItem.h"
#include "game/monetization/InsufficientRewardAdButton.h"
#include "tests/game/menus/StoreFixture.h"

namespace PTQ {
namespace {

using OfferTest = StoreFixture;

// Looks at the whole chain of parents, so a card counts as shown only while the offer around it is
// active too.
bool Shown(const UIBaseStoreItem* card) {
    return card->gameObject().ActiveInHierarchy();
}

// The leading space ties the match to the start of a parameter's name: "name=x" is not found
// inside "screen_name=x".
bool Has(const std::string& event, const std::string& parameter) {
    return event.find(" " + parameter) != std::string::npos;
}

// Keeps order and repeats, so a doubled pause or an early resume shows up in the comparison.
std::vector<std::string> TimerEvents(const std::vector<std::string>& events) {
    std::vector<std::string> timer;
    std::copy_if(events.begin(), events.end(), std::back_inserter(timer),
                 [](const std::string& e) { return e == "pause_timer" || e == "resume_timer"; });
    return timer;
}

TEST_F(OfferTest, ReportsThePowerupItWasOpenedFor) {
    OpenOffer("fireworks");
    const std::vector<std::string> shown = Events("insufficient_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Has(shown[0], "coming_from=fireworks")) << shown[0];
    EXPECT_TRUE(Has(shown[0], "level_num=1")) << shown[0];
}

// The swap waits 100 ms after opening, and the end of the cooldown undoes it while open.
TEST_F(OfferTest, RewardedCooldownShowsTheDefaultPackUntilItEnds) {
    // Set before opening, as the offer has to find the cooldown already running.
    ads->isRewardedTimerRunning = true;
    OpenOffer();
    // The two waits sit on either side of the 100 ms: at 0.06 s the rewarded card is still there,
    // at 0.12 s it has been replaced.
    Run(0.06);
    EXPECT_TRUE(Shown(offer->rewardedItem));
    EXPECT_FALSE(Shown(offer->defaultCoinItem));
    Run(0.06);
    EXPECT_FALSE(Shown(offer->rewardedItem));
    EXPECT_TRUE(Shown(offer->defaultCoinItem));
    EXPECT_EQ(offer->defaultCoinItem->itemData.itemID, "coins_small");
    EXPECT_EQ(offer->defaultCoinItem->txtPrice->GetText(), "$0.99");

    // The flag is cleared before the event is raised, so a listener that looks at it finds the
    // cooldown over.
    ads->isRewardedTimerRunning = false;
    ads->OnRewardedTimerFinished.Raise();
    Run(0.2);
    EXPECT_TRUE(Shown(offer->rewardedItem));
    EXPECT_FALSE(Shown(offer->defaultCoinItem));
}

TEST_F(OfferTest, OneClickReportHoweverOftenItOpened) {
    // A handler added on every opening and never removed would make the tap below report four
    // times.
    for (int i = 0; i < 3; ++i) {
        OpenOffer();
        Run(1.0);
        CloseOffer();
    }
    OpenOffer();
    Run(1.0);
    Snap("offer.png");
    Tap(offer->storeItems[1]->btnBuy->gameObject());
    const std::vector<std::string> clicks = Events("pack_purchase_clicked");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(Has(clicks[0], "iap_pack_id=coins_medium")) << clicks[0];
    EXPECT_TRUE(Has(clicks[0], "screen_name=not_enough_coins")) << clicks[0];
}

// Bought here: one success popup, from the offer, the credit and its tallies once (the
// service's), and the close says so.
TEST_F(OfferTest, PackBoughtHereIsAnnouncedOnceByTheOffer) {
    OpenOffer();
    Run(1.0);
    // Closed once without buying, to give the "not_purchased" entry that the later close is
    // compared with.
    CloseOffer();
    OpenOffer();
    Run(1.0);
    Tap(offer->storeItems[0]->btnBuy->gameObject());
    Run(1.0);

    EXPECT_EQ(journal, std::vector<std::string>{"purchasesuccess:1"});
    const std::vector<std::string> success = Events("pack_purchase_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_TRUE(Has(success[0], "screen_name=not_enough_coins")) << success[0];
    EXPECT_TRUE(Has(success[0], "iap_pack_id=coins_small")) << success[0];
    EXPECT_FALSE(Preferences::PendingInsufficientPurchase());
    // The pack is worth 250, so a second credit would show as 500 here or in the tally below.
    EXPECT_EQ(wallet.coins, 250);
    EXPECT_EQ(Preferences::OtherCoinsData().coinsPack, 250);

    // The success popup lies on top and has to go first; the offer is closed after it.
    popups->CloseActivePopup(true);
    CloseOffer();
    const std::vector<std::string> closed = Events("insufficient_closed");
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_TRUE(Has(closed[0], "purchase_state=not_purchased")) << closed[0];
    EXPECT_TRUE(Has(closed[1], "purchase_state=purchased")) << closed[1];
}

TEST_F(OfferTest, FailureSaysCancelledAndClearsThePendingFlag) {
    // The store is told to decline before the offer opens, so the tap below runs the ordinary
    // purchase path up to the refusal.
    platform::StoreBehaviour declined;
    declined.purchase = platform::StoreBehaviour::Purchase::Declined;
    client->SetBehaviour(declined);
    OpenOffer();
    Run(1.0);
    Tap(offer->storeItems[0]->btnBuy->gameObject());
    // Read before any time passes: the tap sets the flag at once, and the store's answer, which
    // clears it, comes during the Run below.
    EXPECT_TRUE(Preferences::PendingInsufficientPurchase());
    Run(1.0);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0][2].find("the purchase was cancelled"), std::string::npos) << dialogs[0][2];
    EXPECT_FALSE(Preferences::PendingInsufficientPurchase());
    const std::vector<std::string> failed = Events("pack_purchase_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(Has(failed[0], "iap_failed_reason=PaymentDeclined")) << failed[0];
    EXPECT_TRUE(journal.empty());
}

// The clock stops while the offer is open, except that the free coins' reward popup, not the
// offer's close, gives it back.
TEST_F(OfferTest, ChallengeClockPausesWhileOpenAndWaitsForTheRewardPopup) {
    GameConstants::isChallengeModeActive = true;
    OpenOffer();
    Run(1.0);
    CloseOffer();
    EXPECT_EQ(TimerEvents(hub.events), (std::vector<std::string>{"pause_timer", "resume_timer"}));

    OpenOffer();
    Run(1.0);
    // Drops the pause told by this second opening. The single pause_timer expected further down
    // was therefore told after this point, with no resume from the closing offer.
    hub.events.clear();
    offer->rewardedItem->OnBuyButtonClicked();
    // Grants the reward directly, in place of playing an ad to its end.
    offer->rewardedItem->btnWatch->OnRewardGranted();
    Run(1.0);
    EXPECT_FALSE(offer->IsShowing());
    EXPECT_EQ(journal, std::vector<std::string>{"reward_ad_granted:3"});
    EXPECT_EQ(TimerEvents(hub.events), std::vector<std::string>{"pause_timer"});

    // Closes the reward popup, and the clock resumes with it.
    popups->CloseActivePopup(true);
    Run(1.0);
    EXPECT_EQ(TimerEvents(hub.events), (std::vector<std::string>{"pause_timer", "resume_timer"}));
}

} // namespace
} // namespace PTQ
