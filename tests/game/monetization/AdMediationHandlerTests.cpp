/*
 * Runs a real ad service against a local ad client and checks its cooldowns, full-screen ads,
 * banner requests and consent flow. The fixture builds an AdServiceWorld, the tests call the
 * service directly or raise GameEvents, and simulated time moves with app.Advance. Results are
 * read from three places: the requests counted by the client, the events gathered in AdHubLog, and
 * the values left in Preferences. Preferences outlive a single service, so tests with several
 * cases either restart on a cleared store or set the values each case depends on.
 */
#include "game/monetization/AdMediationHandler.h"
#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/monetization/ConsentPopup.h"
#include "game/ui/BannerService.h"
#include "game/ui/PopupIDs.h"
#include "platform/backend/AnalyticsParameter.h"
#include "tests/game/monetization/AdServiceWorld.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

using Kind = platform::LocalAdClient::Request::Kind;
using Format = platform::AdObject::Format;

// What the service raised on the hub: analytics in both forms, buffers, timers and progress checks.
struct AdHubLog {
    // The hub handlers below are tied to this lifetime through Token.
    engine::Lifetime life;
    std::vector<std::string> events;
    int progressChecks = 0;
    int attributionStarts = 0;
    int rewardedCooldownEnds = 0;
    engine::LifetimeToken Token() const { return life.Token(); }

    // Subscribing here, before a test calls Start, lets the log catch what the service raises
    // while it starts, such as the attribution count.
    AdHubLog() {
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &AdHubLog::OnDict);
        GameEvents::OnLogAnalyticsEvent.Add(this, &AdHubLog::OnSingle);
        GameEvents::OnShowAdBuffer.Add(this, &AdHubLog::OnBuffer);
        GameEvents::OnCheckProgressStarted.Add(this, &AdHubLog::OnProgressCheck);
        GameEvents::OnAppsFlyerSDKInitialized.Add(this, &AdHubLog::OnAttribution);
    }
    void OnDict(const std::string& name, const GameEvents::TextParameters&) { events.push_back(name); }
    void OnSingle(const std::string& name, const platform::AnalyticsParameter* parameter) {
        // A parameter becomes part of the text: consent_shown with sign_in_state GUEST is stored
        // as "consent_shown sign_in_state=GUEST". A null parameter leaves the bare name.
        events.push_back(parameter != nullptr ? name + " " + parameter->name + "=" + parameter->ValueText() : name);
    }
    // Buffer changes go into the same list as the analytics, so a test can check their order
    // relative to the opened and closed events.
    void OnBuffer(bool show, const std::string& message) { events.push_back((show ? "buffer on " : "buffer off ") + message); }
    void OnProgressCheck() { ++progressChecks; }
    void OnAttribution() { ++attributionStarts; }
    void OnCooldownEnded() { ++rewardedCooldownEnds; }
    // Compares the whole stored text, so an event with a parameter must be asked for with its "
    // name=value" part.
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

// Gives a start time in the text form the cooldown preferences hold. A negative argument lies
// ahead of the clock: SecondsAgo(-50) is 50 seconds in the future.
std::string SecondsAgo(int seconds) {
    return engine::DateText::Format(engine::CalendarClock::Now() - std::chrono::seconds(seconds));
}

struct AdServiceTest : ManagersFixture {
    // Declared before the world and so destroyed after it: the log is still there for anything
    // raised while the service is taken down.
    AdHubLog hub;
    std::optional<AdServiceWorld> world;

    // Starts a service with short, fixed client delays and 600 s cooldowns, whatever delays the
    // caller's behaviour held. With consent it returns once the client has started or the world's
    // wait has run out, so a failing or silent client gets through as well.
    void Start(platform::AdsBehaviour behaviour = {}, bool consent = true) {
        behaviour.latencySeconds = 0.25;
        behaviour.loadSeconds = 0.5;
        world.emplace(app, AdServiceWorld::Options{behaviour, {{"rewarded_timer", 600}, {"interstitial_timer", 600}},
                                                    consent});
        // This event belongs to the service and not to the hub, so it has to be subscribed again
        // for each new world.
        Ads().OnRewardedTimerFinished.Add(&hub, &AdHubLog::OnCooldownEnded);
    }
    // Another run on a cleared store, as a fresh install would start.
    void Restart(const platform::AdsBehaviour& behaviour) {
        // The old service goes before the store is emptied, so its last frame cannot write into
        // the store the next one starts from. The hub log is not reset here; callers clear what
        // they compare.
        world.reset();
        settings.Store().DeleteAll();
        Start(behaviour);
    }
    AdMediationHandler& Ads() { return world->Ads(); }
    platform::LocalAdClient& Client() { return world->Client(); }
    // Counts start at zero with each world, because each world makes its own client.
    std::size_t Asked(Kind kind, Format format) { return world->Client().Count(kind, format); }
    // Both timers are dereferenced unchecked, so these two helpers are for moments when the
    // cooldown's timer exists.
    int RewardedLeft() { return Ads().rewardedAdTimer->GetRemainingTime(); }
    int InterstitialLeft() { return Ads().interstitialAdTimer->GetRemainingTime(); }
};

TEST_F(AdServiceTest, AStartedServiceMakesItsAdsAndAsksForAnInterstitial) {
    Start();
    EXPECT_TRUE(Ads().IsAdMediationInitialized());
    EXPECT_TRUE(BannerService::IsInitialized());
    // Start requests are looked up under the Interstitial format throughout these tests, though a
    // start concerns no single format.
    EXPECT_EQ(Asked(Kind::Init, Format::Interstitial), 1u);
    EXPECT_EQ(Asked(Kind::CreateAd, Format::Rewarded), 1u);
    EXPECT_EQ(Asked(Kind::LoadAd, Format::Interstitial), 1u);
    EXPECT_EQ(Asked(Kind::LoadAd, Format::Rewarded), 0u) << "rewarded ads load only when asked for";
    EXPECT_EQ(hub.attributionStarts, 1);
    EXPECT_TRUE(Client().Personalised());
}

// --- Cooldowns ---

TEST_F(AdServiceTest, ACheckResumesEachCooldownFromItsStoredStart) {
    // One stored start time is given to both cooldowns, and a single ProgressFetched makes the
    // service check them. The two differ on unreadable text: the rewarded cooldown clears it, the
    // interstitial one leaves it stored.
    struct Case {
        std::string name;
        std::optional<std::string> start;  // none: no cooldown stored
        bool running;
        int remaining;
        // The interstitial's start text after the check ("" cleared, else kept).
        bool interstitialTextKept;
    };
    Start();
    // On a whole second, as stored start times are: no fraction to tip the elapsed time over.
    ASSERT_TRUE(engine::CalendarClock::SetLocal({2026, 6, 15, 12, 0, 0}));
    // With 600 s cooldowns, a start 500 s ago leaves 600 - 500 = 100 s, and one 700 s ago is over.
    // A start in the future counts as no cooldown instead of one longer than 600 s.
    const std::vector<Case> cases = {
        {"unreadable text", std::string("last tuesday"), false, 0, true},
        {"no start", std::nullopt, false, 0, false},
        {"past the end", SecondsAgo(700), false, 0, false},
        {"100 s left of 600", SecondsAgo(500), true, 100, true},
        {"clock set back", SecondsAgo(-50), false, 0, false},
    };
    // The cases share one service, so order matters: the last case follows one that left both
    // cooldowns running, and so also shows that a check stops a timer already under way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rewarded cooldown has an active flag beside its start text; the interstitial one is
        // set up here by its text alone.
        Preferences::SetRewardedTimerActive(c.start.has_value());
        Preferences::SetRewardedTimerStartTime(c.start.value_or(""));
        Preferences::SetInterstitialTimerStartTime(c.start.value_or(""));
        GameEvents::ProgressFetched();

        EXPECT_EQ(Ads().isRewardedTimerRunning, c.running);
        EXPECT_EQ(Preferences::RewardedTimerActive(), c.running);
        // The start is dereferenced only for a running case, which has one, so the case without a
        // start stays clear of the empty optional.
        EXPECT_EQ(Preferences::RewardedTimerStartTime(), c.running ? *c.start : "");
        EXPECT_EQ(Ads().isInterstitialTimerRunning, c.running);
        EXPECT_EQ(Preferences::InterstitialTimerStartTime(), c.interstitialTextKept ? *c.start : "");
        if (c.running) {
            EXPECT_EQ(RewardedLeft(), c.remaining);
            EXPECT_EQ(InterstitialLeft(), c.remaining);
        }
    }
}

TEST_F(AdServiceTest, InterstitialCooldownRequestsRestartItOnlyWhenForced) {
    Start();
    GameEvents::StartInterstitialTimer(false);
    ASSERT_TRUE(Ads().isInterstitialTimerRunning);
    EXPECT_FALSE(Preferences::InterstitialTimerStartTime().empty());
    app.Advance(10.0);
    // An unforced request during a cooldown leaves it alone: 10 of 600 s have passed, so 590
    // remain. The forced one below goes back to the full 600.
    GameEvents::StartInterstitialTimer(false);
    EXPECT_EQ(InterstitialLeft(), 590);
    GameEvents::StartInterstitialTimer(true);
    EXPECT_EQ(InterstitialLeft(), 600);
    // One second past the end, so the result does not hang on the exact frame at which the
    // countdown reaches zero.
    app.Advance(601.0);
    EXPECT_FALSE(Ads().isInterstitialTimerRunning);
    EXPECT_EQ(Preferences::InterstitialTimerStartTime(), "");
}

TEST_F(AdServiceTest, StoppingAnIdleRewardedCooldownChangesNothing) {
    Start();
    Preferences::SetRewardedWatchCounter(2);
    // The store says a cooldown is active, but no check has been raised since, so the service
    // itself has none running. A stop must go by the service's own state and leave the stored one
    // for a later check.
    Preferences::SetRewardedTimerActive(true);
    Preferences::SetRewardedTimerStartTime(SecondsAgo(30));
    const std::string start = Preferences::RewardedTimerStartTime();
    Ads().StopRewardedTimer();
    EXPECT_EQ(hub.rewardedCooldownEnds, 0);
    EXPECT_EQ(Preferences::RewardedWatchCounter(), 2);
    EXPECT_TRUE(Preferences::RewardedTimerActive());
    EXPECT_EQ(Preferences::RewardedTimerStartTime(), start);
}

// Each case starts a 600 s cooldown, lets 100 s pass, interferes, and then checks that the end is
// announced one time at the expected moment.
TEST_F(AdServiceTest, RunningRewardedCooldownEndsOnceWhateverHappensMeanwhile) {
    struct Case {
        std::string name;
        std::function<void(AdServiceTest&)> meanwhile;
        int endsAfter;  // seconds after the 100 s already run
    };
    // The remaining time is the length in force minus the 100 s already run: 600 - 100 = 500, and
    // after the refresh 300 - 100 = 200. A new length therefore applies to the running cooldown
    // without restarting it.
    const std::vector<Case> cases = {
        {"nothing", [](AdServiceTest&) {}, 500},
        {"a pause and resume", [](AdServiceTest& t) { t.app.Pause(true); t.app.Pause(false); }, 500},
        {"a remote refresh to 300 s", [](AdServiceTest& t) { t.world->RefreshRemote({{"rewarded_timer", 300}}); }, 200},
        {"a stop", [](AdServiceTest& t) { t.Ads().StopRewardedTimer(); }, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the 600 s length back, since the refresh case leaves 300 s for whatever follows it.
        world->RefreshRemote({{"rewarded_timer", 600}});
        hub.rewardedCooldownEnds = 0;
        GameEvents::StartRewardedTimer();
        ASSERT_TRUE(Ads().isRewardedTimerRunning);
        app.Advance(100.0);
        c.meanwhile(*this);
        // Looks at both sides of the end: 2 s before it the cooldown still runs, and 3 s later it
        // is 1 s past. For 500 that means 498 and then 501. A stop has no such wait, as it ends
        // the cooldown within the call.
        if (c.endsAfter > 0) {
            EXPECT_TRUE(Ads().isRewardedTimerRunning);
            app.Advance(c.endsAfter - 2.0);
            EXPECT_TRUE(Ads().isRewardedTimerRunning);
            EXPECT_EQ(hub.rewardedCooldownEnds, 0);
            app.Advance(3.0);
        }
        EXPECT_FALSE(Ads().isRewardedTimerRunning);
        EXPECT_EQ(hub.rewardedCooldownEnds, 1);
        EXPECT_FALSE(Preferences::RewardedTimerActive());
        EXPECT_EQ(Preferences::RewardedTimerStartTime(), "");
        // A full cooldown length more would bring out a second timer left running by the pause,
        // the refresh or the stop.
        app.Advance(600.0);
        EXPECT_EQ(hub.rewardedCooldownEnds, 1) << "no second countdown was left behind";
    }
}

TEST_F(AdServiceTest, ARunningRewardedCooldownBlocksWatchLimitedOffersWithTheToast) {
    Start();
    int toasts = 0;
    engine::Lifetime life;
    // The event takes an object with a Token method and a member function, so the counter sits in
    // a small struct that borrows the local lifetime's token.
    struct Toasts {
        int* count;
        engine::LifetimeToken token;
        engine::LifetimeToken Token() const { return token; }
        void On(Tools::Timer*, const std::string&) { ++*count; }
    } toastLog{&toasts, life.Token()};
    GameEvents::OnShowCoolDownToast.Add(&toastLog, &Toasts::On);
    // With an ad ready, the cooldown is the one thing left to hold the offer back; otherwise a
    // missing ad could explain why nothing was shown.
    ASSERT_TRUE(world->WaitForRewardedAd());
    GameEvents::StartRewardedTimer();
    int runs = 0;
    // Both actions raise the same counter, so zero runs means that neither the closed nor the
    // granted one was called.
    Ads().TryShowRewardedAd([&runs] { ++runs; }, [&runs] { ++runs; }, false, "gameplay_rewarded_btn");
    app.Advance(3.0);
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Asked(Kind::ShowAd, Format::Rewarded), 0u);
    // Asked with false, the service reports the cooldown without showing the toast, which is why
    // the count stays at 1 below.
    EXPECT_TRUE(Ads().RewardedTimerRunning(false));
    EXPECT_EQ(toasts, 1);
}

// --- Interstitials ---

TEST_F(AdServiceTest, InterstitialGatesRunTheActionAtOnceOrShowTheAd) {
    using I = platform::AdsBehaviour::Interstitial;
    using S = platform::AdsBehaviour::Start;
    // One row for each reason to skip the ad, plus the row where it is shown. Apart from the value
    // under test, the skipping rows match the shown one, so each gate is tried alone.
    struct Case {
        std::string name;
        bool unlocked;
        bool adsRemoved;
        bool cooldown;
        I interstitial;
        S start;
        bool shows;
    };
    for (const Case& c : {Case{"shown", true, false, false, I::Shown, S::Ok, true},
                          Case{"ads removed", true, true, false, I::Shown, S::Ok, false},
                          Case{"not unlocked", false, false, false, I::Shown, S::Ok, false},
                          Case{"cooldown running", true, false, true, I::Shown, S::Ok, false},
                          Case{"not ready", true, false, false, I::Silent, S::Ok, false},
                          Case{"client not started", true, false, false, I::Shown, S::Silent, false}}) {
        SCOPED_TRACE(c.name);
        platform::AdsBehaviour behaviour;
        behaviour.interstitial = c.interstitial;
        // A silent start never reports back, so the world waits out its limit of 0.25 + 5
        // simulated seconds and the case goes on with a client that has not started.
        behaviour.start = c.start;
        Restart(behaviour);
        // The interstitial asked for at the start needs 0.5 s to load, so it is ready by now
        // unless the client stays silent.
        app.Advance(1.0);
        // These must come after Restart, which empties the store.
        Preferences::SetHasInterstitialUnlocked(c.unlocked);
        Preferences::SetHasAdsRemoved(c.adsRemoved);
        if (c.cooldown) {
            GameEvents::StartInterstitialTimer(true);
        }
        hub.events.clear();
        int runs = 0;
        GameEvents::ShowInterstitial([&runs] { ++runs; }, "gameplay_finished");
        // A skipped ad runs the action inside the call itself, so the game is not held up. A shown
        // ad keeps it until the ad has ended.
        EXPECT_EQ(runs, c.shows ? 0 : 1);
        app.Advance(3.0);
        // Checked again after 3 s: the shown ad has now run its action, and a skipped one has not
        // run it a second time.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Asked(Kind::ShowAd, Format::Interstitial), c.shows ? 1u : 0u);
        EXPECT_EQ(hub.Count("buffer on msg_ad_buffer"), c.shows ? 1 : 0);
    }
}

// Whether the ad closes or fails to display, the action runs once and the next ad is asked for.
// Only a closed ad starts the cooldown, so a failed display does not cost the next chance.
TEST_F(AdServiceTest, AnInterstitialEndsWithItsActionOnceAndANewLoad) {
    using I = platform::AdsBehaviour::Interstitial;
    struct Case {
        std::string name;
        I interstitial;
        std::vector<std::string> events;
        bool cooldownRestarted;
    };
    for (const Case& c :
         {Case{"closed", I::Shown,
               {"buffer on msg_ad_buffer", "buffer off msg_ad_buffer", "opened_ad_info", "closed_ad_info"}, true},
          Case{"display failed", I::DisplayFail,
               {"buffer on msg_ad_buffer", "buffer off msg_ad_buffer", "show_failed_ad_info"}, false}}) {
        SCOPED_TRACE(c.name);
        platform::AdsBehaviour behaviour;
        behaviour.interstitial = c.interstitial;
        Restart(behaviour);
        app.Advance(1.0);
        ASSERT_TRUE(Ads().IsInterstitialAdReady());
        Preferences::SetHasInterstitialUnlocked(true);
        // Drops what the start raised, so that the list compared below begins with the buffer.
        hub.events.clear();
        int runs = 0;
        // The result is true for the failing display as well: it says that the ad was taken up,
        // not that the player saw it.
        EXPECT_TRUE(Ads().ShowInterstitialAd([&runs] { ++runs; }, "gameplay_back"));
        app.Advance(3.0);
        EXPECT_EQ(runs, 1);
        std::vector<std::string> seen;
        // Impression events are left out, as their place and number are not what this test is
        // about.
        std::copy_if(hub.events.begin(), hub.events.end(), std::back_inserter(seen),
                     [](const std::string& event) { return event.find("ad_impression") == std::string::npos; });
        EXPECT_EQ(seen, c.events);
        // One load from the start and one after the ad ended.
        EXPECT_EQ(Asked(Kind::LoadAd, Format::Interstitial), 2u);
        EXPECT_EQ(Ads().isInterstitialTimerRunning, c.cooldownRestarted);
        if (c.cooldownRestarted) {
            // The cooldown restarted somewhere within the 3 s just advanced, so at least 600 - 3 =
            // 597 s are left.
            EXPECT_GE(InterstitialLeft(), 597);
        }
    }
}

// --- Rewarded ads ---

TEST_F(AdServiceTest, ARewardedAdRunsOneOfItsTwoActionsWhenItEnds) {
    using R = platform::AdsBehaviour::Rewarded;
    // The loads count includes the one made by WaitForRewardedAd. A paid ad asks for its successor
    // by itself, giving 2, while the other endings leave it at 1 until the next attempt.
    struct Case {
        std::string name;
        R rewarded;
        std::string ran;
        std::vector<std::string> events;
        std::size_t loadsAfter;
        bool interstitialCooldown;
    };
    for (const Case& c :
         {Case{"paid", R::Grant, "granted", {"opened_ad_info", "success_ad_info", "closed_ad_info"}, 2, true},
          Case{"closed early", R::Close, "closed", {"opened_ad_info", "closed_ad_info", "skipped_ad_info"}, 1, false},
          Case{"display failed", R::DisplayFail, "closed", {"show_failed_ad_info"}, 1, false}}) {
        SCOPED_TRACE(c.name);
        platform::AdsBehaviour behaviour;
        behaviour.rewarded = c.rewarded;
        Restart(behaviour);
        ASSERT_TRUE(world->WaitForRewardedAd());
        EXPECT_EQ(Ads().rewardedVideoState, RewardedVideoLoadState::Loaded);
        hub.events.clear();
        std::vector<std::string> ran;
        // The first action is for an ad that ended without a reward, the second for a granted one.
        Ads().TryShowRewardedAd([&ran] { ran.push_back("closed"); }, [&ran] { ran.push_back("granted"); }, false,
                                "gameplay_rewarded_btn");
        app.Advance(3.0);
        // Comparing the whole list proves two things at once: the right action ran, and the other
        // did not run as well.
        EXPECT_EQ(ran, std::vector<std::string>{c.ran});
        std::vector<std::string> seen;
        std::copy_if(hub.events.begin(), hub.events.end(), std::back_inserter(seen), [](const std::string& event) {
            return event.find("ad_impression") == std::string::npos && event.find("buffer") == std::string::npos;
        });
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(Asked(Kind::LoadAd, Format::Rewarded), c.loadsAfter);
        // A paid rewarded ad also starts the interstitial cooldown, so the player is not given an
        // interstitial straight after it. The unpaid endings leave it idle.
        EXPECT_EQ(Ads().isInterstitialTimerRunning, c.interstitialCooldown);

        // After a paid ad a load has already been asked for, so the count expected below would not
        // hold.
        if (c.rewarded == R::Grant) {
            continue;
        }
        // Another attempt right away finds no ad: it only asks for one.
        ran.clear();
        const std::size_t shows = Asked(Kind::ShowAd, Format::Rewarded);
        // With no ad at hand the call returns false, asks for a load and runs neither action.
        EXPECT_FALSE(Ads().ShowRewardAd([&ran] { ran.push_back("closed"); }, [&ran] { ran.push_back("granted"); },
                                        "gameplay_rewarded_btn"));
        EXPECT_EQ(Asked(Kind::LoadAd, Format::Rewarded), c.loadsAfter + 1);
        // Long enough for the 0.5 s load to finish: an ad that arrives late must not be shown, or
        // run an action, for the attempt that was turned down.
        app.Advance(3.0);
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(Asked(Kind::ShowAd, Format::Rewarded), shows);
    }
}

TEST_F(AdServiceTest, TheRewardedClickReportsTheLoadStateOrTheCooldown) {
    Start();
    std::vector<std::string> statuses;
    engine::Lifetime life;
    struct Clicks {
        std::vector<std::string>* statuses;
        engine::LifetimeToken token;
        engine::LifetimeToken Token() const { return token; }
        void On(const std::string& name, const GameEvents::TextParameters& parameters) {
            // Other dictionary events pass through the same hub event, so they are filtered by
            // name before the parameters are read.
            if (name == "reward_ad_clicked") {
                statuses->push_back(parameters.At("level_num") + " " + parameters.At("ad_status"));
            }
        }
    } clicks{&statuses, life.Token()};
    GameEvents::OnLogAnalyticsDictEvent.Add(&clicks, &Clicks::On);
    // Stands in for the game's current level, which comes back as level_num in the event.
    Ads().levelInPlay = [] { return 12; };
    // No rewarded ad is ready yet, and the status for that reads "loading".
    Ads().LogRewardedClickEvents("gameplay_rewarded_btn", true);
    ASSERT_TRUE(world->WaitForRewardedAd());
    Ads().LogRewardedClickEvents("gameplay_rewarded_btn", true);
    GameEvents::StartRewardedTimer();
    Ads().LogRewardedClickEvents("gameplay_rewarded_btn", true);
    // With false the cooldown is left out of the status, so the click reads "loaded" although the
    // cooldown started above still runs. With true the cooldown takes precedence over the loaded
    // ad.
    Ads().LogRewardedClickEvents("level_endscreen_multiplier_btn", false);
    EXPECT_EQ(statuses, (std::vector<std::string>{"12 loading", "12 loaded", "12 cooldown", "12 loaded"}));
}

// --- Banner ---

TEST_F(AdServiceTest, BannerRequestsMakeAtMostOneEarlyRewardedLoad) {
    struct Case {
        std::string name;
        int lastCompleted;
        bool adsRemoved;
        std::size_t loads;
    };
    // The shipped unlock level is 6.
    for (const Case& c : {Case{"below the level", 4, false, 0}, Case{"at the level", 5, false, 1},
                          Case{"ads removed", 9, true, 0}}) {
        SCOPED_TRACE(c.name);
        Restart({});
        Preferences::SetHasAdsRemoved(c.adsRemoved);
        Ads().lastCompletedLevel = [&c] { return c.lastCompleted; };
        // Three requests in a row, two of them to show, must still add up to a single rewarded
        // load.
        BannerService::SetBannerVisibility(true);
        Ads().ShowBannerAd();
        BannerService::SetBannerVisibility(false);
        EXPECT_EQ(Asked(Kind::LoadAd, Format::Rewarded), c.loads);
        EXPECT_EQ(Asked(Kind::LoadAd, Format::Banner), 0u);
        // The flag follows the early load and stays set after the last request has hidden the
        // banner.
        EXPECT_EQ(Ads().isBannerAdShowing, c.loads == 1);
    }
}

// --- Consent ---

struct ConsentFlowTest : AdServiceTest {
    // Null until StartWithoutConsent has run, so TapAccept may be used only after it.
    PopupManager* popups = nullptr;

    void StartWithoutConsent(platform::AdsBehaviour behaviour = {}) {
        // The service comes first because building its world loads a scene, which would clear away
        // a popup manager made earlier. The consent popup can therefore be asked for only by a
        // later InitializeAds.
        Start(behaviour, false);
        PopupManager::RegisterTemplate(std::string(PopupIDs::consentPopup), ConsentPopup::MakeTemplate());
        popups = &MakePopupManager();
    }
    void TapAccept() {
        // Takes the popup from the manager's first entry and not from the active ones, so a second
        // tap can still aim at the button while the popup closes.
        const engine::GameObject& accept = *popups->popupInfos.front().popup->gameObject().FindDescendant("btn_accept");
        const engine::RectTransform& rect = accept.transform();
        // The tap goes through real input: the button's centre is turned from local to design and
        // then to screen coordinates, and one frame lets it be handled.
        const engine::Vec2 centre = rect.LocalToDesign(rect.GetRect().Center());
        engine::Input::InjectTap(ScreenPoint(centre.x, centre.y));
        app.RunFrames(1);
    }
};

TEST_F(ConsentFlowTest, TheFirstRunAsksOnceAndAcceptingStartsTheClientOnce) {
    StartWithoutConsent();
    Ads().InitializeAds();
    Run(1.0);
    EXPECT_TRUE(popups->IsPopupActive(PopupIDs::consentPopup));
    EXPECT_EQ(hub.Count("consent_shown sign_in_state=GUEST"), 1);
    EXPECT_EQ(Asked(Kind::Init, Format::Interstitial), 0u);

    // A returning connection and a direct call are both ways to begin a start, so each is tried
    // while the popup is still up.
    GameEvents::ChangeInternetState(true);
    Ads().InitializeAds();
    Run(1.0);
    EXPECT_EQ(popups->ActivePopups().size(), 1u);
    EXPECT_EQ(hub.Count("consent_shown sign_in_state=GUEST"), 1) << "the popup up already asks";

    TapAccept();
    // Lands one frame after the first, while the popup may still be closing, and must not accept
    // twice.
    TapAccept();
    Run(1.0);
    EXPECT_FALSE(popups->IsPopupActive(PopupIDs::consentPopup));
    EXPECT_EQ(hub.progressChecks, 1);
    EXPECT_TRUE(Ads().IsAdMediationInitialized());
    Ads().InitializeAds();
    // Once the client has started, a lost and regained connection must not ask for another start.
    GameEvents::ChangeInternetState(false);
    GameEvents::ChangeInternetState(true);
    Run(1.0);
    EXPECT_EQ(Asked(Kind::Init, Format::Interstitial), 1u);
    EXPECT_EQ(hub.attributionStarts, 1);
    // Reopens the store so that the two checks below read what was saved and not what was held in
    // memory.
    settings.Reopen();
    EXPECT_TRUE(Preferences::HasAdConsentGiven());
    EXPECT_TRUE(Preferences::ShouldShowPersonalizedAd());
}

TEST_F(ConsentFlowTest, ConsentWithoutPersonalisationStartsTheClientWithNonPersonalisedAds) {
    StartWithoutConsent();
    // Storing the choice is enough to start the client: the test makes no InitializeAds call of
    // its own. The refusal concerns personalisation alone, so consent still counts as given.
    Ads().SetConsentStatus(false, false);
    Run(1.0);
    EXPECT_TRUE(Preferences::HasAdConsentGiven());
    EXPECT_FALSE(Preferences::ShouldShowPersonalizedAd());
    EXPECT_TRUE(Ads().IsAdMediationInitialized());
    EXPECT_FALSE(Client().Personalised());
    EXPECT_EQ(hub.progressChecks, 1);
}

TEST_F(ConsentFlowTest, AFailedStartIsTriedAgainOnTheNextCallAndNotWhileOneRuns) {
    platform::AdsBehaviour failing;
    failing.start = platform::AdsBehaviour::Start::Fail;
    // Consent is stored here, so the first attempt begins by itself; the world's wait then runs
    // out, and that attempt has failed by the time the checks begin.
    Start(failing);
    EXPECT_FALSE(Ads().IsAdMediationInitialized());
    EXPECT_EQ(Asked(Kind::Init, Format::Interstitial), 1u);
    // The first call begins attempt two. The second comes before any frame has run, finds it under
    // way and adds nothing.
    Ads().InitializeAds();
    Ads().InitializeAds();
    EXPECT_EQ(Asked(Kind::Init, Format::Interstitial), 2u) << "a start under way is waited for";
    // More than the client's 0.25 s answer time, so attempt two has failed and the returning
    // connection may begin a third.
    Run(1.0);
    GameEvents::ChangeInternetState(false);
    GameEvents::ChangeInternetState(true);
    EXPECT_EQ(Asked(Kind::Init, Format::Interstitial), 3u);
    // Three attempts to start the client raise the attribution event one time.
    EXPECT_EQ(hub.attributionStarts, 1);
}

TEST_F(AdServiceTest, ASecondServiceRemovesItselfAndTheFirstKeepsItsHandlers) {
    Start();
    engine::GameObject& second = engine::GameObject::Create("AdMediationHandler");
    second.AddComponent<AdMediationHandler>();
    // Gives the second component time to find the first one and remove itself.
    app.RunFrames(2);
    EXPECT_EQ(AdMediationHandler::Instance(), &Ads());
    EXPECT_EQ(Asked(Kind::Init, Format::Interstitial), 1u);
    // A removal that took the first service's handlers with it would leave this event unanswered.
    GameEvents::StartInterstitialTimer(false);
    EXPECT_TRUE(Ads().isInterstitialTimerRunning);
}

} // namespace
} // namespace PTQ
