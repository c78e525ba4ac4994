/*
 * Tests the offer to go on after a challenge's time runs out: its texts, the paid continue, the
 * ways an ad can fail, and its title in several languages. Most tests play a challenge until the
 * clock is empty, answer the offer and then read the log of events and state changes to see
 * whether play resumed or the end page came. Order in that log matters, since the clock must be
 * held before the ad and released only after it pays. The title test skips the play and shows the
 * popup directly.
 */
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeContinuePopup.h"
#include "game/challenge/ChallengeContinueRewardButton.h"
#include "game/core/LevelData.h"
#include "game/monetization/RewardAdFetchingPopup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/ScreenIDs.h"
#include "tests/game/challenge/ChallengePopupsFixture.h"

namespace PTQ {
namespace {

using Rewarded = platform::AdsBehaviour::Rewarded;
using Tormelin::Localization::LanguageType;

struct ContinueFixture : ChallengePopupsFixture {
    int words = 0;

    void StartAndRunOut() {
        BuildChallenge("none", true);
        ReachOffer();
        PlayOffer();
        // Counted while the challenge level is still the active one, before the clock runs out.
        words = static_cast<int>(controller->CurrentActiveLevel()->Level()->Words().size());
        RunOutOfTime();
    }
    bool Heard(const std::string& event) const {
        // Matches the whole text, parameters included, so an event must be spelled as it is
        // logged.
        return std::find(heard.events.begin(), heard.events.end(), event) != heard.events.end();
    }
    // Where the event was heard, or past the end.
    std::size_t Position(const std::string& event) const {
        // An event that was not heard gives the size of the list, so callers compare with that
        // size to prove it was there.
        return static_cast<std::size_t>(std::find(heard.events.begin(), heard.events.end(), event) - heard.events.begin());
    }
};

TEST_F(ContinueFixture, TheOfferCountsTheWordsLeftAndTheSecondsOnOffer) {
    StartAndRunOut();
    ChallengeContinuePopup& offer = ContinueOffer();
    // Guarantees that at least one word is left to report. The offer should show one fewer than
    // the level's total: with 5 words it reads "Words left: 4".
    ASSERT_GT(words, 1);
    EXPECT_EQ(offer.txtMessage->GetText(), "Words left: " + std::to_string(words - 1) + ". Watch a video for more time!");
    EXPECT_EQ(offer.txtExtraTime->GetText(), "+30s");
    EXPECT_EQ(Events("challenge_timeup_shown"), std::vector<std::string>{"challenge_timeup_shown challenge_id=dash_01"});
    // The needle keeps stepping a quarter turn clockwise, a step every 0.75 s.
    const float before = offer.timerHand->Rotation();
    // Two steps of 0.75 s, a quarter turn each, make the 180 degrees expected below.
    Run(1.5);
    EXPECT_NEAR(offer.timerHand->Rotation(), before - 180.0f, 0.5f);
}

TEST_F(ContinueFixture, APaidContinueResumesTheClockOnceAndTheNextTimeUpEndsTheAttempt) {
    StartAndRunOut();
    TapWhenReady(ContinueOffer().challengeContinue->gameObject());
    // Checked while the ad is still running, before the wait for its end.
    EXPECT_TRUE(GameConstants::ChallengeRewardedVideoStarted) << "the return from the ad counts nobody in";
    ASSERT_TRUE(ads->WaitForAdEnd());
    Run(0.25);

    EXPECT_FALSE(PopupOpen(PopupIDs::challengeContinuePopup));
    EXPECT_EQ(std::count(moves.states.begin(), moves.states.end(), ChallengeState::Resumed), 1);
    EXPECT_TRUE(Shown(ScreenIDs::challengeCompleteScreenID).empty()) << "closed as not cancelled: play goes on";
    EXPECT_TRUE(InChallenge());
    const std::size_t paused = Position("pause_timer");
    const std::size_t paid = Position("challenge_timeup_yes_clicked challenge_id=dash_01");
    // Together the two comparisons also prove that both events were heard, as a missing one would
    // sit at the end of the list.
    EXPECT_LT(paused, paid);
    EXPECT_LT(paid, heard.events.size());
    // The search starts at the paid click, so a resume from earlier in the challenge does not
    // count.
    EXPECT_TRUE(std::find(heard.events.begin() + static_cast<std::ptrdiff_t>(paid), heard.events.end(), "resume_timer") !=
                heard.events.end());

    // The one continue is spent.
    GameEvents::ChangeChallengeState(ChallengeState::TimeUp);
    ASSERT_TRUE(app.RunUntil([this] { return !Shown(ScreenIDs::challengeCompleteScreenID).empty(); }, 10.0));
    EXPECT_FALSE(PopupOpen(PopupIDs::challengeContinuePopup));
}

// Runs the same story for both failures: no ad available, and an ad that does not display.
struct UnpaidContinueTest : ContinueFixture, ::testing::WithParamInterface<Rewarded> {};

// No ad to show opens the wait for one, given up here; an ad that cannot show fails at once.
// Either way the clock stays held under the offer, which stays up until answered.
TEST_P(UnpaidContinueTest, AFailedAdLeavesTheOfferUpAndNoEndsTheAttempt) {
    // Chosen before the challenge starts, so the whole attempt runs with the failing ads.
    UseAds(GetParam());
    StartAndRunOut();
    // Drops what was heard up to the offer, so the single pause_timer expected below is the one
    // that follows the tap.
    heard.events.clear();
    TapWhenReady(ContinueOffer().challengeContinue->gameObject());
    // Only this case opens the waiting popup, which has to be dismissed before the offer can be
    // answered. In the other an ad does start, so its end is awaited instead.
    if (GetParam() == Rewarded::Fail) {
        ASSERT_TRUE(PopupOpen(PopupIDs::rewardAdFetching));
        EXPECT_FALSE(GameConstants::ChallengeRewardedVideoStarted) << "no ad is under way";
        // The second button gives up the wait; the 0.6 s after it let the popup finish closing.
        TapWhenReady(AdWait().btnTwo->gameObject());
        Run(0.6);
        EXPECT_FALSE(PopupOpen(PopupIDs::rewardAdFetching));
    } else {
        ASSERT_TRUE(ads->WaitForAdEnd());
        Run(0.6);
    }
    EXPECT_TRUE(PopupOpen(PopupIDs::challengeContinuePopup));
    EXPECT_EQ(std::count(moves.states.begin(), moves.states.end(), ChallengeState::Resumed), 0);
    EXPECT_EQ(heard.Starting("pause_timer").size(), 1u);
    EXPECT_TRUE(heard.Starting("resume_timer").empty()) << "held while the offer is up";

    TapWhenReady(Part(ContinueOffer(), "Panel/btn_no"));
    EXPECT_FALSE(PopupOpen(PopupIDs::challengeContinuePopup));
    EXPECT_EQ(Events("challenge_timeup_no_clicked"), std::vector<std::string>{"challenge_timeup_no_clicked challenge_id=dash_01"});
    ASSERT_TRUE(app.RunUntil([this] { return !Shown(ScreenIDs::challengeCompleteScreenID).empty(); }, 5.0))
        << "closed as cancelled: the end page follows";
}

INSTANTIATE_TEST_SUITE_P(Ads, UnpaidContinueTest, ::testing::Values(Rewarded::Fail, Rewarded::DisplayFail),
                         [](const auto& info) { return info.param == Rewarded::Fail ? "NoAdToShow" : "FailsToShow"; });

TEST_F(ChallengePopupsFixture, TheTitleIsDrawnInEnglishAndTextElsewhere) {
    struct Case {
        LanguageType language;
        bool drawn;
        std::string text;
    };
    // The English entry has no text because its title is a picture; the text is compared only
    // where it is shown.
    const std::vector<Case> cases{
        {LanguageType::Russian, false, "Время вышло!"},
        {LanguageType::English, true, ""},
        {LanguageType::Portuguese, false, "Acabou o tempo!"},
    };
    BuildChallenge("none", true);
    // Taken once and used for every language, as each round shows and hides this same popup.
    ChallengeContinuePopup& offer = ContinueOffer();
    for (const Case& c : cases) {
        // Changed before the show, so each round checks the title picked for the new language.
        tables->ChangeLanguage(c.language);
        popups->Show(PopupIDs::challengeContinuePopup, RecordData(2));
        Run(0.6);
        EXPECT_EQ(offer.imageTitle2Obj->ActiveSelf(), c.drawn) << static_cast<int>(c.language);
        EXPECT_EQ(offer.txtTitle2Obj->gameObject().ActiveSelf(), !c.drawn) << static_cast<int>(c.language);
        if (!c.drawn) {
            EXPECT_EQ(offer.txtTitle2Obj->GetText(), c.text);
        }
        // Hidden and given time to close, so the next language starts from a fresh show.
        offer.Hide(true);
        Run(0.6);
    }
}

} // namespace
} // namespace PTQ
