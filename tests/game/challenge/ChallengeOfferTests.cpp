/*
 * Checks the popup that offers a challenge: what it shows for an entry, how its explanation pages
 * turn, what its close button does and when a rewarded ad starts the power play. A test builds the
 * scene with a power play kind and whether the explanation was already seen, reaches the offer and
 * then taps parts of the popup. Results are read in three places that have to agree: the widgets,
 * the statistics kept in Preferences and the logged events. A first offer behaves differently from
 * later ones, so the explanation flag passed to BuildChallenge decides much of what follows.
 */
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengePowerplayRewardButton.h"
#include "game/challenge/ChallengeTriggerFTUE.h"
#include "game/challenge/ChallengeTriggerPopup.h"
#include "game/core/ChallengeDBData.h"
#include "game/core/Preferences.h"
#include "game/ui/PopupIDs.h"
#include "tests/game/challenge/ChallengePopupsFixture.h"

namespace PTQ {
namespace {

using Rewarded = platform::AdsBehaviour::Rewarded;

// Takes the rect's own minimum corner into design space, so that the edges of two rects with
// different local origins can be compared.
float DesignLeft(const engine::RectTransform& rect) {
    return rect.LocalToDesign(rect.GetRect().Min()).x;
}
float DesignRight(const engine::RectTransform& rect) {
    return rect.LocalToDesign(rect.GetRect().Max()).x;
}

struct OfferCase {
    std::string name;
    // False makes this a first offer, which opens the explanation and keeps the power play button
    // hidden whatever the entry says.
    bool explanationSeen;
    // The kind as the entry spells it: "none" offers nothing, and an unknown one such as "gems" is
    // shown and logged as "exp".
    std::string powerPlay;
    bool powerplayOffered;
    bool coinIcon;
    // The play button is 480 wide when alone and shrinks to 280 to make room for the power play
    // button beside it.
    float playWidth;
    // Reports the entry and not the screen: a first offer with "coins" logs an active power play
    // although its button is held back.
    std::string logged;
};

void PrintTo(const OfferCase& c, std::ostream* out) {
    *out << c.name;
}

struct OfferShowing : ChallengePopupsFixture, ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferShowing, ThePowerPlayAndThePlayButtonFollowTheEntryAndTheExplanation) {
    const OfferCase& c = GetParam();
    BuildChallenge(c.powerPlay, c.explanationSeen);
    ReachOffer();
    ChallengeTriggerPopup& offer = Offer();
    const ChallengePowerplayRewardButton& powerplay = *offer.btnPowerplay;

    EXPECT_EQ(powerplay.gameObject().ActiveSelf(), c.powerplayOffered);
    if (c.powerplayOffered) {
        EXPECT_EQ(powerplay.coinObject->ActiveSelf(), c.coinIcon);
        EXPECT_EQ(powerplay.expObject->ActiveSelf(), !c.coinIcon);
        // Side by side in the row, not over each other.
        EXPECT_LE(DesignRight(*offer.btnPlay), DesignLeft(powerplay.transform()));
    }
    EXPECT_FLOAT_EQ(offer.btnPlay->Size().x, c.playWidth);
    EXPECT_FLOAT_EQ(offer.btnPlay->Size().y, 170.0f);
    EXPECT_EQ(offer.ftueHandler->gameObject().ActiveSelf(), !c.explanationSeen);
    EXPECT_EQ(Events("challenge_popup_shown"), std::vector<std::string>{c.logged});
    EXPECT_EQ(Events("challenge_ftue_shown").size(), c.explanationSeen ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, OfferShowing,
    ::testing::Values(
        OfferCase{"NoPowerPlay", true, "none", false, false, 480.0f,
                  "challenge_popup_shown level_num=1 challenge_id=dash_01 powerplay_active=NO powerplay_type=none"},
        OfferCase{"Coins", true, "coins", true, true, 280.0f,
                  "challenge_popup_shown level_num=1 challenge_id=dash_01 powerplay_active=YES powerplay_type=coins"},
        OfferCase{"Experience", true, "exp", true, false, 280.0f,
                  "challenge_popup_shown level_num=1 challenge_id=dash_01 powerplay_active=YES powerplay_type=exp"},
        OfferCase{"AnOddKindIsExperience", true, "gems", true, false, 280.0f,
                  "challenge_popup_shown level_num=1 challenge_id=dash_01 powerplay_active=YES powerplay_type=exp"},
        OfferCase{"FirstOfferExplainsAndHoldsThePowerPlayBack", false, "coins", false, false, 480.0f,
                  "challenge_popup_shown level_num=1 challenge_id=dash_01 powerplay_active=YES powerplay_type=coins"}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST_F(ChallengePopupsFixture, PlayTurnsThePagesAndStartsTheChallengeCountedOnce) {
    BuildChallenge("coins", false);
    ReachOffer();
    ChallengeTriggerPopup& offer = Offer();
    ChallengeTriggerFTUE& pages = *offer.ftueHandler;
    EXPECT_EQ(pages.txtMsg->GetText(), "A challenge! It's a bonus level against the clock.");

    engine::GameObject& firstOverlay = Part(offer, "Panel/Explanation/FirstOverlay");
    // The same overlay takes both taps, from page one to two and from two to three; on the last
    // page it is switched off.
    TapWhenReady(firstOverlay);
    EXPECT_EQ(pages.txtMsg->GetText(), "Every coin you find before time runs out is yours to keep.");
    TapWhenReady(firstOverlay);
    EXPECT_EQ(pages.txtMsg->GetText(), "Ready? Tap Play to start!");
    EXPECT_TRUE(pages.handRect->gameObject().ActiveInHierarchy()) << "the last page points at play";
    EXPECT_FALSE(firstOverlay.ActiveSelf());
    // With the hand up, a tap on the dim over the clock turns nothing.
    Tap(Part(offer, "Panel/Clock"));
    // Still three, so the tap on the dim neither turned a page nor started over.
    EXPECT_EQ(pages.PagesShown(), 3);

    PlayOffer();
    EXPECT_FALSE(PopupOpen(PopupIDs::challengeTriggerPopup));
    // The entry has a power play, but the plain play button starts without it, so only the
    // challenge count rises.
    EXPECT_FALSE(controller->IsPowerplayModeSelected());
    EXPECT_FALSE(pages.gameObject().ActiveSelf()) << "the pages are put back for the next offer";
    EXPECT_EQ(Preferences::GetChallengeDBData().challengesPlayed, 1);
    EXPECT_EQ(Preferences::GetChallengeDBData().powerplayPlayed, 0);
    EXPECT_EQ(Events("challenge_play_clicked"),
              std::vector<std::string>{
                  "challenge_play_clicked level_num=1 challenge_id=dash_01 powerplay_active=YES powerplay_type=coins"});
    // Two page turns, the tap on the dim and the reset that play makes.
    EXPECT_EQ(Events("challenge_ftue_skip_clicked").size(), 4u);
    EXPECT_EQ(Events("challenge_ftue_skip_clicked").back(), "challenge_ftue_skip_clicked challenge_id=dash_01 level_num=1");
    ASSERT_FALSE(Events("app_promo").empty());
    EXPECT_EQ(Events("app_promo").back(), "app_promo off") << "the level end's promotions go with the offer";
}

TEST_F(ChallengePopupsFixture, TheFirstCloseEverOnlyPointsOutThatTheOfferGoes) {
    BuildChallenge("coins", false);
    ReachOffer();
    ChallengeTriggerPopup& offer = Offer();
    engine::GameObject& close = Part(offer, "Panel/Close");

    TapWhenReady(close);
    EXPECT_TRUE(PopupOpen(PopupIDs::challengeTriggerPopup)) << "the close above the pages only shows the hint";
    // Gives the hint time to grow to its full scale, which is checked below.
    Run(0.6);
    EXPECT_TRUE(offer.closeFTUE->ActiveSelf());
    EXPECT_FLOAT_EQ(offer.closeFTUE->transform().LocalScale().x, 1.0f);
    // This stored flag is what lets the next tap close the offer and keeps the hint away from
    // later offers.
    EXPECT_TRUE(Preferences::HasChallengeCloseFTUEShown());

    TapWhenReady(close);
    EXPECT_FALSE(PopupOpen(PopupIDs::challengeTriggerPopup));
    EXPECT_EQ(Events("challenge_play_clicked").size(), 2u) << "a close logs as play does";
    EXPECT_FALSE(GameConstants::isChallengeModeActive);
    // Only a started challenge is counted, so turning the offer down leaves the statistics at
    // zero.
    EXPECT_EQ(Preferences::GetChallengeDBData().challengesPlayed, 0);

    // A later offer opens without the hint, on the first page again, and goes at the first close.
    Run(1.0);
    // Opened directly, without finishing another level, as only the popup's own state matters
    // here.
    popups->Show(PopupIDs::challengeTriggerPopup);
    Run(0.6);
    EXPECT_FALSE(offer.closeFTUE->ActiveSelf());
    EXPECT_EQ(offer.ftueHandler->PagesShown(), 1);
    TapWhenReady(close);
    EXPECT_FALSE(PopupOpen(PopupIDs::challengeTriggerPopup));
}

struct PowerplayCase {
    std::string name;
    Rewarded ad;
    // The whole outcome hangs on this: the popup closing, the challenge running, the power play
    // mode, both counts and the click event.
    bool started;
};

void PrintTo(const PowerplayCase& c, std::ostream* out) {
    *out << c.name;
}

struct PowerplayAd : ChallengePopupsFixture, ::testing::WithParamInterface<PowerplayCase> {};

TEST_P(PowerplayAd, OnlyAPaidAdStartsThePowerPlayAndCountsIt) {
    const PowerplayCase& c = GetParam();
    // The ad's outcome has to be in place before the tap that asks for one.
    UseAds(c.ad);
    // The explanation counts as seen, because a first offer would hide the very button this test
    // taps.
    BuildChallenge("exp", true);
    ReachOffer();
    TapWhenReady(Offer().btnPowerplay->gameObject());
    // With no ad to show, none ever ends, so waiting for an end would fail the test; the fetching
    // popup is the sign to look for.
    if (c.ad == Rewarded::Fail) {
        EXPECT_TRUE(PopupOpen(PopupIDs::rewardAdFetching)) << "no ad yet: the wait for one";
    } else {
        ASSERT_TRUE(ads->WaitForAdEnd());
    }
    Run(0.6);

    // An unpaid ad leaves the offer open, so the player can still try again or play without the
    // power play.
    EXPECT_EQ(PopupOpen(PopupIDs::challengeTriggerPopup), !c.started);
    EXPECT_EQ(InChallenge(), c.started);
    EXPECT_EQ(controller->IsPowerplayModeSelected(), c.started);
    const ChallengeDBData statistics = Preferences::GetChallengeDBData();
    // A paid power play counts twice, once as a challenge played and once as a power play, while
    // an unpaid one counts as neither.
    EXPECT_EQ(statistics.challengesPlayed, c.started ? 1 : 0);
    EXPECT_EQ(statistics.powerplayPlayed, c.started ? 1 : 0);
    // Logged on payment and not on the tap: the three unpaid cases tap the same button and must
    // leave no such event.
    EXPECT_EQ(Events("challenge_powerplay_clicked"),
              c.started ? std::vector<std::string>{"challenge_powerplay_clicked level_num=1 challenge_id=dash_01 powerplay_type=exp"}
                        : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ends, PowerplayAd,
                         ::testing::Values(PowerplayCase{"Paid", Rewarded::Grant, true},
                                           PowerplayCase{"Failed", Rewarded::DisplayFail, false},
                                           PowerplayCase{"ClosedEarly", Rewarded::Close, false},
                                           PowerplayCase{"NoAdToShow", Rewarded::Fail, false}),
                         [](const ::testing::TestParamInfo<PowerplayCase>& info) { return info.param.name; });

} // namespace
} // namespace PTQ
