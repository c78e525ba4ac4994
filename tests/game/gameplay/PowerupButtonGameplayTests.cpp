/*
 * Presses the powerup buttons of a built game page and checks what each press costs, uses, records
 * and shows. A test sets coins, lock state or busy flags, calls the button's click handler
 * directly, then reads the effect back through the controller, the preferences, the popups and the
 * recorded hub events. The last tests look at the button itself, at its badges and its pulse.
 * Preferences and the GameConstants flags are shared static state, so their values matter to
 * whichever press comes next.
 */
#include <string>
#include <nlohmann/json.hpp>
#include <vector>
#include <gtest/gtest.h>
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "tests/game/gameplay/GameScreenFixture.h"

namespace PTQ {
namespace {

// The three powerup buttons of the real game page after a level start, with 100 coins and the
// shipped prices: hint 50, bullseye 100, fireworks 150 (unlocked at level 14).
class PowerupButtonTest : public GameScreenFixture {
protected:
    void SetUp() override {
        Build({}, coinOffer);
        StartLevel();
        // Events from building the page and starting the level are dropped, so counts and the last
        // entry come from the test's own press.
        hub.analytics.clear();
    }
    // Read once in SetUp, so a subclass has to choose it before then; changing it in a test body
    // has no effect on the page.
    bool coinOffer = false;
};

class PowerupButtonWithOfferTest : public PowerupButtonTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is already true when
    // the page is built.
    PowerupButtonWithOfferTest() { coinOffer = true; }
};

TEST_F(PowerupButtonTest, HintWithEmptyStockAndEnoughCoinsIsBoughtRecordedAndUsed) {
    ASSERT_EQ(controller->HintCount(), 0);
    screen->btnHint->OnPowerupClicked();

    // 100 coins less the hint price of 50 leave 50; the same 50 must appear as spent on hints and
    // not on the bullseye.
    EXPECT_EQ(controller->Coins(), 50);
    EXPECT_EQ(Preferences::OtherCoinsData().coinsSpentHint, 50);
    EXPECT_EQ(Preferences::OtherCoinsData().coinsSpentBullseye, 0);
    EXPECT_EQ(coins->coinsText->GetText(), "50") << "the counter shows the new balance";
    EXPECT_FALSE(screen->btnHint->Interactive()) << "the use went on to the screen";
    EXPECT_EQ(hub.CountStarting("hint_purchased_with_coins"), 1u);
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_EQ(hub.CountStarting("hint_Clicked"), 1u);
    EXPECT_EQ(hub.analytics.back(), "hint_Clicked level_num=10 chapter_info=1_Morning Meadow game_type=regular");
}

TEST_F(PowerupButtonTest, TooFewCoinsSendsToTheCoinOfferAndUsesNothing) {
    controller->SetCoins(20);
    screen->btnHint->OnPowerupClicked();

    // This page is built without the coin offer, so the log line is the sign that the press was
    // sent there.
    EXPECT_TRUE(log.Contains("no \"not_enough_coins\" offer yet for hint"));
    EXPECT_EQ(controller->Coins(), 20);
    EXPECT_EQ(Preferences::OtherCoinsData().coinsSpentHint, 0);
    EXPECT_TRUE(screen->btnHint->Interactive()) << "the hint was not used";
    EXPECT_EQ(hub.CountStarting("hint_purchased_with_coins"), 0u);
    // The click is recorded even though nothing was bought; the purchase event is what tells the
    // two outcomes apart.
    EXPECT_EQ(hub.CountStarting("hint_Clicked"), 1u);
}

TEST_F(PowerupButtonWithOfferTest, TooFewCoinsOpensTheOfferWithThePowerup) {
    // 20 coins are below the fireworks price of 150, so the press leads to the offer and the
    // powerup must stay inactive.
    controller->SetCoins(20);
    screen->btnFireworksPowerup->OnPowerupClicked();
    EXPECT_TRUE(popups->IsPopupActive("not_enough_coins"));
    EXPECT_EQ(controller->Coins(), 20);
    EXPECT_FALSE(GameConstants::isPowerupActive);
}

TEST_F(PowerupButtonWithOfferTest, BullseyeWithEmptyStockOpensNothingAndChargesNothingAtThePress) {
    screen->btnBullseyePowerup->OnPowerupClicked();

    // The offer exists in this fixture, so a popup wrongly opened by the press would show up here.
    // The 100 coins just cover the price of 100.
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_EQ(controller->Coins(), 100) << "the price is taken at the pick";
    EXPECT_EQ(Preferences::OtherCoinsData().coinsSpentBullseye, 0);
    EXPECT_TRUE(controller->PlayerSelectingHint());
    // While the player picks a target, the button hangs under the highlight container instead of
    // its usual parent.
    EXPECT_EQ(screen->btnBullseyePowerup->gameObject().Parent(), screen->powerupUseHighlightContainer);
    EXPECT_EQ(hub.CountStarting("bullseye_Clicked"), 1u);
}

TEST_F(PowerupButtonTest, LockedFireworksShowsItsUnlockLevelAndDoesNothingElse) {
    // The lock is set after the level start with no refresh of the button, so the press itself has
    // to notice it.
    Preferences::SetFireworksUnlockState(UnlockState::Lock);
    screen->btnFireworksPowerup->OnPowerupClicked();

    EXPECT_EQ(hub.toasts, std::vector<std::string>{"FIREWORKS opens at level 14"});
    EXPECT_EQ(hub.CountStarting("locked_fireworks_Clicked"), 1u);
    EXPECT_EQ(hub.CountStarting("fireworks_Clicked"), 0u);
    EXPECT_EQ(controller->Coins(), 100);
    EXPECT_FALSE(GameConstants::isPowerupActive);
}

TEST_F(PowerupButtonTest, PressesAreRefusedWhileTheGameIsBusy) {
    // The flags are raised one at a time, so each must refuse the press by itself. Each is lowered
    // again before the next round, since these are globals that would otherwise hide the other
    // flag's effect. One accepted hint would leave 50 coins and an event.
    bool* const flags[] = {&GameConstants::isWordForming, &GameConstants::isPowerupActive};
    for (bool* flag : flags) {
        *flag = true;
        screen->btnHint->OnPowerupClicked();
        *flag = false;
    }
    EXPECT_EQ(controller->Coins(), 100);
    EXPECT_TRUE(hub.analytics.empty());
}

TEST_F(PowerupButtonTest, BadgesShowStockElsePriceElseLock) {
    struct Case {
        int stock;
        UnlockState state;
        bool count, price, lock;
    };
    // Stock wins over the lock: 3 in stock while locked still shows the count. With none in stock,
    // the lock hides the price, so exactly one badge is visible in each row.
    const Case cases[] = {
        {2, UnlockState::Normal, true, false, false},
        {0, UnlockState::Normal, false, true, false},
        {0, UnlockState::Lock, false, false, true},
        {3, UnlockState::Lock, true, false, false},
    };
    PowerupButtonGameplay& button = *screen->btnBullseyePowerup;
    for (const Case& c : cases) {
        Preferences::SetBullsEyeUnlockState(c.state);
        button.SetPowerupCount(c.stock);
        // Comes after both the state and the stock are set, so the badges are judged on the
        // complete case and not on a mix with the previous row.
        button.UpdateLockStatus();
        EXPECT_EQ(button.countObject->ActiveSelf(), c.count) << c.stock;
        EXPECT_EQ(button.coinsObject->ActiveSelf(), c.price) << c.stock;
        EXPECT_EQ(button.lockObject->ActiveSelf(), c.lock) << c.stock;
    }
    EXPECT_EQ(button.txtCoins->GetText(), "100");
}

TEST_F(PowerupButtonTest, PulseEndsAtRestAndAResetSettlesMidPulse) {
    PowerupButtonGameplay& hint = *screen->btnHint;
    hint.HighlightButton();
    // Half a second in, the scale is near its peak of 1.1; at 2.1 seconds in total the pulse is
    // over and the scale is back at 1.
    app.Advance(0.5);
    EXPECT_NEAR(hint.transform().LocalScale().x, 1.1f, 0.02f);
    app.Advance(1.6);
    EXPECT_FALSE(hint.IsHighlighting());
    EXPECT_NEAR(hint.transform().LocalScale().x, 1.0f, 0.001f);

    hint.HighlightButton();
    app.Advance(0.4);
    hint.ResetHighlight();
    // The highlighting flag must drop at once, while the scale gets another 1.1 seconds to settle
    // from wherever the reset caught it.
    EXPECT_FALSE(hint.IsHighlighting());
    app.Advance(1.1);
    EXPECT_NEAR(hint.transform().LocalScale().x, 1.0f, 0.001f);
}

} // namespace
} // namespace PTQ
