/*
 * Plays ads on screen over a running game page and checks what the player sees, what the ad's
 * listener hears and how long the game is held back. Each round creates an ad unit, attaches a
 * journal, loads, shows, and closes the page by its button. The waits depend on that order: 1.1
 * seconds let the load finish, and the page opens 0.5 seconds after the show call. The rounds of a
 * test share one client, so a round has to end with its ad closed before the next can show.
 */
#include "platform/ads/AdPage.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIService.h"
#include "platform/ads/LocalAdClient.h"
#include "tests/platform/GamePageFixture.h"
#include "tests/platform/ads/AdJournal.h"

namespace platform {
namespace {

using Heard = std::vector<std::string>;

// The window's ad page over a game page with a button of its own.
class AdPageTest : public GamePageFixture {
protected:
    // With this presentation the ad stays up as a page until its button is tapped. Behaviour() can
    // be called here because it is static and needs no finished fixture.
    AdPageTest() : client(Behaviour(), LocalAdClient::Presentation::Page) {}

    static AdsBehaviour Behaviour() {
        AdsBehaviour behaviour;
        behaviour.latencySeconds = 0.5;
        return behaviour;
    }
    // Looks the page up anew at each call, since the object goes when the ad closes; null means
    // that no ad is on screen.
    static AdPage* Page() { return engine::GameObject::FindObjectOfType<AdPage>(); }
    void TapTheMiddle() {
        engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen({540.0f, 960.0f}));
        app.RunFrames(2);
    }

    LocalAdClient client;
};

TEST_F(AdPageTest, ARewardedAdEarnsItsRewardAtTheEndOfItsCountdownAndClosesWhenThePlayerSaysSo) {
    for (const double watched : {2.0, AdPage::kRewardSeconds + 0.5}) {
        SCOPED_TRACE(watched);
        AdJournal heard;
        std::unique_ptr<AdObject> ad = client.CreateAd(AdObject::Format::Rewarded, "rewardedunit0001");
        heard.Listen(*ad);
        ad->LoadAd();
        app.Advance(1.1);
        // Drops "loaded", so the comparisons below start with the display of the ad.
        heard.heard.clear();
        ad->ShowAd("level_endscreen_multiplier_btn");
        app.Advance(0.4);
        EXPECT_EQ(Page(), nullptr) << "the ad opens after the latency";
        app.Advance(0.2);
        ASSERT_NE(Page(), nullptr);
        EXPECT_TRUE(app.Paused()) << "the game is behind the ad";
        TapTheMiddle();
        EXPECT_EQ(gameTaps, 0) << "the page takes every touch";

        // The page has already been open for about 0.1 seconds and two frames, so the extra half
        // second passes the limit with room to spare, while 2.0 seconds leave the countdown
        // running.
        app.Advance(watched);
        const bool earned = watched > AdPage::kRewardSeconds;
        EXPECT_EQ(Page()->RewardEarned(), earned);
        EXPECT_EQ(Page()->txtReward->GetText(), earned ? "Reward earned" : "Reward in 3");
        EXPECT_EQ(heard.heard, earned ? (Heard{"displayed level_endscreen_multiplier_btn", "rewarded"})
                                      : Heard{"displayed level_endscreen_multiplier_btn"})
            << "the ad stays until it is closed";
        Tap(Page()->btnClose->gameObject());
        EXPECT_EQ(heard.heard.back(), "closed");
        EXPECT_FALSE(app.Paused());
        EXPECT_EQ(Page(), nullptr);
        EXPECT_FALSE(client.AdUnderway());
    }
    // The count is still 0 after both rounds, so exactly 1 here also shows that the taps made over
    // the ads were dropped and not kept for later.
    TapTheMiddle();
    EXPECT_EQ(gameTaps, 1) << "the game takes touches again";
}

TEST_F(AdPageTest, AnInterstitialSaysWhetherItIsPersonalisedAndClosesEvenForAListenerThatHasGone) {
    for (const bool personalised : {true, false}) {
        SCOPED_TRACE(personalised);
        // The second round withdraws the consent on the same client, so the label has to follow
        // the latest answer.
        client.SetConsent(personalised);
        AdJournal heard;
        std::unique_ptr<AdObject> ad = client.CreateAd(AdObject::Format::Interstitial, "interstitial0001");
        heard.Listen(*ad);
        ad->LoadAd();
        app.Advance(1.1);
        ad->ShowAd("gameplay_finished");
        app.Advance(0.6);
        ASSERT_NE(Page(), nullptr);
        EXPECT_EQ(Page()->txtReward, nullptr) << "no countdown on an interstitial";
        const engine::Text* label = Page()->gameObject().FindChild("Creative")->FindChild("Personalised")->GetComponent<engine::Text>();
        EXPECT_EQ(label->GetText(), personalised ? "Personalised ad" : "Non-personalised ad");
        // The listener leaves while the page is open. Closing must still lift the pause, or the
        // game would stay frozen.
        heard.Forget();
        Tap(Page()->btnClose->gameObject());
        EXPECT_EQ(heard.heard, (Heard{"loaded", "displayed gameplay_finished"})) << "no close heard";
        EXPECT_FALSE(app.Paused());
        EXPECT_EQ(Page(), nullptr);
    }
}

} // namespace
} // namespace platform
