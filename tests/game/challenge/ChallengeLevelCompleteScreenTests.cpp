/*
 * Plays challenges to their end and checks the page that follows: its title, coins, offers,
 * sounds, logged events and the ways off it. A test builds the scene, then either plays through
 * StartChallenge, Spell and TimeUp or opens the page directly with ShowPayload. The collected
 * coins are paid by the controller before the page opens, and the page itself adds only what a
 * rewarded ad earns on top. Challenge mode and the used retry are static flags in GameConstants
 * that outlive the page, so the tests follow them until a regular level or the main screen is
 * reached. The outcome of an ad is set with UseAds before the tap that asks for it.
 */
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeEndscreenRewardButton.h"
#include "game/challenge/ChallengeEndscreenTitleUI.h"
#include "game/challenge/ChallengeRetryRewardButton.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/menus/ButtonWithTag.h"
#include "game/ui/HudKeys.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/ScreenIDs.h"
#include "tests/game/challenge/ChallengeEndFixture.h"

namespace PTQ {
namespace {

using Rewarded = platform::AdsBehaviour::Rewarded;
using ChallengeEndTest = ChallengeEndFixture;

// How a case leaves the board: by its last word, or by the clock running out.
enum class End { Completed, TimeUp };

TEST_F(ChallengeEndTest, EachEndOfAnAttemptShowsItsTitleCoinsAndOffer) {
    // The cases run one after another in the same scene, so the balance carries over and is
    // compared with its value at the start of the case. The status depends on words and coins
    // together: all words found is "completed", coins with words left is "partial", and no coins
    // is "FAILED" even though "now" was found.
    const struct {
        const char* name;
        std::vector<const char*> words;
        End end;
        bool retryUsed;
        // Expected.
        const char* clip;
        const char* status;
        int coins;
        bool retry;
        bool multiplier;
    } cases[] = {
        {"every word", {"now", "down"}, End::Completed, false, "TitleWon", "completed", 4, false, true},
        {"coins and words left", {"down"}, End::TimeUp, false, "TitleComplete", "partial", 4, false, true},
        {"no coins", {"now"}, End::TimeUp, false, "TitleLost", "FAILED", 0, true, false},
        {"no coins, retry used", {"now"}, End::TimeUp, true, "TitleLost", "FAILED", 0, false, false},
    };
    BuildChallengeEnd();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartChallenge());
        // Has to follow StartChallenge, which goes through regular level 2 first; a regular level
        // starting clears this flag.
        GameConstants::hasChallengeRetryUsed = c.retryUsed;
        const int before = controller->Coins();
        // Drops the events of the start, so the exact list below holds only what this ending logs.
        heard.events.clear();
        ASSERT_NO_FATAL_FAILURE(Spell(c.words));
        if (c.end == End::TimeUp) {
            ASSERT_NO_FATAL_FAILURE(TimeUp());
        } else {
            ASSERT_TRUE(app.RunUntil([this] { return PageUp(); }, 15.0)) << "the end page opens";
        }
        EXPECT_EQ(heard.Starting("end_screen_shown"),
                  std::vector<std::string>{std::string("end_screen_shown internet_status=online challenge_id=ch_2 "
                                                       "game_type=challenge challenge_status=") + c.status});
        // The continue button may become tappable before the sequence has ended, so both are
        // awaited before the final look is checked.
        ASSERT_TRUE(app.RunUntil([&] { return Tappable(page->btnContinue->gameObject()); }, 25.0)) << "the way on";
        ASSERT_TRUE(WaitForSequence());

        EXPECT_EQ(TitleClip(), c.clip);
        const bool lost = c.coins == 0;
        // Both lists are up only with the won clip. A partial end hides them too, though it has
        // coins and confetti.
        for (const engine::GameObject* star : page->titleUI->lostObjects) {
            EXPECT_EQ(star->ActiveSelf(), std::string(c.clip) == "TitleWon");
        }
        for (const engine::GameObject* part : page->titleUI->wonObjects) {
            EXPECT_EQ(part->ActiveSelf(), std::string(c.clip) == "TitleWon");
        }
        // The confetti and the panels go by the coins, not by the title: "down" alone pays 4 and
        // gets confetti under "TitleComplete".
        EXPECT_EQ(page->confettiParent->ActiveSelf(), !lost);
        EXPECT_EQ(page->coinsPanel->ActiveSelf(), !lost);
        EXPECT_EQ(page->noWordsFormedPanel->ActiveSelf(), lost);
        EXPECT_FLOAT_EQ(page->coinsCG->Alpha(), 1.0f);
        EXPECT_EQ(page->txtCoins->GetText(), std::to_string(c.coins));
        EXPECT_EQ(Tappable(page->btnRetry->gameObject()), c.retry);
        EXPECT_EQ(Tappable(page->btnDoubleReward->gameObject()), c.multiplier);
        EXPECT_EQ(page->btnDoubleReward->txtRewardMultiplier->GetText(), "2x");
        // For "down" the balance rises by exactly 4; a page that paid as well would make it 8.
        EXPECT_EQ(controller->Coins(), before + c.coins) << "the controller paid; the page pays nothing itself";
        EXPECT_EQ(HudBalance(), controller->Coins());
        EXPECT_TRUE(bar->IsButtonActive(HudKeys::kBack));
        EXPECT_TRUE(GameConstants::isChallengeModeActive) << "on while the page is up";

        Tap(page->btnContinue->gameObject());
        ASSERT_TRUE(app.RunUntil([this] { return Playing() == 3; }, 10.0)) << "the level after the one that offered it";
        EXPECT_FALSE(GameConstants::isChallengeModeActive);
        EXPECT_EQ(heard.Starting("end_screen_continue_clicked"),
                  std::vector<std::string>{"end_screen_continue_clicked challenge_id=ch_2 game_type=challenge"});
        Run(1.0);
    }
}

struct MultiplierRow {
    int multiplier;
    // Expected.
    const char* caption;
    const char* event;
};

// GoogleTest finds this by argument type and prints the row with it when a case fails, instead of
// dumping its bytes.
void PrintTo(const MultiplierRow& row, std::ostream* out) { *out << row.multiplier << "x"; }

struct ChallengeMultiplierTest : ChallengeEndFixture, ::testing::WithParamInterface<MultiplierRow> {};

// Ten coins collected from a balance of 100, which the controller has paid before the page opens.
TEST_P(ChallengeMultiplierTest, TheAdPaysTheRestOfTheMultipliedCoinsOnce) {
    const MultiplierRow& row = GetParam();
    BuildChallengeEnd({{"rewardMultiplier", row.multiplier}});
    ASSERT_NO_FATAL_FAILURE(StartChallenge());
    // ShowPayload opens the page without paying, so the ten coins are put into the balance by
    // hand, while the payload is given the 100 from before them.
    controller->SetCoins(kBalance + 10);
    ShowPayload({kBalance, 10, 50, 0, false, "none", 0});
    ASSERT_TRUE(app.RunUntil([this] { return Tappable(page->btnDoubleReward->gameObject()); }, 25.0));
    EXPECT_EQ(page->btnDoubleReward->txtRewardMultiplier->GetText(), std::to_string(row.multiplier) + "x");
    EXPECT_EQ(HudBalance(), kBalance + 10);

    UseAds(Rewarded::Grant);
    heard.events.clear();
    Tap(page->btnDoubleReward->gameObject());
    // The button hides itself once the reward is granted, which marks the moment the payment can
    // be checked.
    ASSERT_TRUE(app.RunUntil([this] { return !page->btnDoubleReward->gameObject().ActiveSelf(); }, 5.0));
    // The multiplied total includes the ten already paid: 2x gives 20, so the ad adds 10 and the
    // balance ends at 120; 3x gives 30, adds 20 and ends at 130. The statistics store only the
    // added part.
    const int paid = row.multiplier * 10;
    EXPECT_EQ(page->txtCoins->GetText(), std::to_string(paid));
    EXPECT_EQ(page->txtCoinsLabel->GetText(), row.caption);
    EXPECT_EQ(controller->Coins(), kBalance + paid);
    EXPECT_EQ(Preferences::GetChallengeDBData().multiplierCoins, paid - 10);
    EXPECT_EQ(heard.Starting("reward_"),
              (std::vector<std::string>{
                  "reward_ad_clicked level_num=0 coming_from=challenge_endscreen_reward_btn ad_status=loaded",
                  std::string(row.event) + " challenge_id=ch_2 game_type=challenge",
                  "reward_ad_success coming_from=challenge_endscreen_reward_btn level_num=3"}));
    // The HUD counter lags behind the controller while coins fly, so it is read only after the
    // last has landed and half a second more has passed.
    ASSERT_TRUE(app.RunUntil([] { return CoinController::Instance()->FlyingCoins() == 0; }, 5.0));
    Run(0.5);
    EXPECT_EQ(HudBalance(), kBalance + paid) << "the counter settles on the new balance";
    EXPECT_TRUE(bar->IsButtonActive(HudKeys::kBack));

    // The button is hidden by now and can't be tapped, so the grant is repeated directly; the
    // balance must not move.
    page->btnDoubleReward->OnRewardGranted();
    EXPECT_EQ(controller->Coins(), kBalance + paid) << "taken once";
}

INSTANTIATE_TEST_SUITE_P(Rewards, ChallengeMultiplierTest,
                         ::testing::Values(MultiplierRow{2, "Double reward!", "reward_2x_selected"},
                                           MultiplierRow{3, "Triple reward!", "reward_3x_selected"}));

struct OfferRow {
    bool button;
    int multiplier;
};

void PrintTo(const OfferRow& row, std::ostream* out) { *out << row.button << " " << row.multiplier; }

struct ChallengeMultiplierOfferTest : ChallengeEndFixture, ::testing::WithParamInterface<OfferRow> {};

TEST_P(ChallengeMultiplierOfferTest, IsNotMadeWhenSwitchedOffOrBelowTwo) {
    BuildChallengeEnd({{"multiplierButton", GetParam().button}, {"rewardMultiplier", GetParam().multiplier}});
    // Ten coins would normally bring the multiplier offer, so only the remote values can be
    // holding it back.
    ShowPayload({kBalance, 10, 50, 0, false, "none", 0});
    // Waiting for the whole sequence proves that the button stays hidden and isn't merely late.
    ASSERT_TRUE(WaitForSequence(25.0));
    EXPECT_TRUE(Tappable(page->btnContinue->gameObject()));
    EXPECT_FALSE(page->IsMultiplierOffered());
    EXPECT_FALSE(page->btnDoubleReward->gameObject().ActiveSelf());
}

// The first row turns off only the switch. The second leaves it on with a multiplier of 1, which
// would add nothing: 1 * 10 - 10 = 0.
INSTANTIATE_TEST_SUITE_P(Remote, ChallengeMultiplierOfferTest, ::testing::Values(OfferRow{false, 2}, OfferRow{true, 1}));

// A lost attempt, the retry paid: the same challenge again on an empty board, offered no retry
// when lost again; continue from there ends challenge mode on the regular level after level 2.
TEST_F(ChallengeEndTest, APaidRetryStartsTheSameChallengeAfreshOnce) {
    BuildChallengeEnd();
    ASSERT_NO_FATAL_FAILURE(StartChallenge());
    // "now" pays nothing, so the attempt is lost and a retry offered, yet it leaves a found word
    // that the fresh board must no longer have.
    ASSERT_NO_FATAL_FAILURE(Spell({"now"}));
    ASSERT_NO_FATAL_FAILURE(TimeUp());
    ASSERT_TRUE(app.RunUntil([this] { return Tappable(page->btnRetry->gameObject()); }, 25.0));

    UseAds(Rewarded::Grant);
    heard.events.clear();
    Tap(page->btnRetry->gameObject());
    ASSERT_TRUE(app.RunUntil([this] { return screens->IsScreenActive(ScreenIDs::gameScreenID); }, 10.0));
    EXPECT_TRUE(GameConstants::isChallengeModeActive) << "the retry keeps challenge mode through the hide";
    EXPECT_TRUE(GameConstants::hasChallengeRetryUsed);
    EXPECT_EQ(heard.Starting("challenge_retry_clicked"), std::vector<std::string>{"challenge_retry_clicked challenge_id=ch_2"});
    EXPECT_EQ(controller->CurrentActiveLevel()->Level()->Id(), "en_c000");
    EXPECT_TRUE(controller->CurrentActiveLevel()->Progress()->foundWords.empty()) << "an empty board";
    EXPECT_EQ(GameConstants::challengeLevelCoins, 0);

    // Nothing is spelled this time, so the attempt is lost again and only the used retry can keep
    // the button away.
    ASSERT_NO_FATAL_FAILURE(TimeUp());
    ASSERT_TRUE(app.RunUntil([this] { return Tappable(page->btnContinue->gameObject()); }, 25.0));
    EXPECT_FALSE(page->btnRetry->gameObject().ActiveSelf()) << "one retry until a regular level starts";
    Tap(page->btnContinue->gameObject());
    ASSERT_TRUE(app.RunUntil([this] { return Playing() == 3; }, 10.0));
    EXPECT_FALSE(GameConstants::isChallengeModeActive);
    EXPECT_FALSE(GameConstants::hasChallengeRetryUsed) << "the regular level gives the retry back";
}

// The ways a tapped retry can end unpaid: no connection, an ad that fails to display, and an ad
// closed before its reward.
enum class UnpaidRetry { Offline, Failed, Closed };

struct UnpaidRetryTest : ChallengeEndFixture, ::testing::WithParamInterface<UnpaidRetry> {};

// A retry that never paid leaves nothing behind: the next way off ends challenge mode and lets
// the screen sleep again.
TEST_P(UnpaidRetryTest, LetsTheNextWayOffEndChallengeMode) {
    const UnpaidRetry attempt = GetParam();
    BuildChallengeEnd();
    ASSERT_NO_FATAL_FAILURE(StartChallenge());
    // As the challenge clock keeps it.
    engine::Device::SetSleepTimeout(engine::Device::neverSleep);
    // No word is spelled, so there are no coins and the page offers the retry.
    ASSERT_NO_FATAL_FAILURE(TimeUp());
    ASSERT_TRUE(app.RunUntil([this] { return Tappable(page->btnRetry->gameObject()); }, 25.0));
    EXPECT_EQ(SleepTimeout(), engine::Device::neverSleep);
    if (attempt == UnpaidRetry::Offline) {
        GameConstants::IsInternetConnected = false;
        // The ad would pay if it ran, so the missing connection alone stops the retry.
        UseAds(Rewarded::Grant);
    } else {
        UseAds(attempt == UnpaidRetry::Failed ? Rewarded::DisplayFail : Rewarded::Close);
    }
    Tap(page->btnRetry->gameObject());
    // Offline no ad starts, so there is no ad end to wait for and a fixed time is run instead.
    if (attempt == UnpaidRetry::Offline) {
        Run(2.0);
    } else {
        ASSERT_TRUE(ads->WaitForAdEnd());
        app.RunFrames(2);
    }
    EXPECT_TRUE(PageUp());
    // Offline the choice stays set behind the popup, which makes it the harder case: leaving must
    // end challenge mode even with a retry still selected.
    EXPECT_EQ(page->IsRetrySelected(), attempt == UnpaidRetry::Offline) << "an ad that ends unpaid clears the choice";
    EXPECT_FALSE(GameConstants::hasChallengeRetryUsed);
    EXPECT_TRUE(GameConstants::isChallengeModeActive);
    if (attempt == UnpaidRetry::Offline) {
        EXPECT_TRUE(popups->IsAnyPopupActive()) << "the no-internet popup";
        // The popup is closed first, so that the back key acts on the page and not on the popup.
        popups->CloseActivePopup(true);
        Run(1.0);
        GameConstants::IsInternetConnected = true;
        // This case leaves by the back key to the main screen, the other two by continue to level
        // 3, so both ways off are covered.
        PressBackKey();
        ASSERT_TRUE(app.RunUntil([this] { return screens->IsScreenActive(ScreenIDs::mainScreenID); }, 5.0));
    } else {
        Tap(page->btnContinue->gameObject());
        ASSERT_TRUE(app.RunUntil([this] { return Playing() == 3; }, 10.0));
    }
    EXPECT_FALSE(GameConstants::isChallengeModeActive);
    EXPECT_EQ(SleepTimeout(), engine::Device::systemSleep) << "the screen may sleep again";
}

INSTANTIATE_TEST_SUITE_P(Ads, UnpaidRetryTest,
                         ::testing::Values(UnpaidRetry::Offline, UnpaidRetry::Failed, UnpaidRetry::Closed),
                         [](const auto& info) {
                             // Names the cases in the test output, where GoogleTest would
                             // otherwise number them.
                             return info.param == UnpaidRetry::Offline  ? "Offline"
                                    : info.param == UnpaidRetry::Failed ? "Failed"
                                                                        : "Closed";
                         });

struct MusicRow {
    const char* name;
    bool soundOn;
    int coins;
    // Expected.
    int lostClips;
    // False where the background music must hold off until the lost clip is over.
    bool musicAtOnce;
};

void PrintTo(const MusicRow& row, std::ostream* out) { *out << row.name; }

struct ChallengeEndMusicTest : ChallengeEndFixture, ::testing::WithParamInterface<MusicRow> {};

TEST_P(ChallengeEndMusicTest, TheMusicFollowsTheLostClipOrStartsAtOnce) {
    const MusicRow& row = GetParam();
    BuildChallengeEnd();
    // Set before the page opens, since the page chooses between the clip and the music as it is
    // shown.
    Preferences::SetIsSoundOn(row.soundOn);
    // Challenge music is already playing, so an empty music clip below means that the page stopped
    // it.
    SoundHandler::PlayMusic(SoundType::CHALLENGE_BGM, true);
    ShowPayload({kBalance, row.coins, 50, 0, false, "none", 1});
    const std::string bgMusic = SoundHandler::GetClip(SoundType::BG_MUSIC, 0).value_or("");
    EXPECT_EQ(Played(SoundType::CHALLENGE_LOST), row.lostClips);
    // Read before more time is run. Only a loss with sound on leaves silence here; with sound off
    // no clip plays, so there is nothing to wait for.
    EXPECT_EQ(Music(), row.musicAtOnce ? bgMusic : "");
    // Five seconds outlast the lost clip, after which the background music plays in all the cases.
    Run(5.0);
    EXPECT_EQ(Music(), bgMusic);
}

INSTANTIATE_TEST_SUITE_P(Sounds, ChallengeEndMusicTest,
                         ::testing::Values(MusicRow{"Lost", true, 0, 1, false}, MusicRow{"LostSoundOff", false, 0, 0, true},
                                           MusicRow{"Won", true, 4, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace PTQ
