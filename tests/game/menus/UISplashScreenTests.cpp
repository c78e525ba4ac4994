/*
 * Plays the splash scene frame by frame in a test app and checks when it hands over to the game
 * scene, for different mixes of network probe, saved auto sign-in choice, backend start-up and
 * sign-in answer. The scene loaders, a log sink and a scripted sign-in service all stamp one
 * shared timeline with game time and frame. A test sets the network and registers both scenes
 * before it loads "Splash", runs until "Game" loads, and then compares the gaps between the
 * stamped moments with the configured delays.
 */
#include "game/menus/UISplashScreen.h"
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/net/LocalTransport.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

// One frame at 60 frames a second, about 0.0167 s; the upper time bounds below are given as a
// number of these.
constexpr double kFrame = 1.0 / 60.0;

// A probe page that never answers: the transfer waits out its own deadline.
class HangingTransport : public engine::WebTransport {
public:
    // Counts the request before blocking, so a test sees it even while the transfer hangs. The
    // reply that follows the wait is an online one, yet the hanging case expects to end offline,
    // so a late answer taken as good would fail that case.
    engine::WebReply Get(engine::WebTransfer& transfer) override {
        ++requests;
        transfer.WaitForStop(std::chrono::seconds(30));
        return engine::LocalTransport::Online();
    }
    // Atomic so that the test can read the count while Get is running on another thread.
    std::atomic<int> requests{0};
};

// When the moments the splash goes through happened, by game time and frame.
struct Moment {
    double time = -1;
    // Happened() looks at this field alone, so frame 0 counts as a real moment and only the -1
    // default means "not yet".
    std::int64_t frame = -1;
    bool Happened() const { return frame >= 0; }
    static Moment Now() { return {engine::Time::time, engine::Time::frameCount}; }
};

// Shared by the scene loaders, the log sink and FakeServices. A Moment keeps just its latest
// stamp, while autoLogin and signIns add up over every splash that is played on the same fixture.
struct Timeline {
    Moment splashLoaded;
    std::vector<Moment> autoLogin;
    Moment startSignIn;
    Moment signInStarted;
    Moment signInAnswered;
    Moment gameLoaded;
    int signIns = 0;
};

// Nobody leaves the sign-in event without a handler, so neither signInStarted nor signInAnswered
// is ever stamped.
enum class Answer { Nobody, SignedIn, Failed, SignedInAfterTwoSeconds };

// The sign-in service and the backend start-up of the splash scene, as a test scripts them.
class FakeServices : public engine::Component {
public:
    FakeServices(Timeline& timeline, Answer answer, std::optional<float> backendReadyAfter)
        : timeline(&timeline), answer(answer), backendReadyAfter(backendReadyAfter) {}

private:
    void Awake() override {
        if (answer != Answer::Nobody) {
            GameEvents::OnSignInStarted.Add(this, &FakeServices::SignIn);
        }
        // An empty optional is not equal to 0.0f, so a backend that never gets ready skips this
        // branch, then fails the presence test below, and no routine starts. A value of 2.0f
        // passes that test and sets the flag two seconds later.
        if (backendReadyAfter == 0.0f) {
            GameConstants::isFirebaseInitialized = true;
        } else if (backendReadyAfter) {
            StartRoutine(StartBackend(*backendReadyAfter));
        }
    }
    engine::Routine StartBackend(float seconds) {
        co_await engine::WaitForSeconds(seconds);
        GameConstants::isFirebaseInitialized = true;
    }
    void SignIn(const std::function<void(bool)>& callback) {
        timeline->signInStarted = Moment::Now();
        ++timeline->signIns;
        if (answer == Answer::SignedInAfterTwoSeconds) {
            StartRoutine(AnswerLater(callback));
            return;
        }
        // Stamped before the callback runs, because the splash may carry on with its sequence
        // inside that call.
        timeline->signInAnswered = Moment::Now();
        callback(answer == Answer::SignedIn);
    }
    // Takes the callback by value: SignIn returns at the first wait, and a reference to its
    // argument might no longer be valid two seconds later.
    engine::Routine AnswerLater(std::function<void(bool)> callback) {
        co_await engine::WaitForSeconds(2.0f);
        timeline->signInAnswered = Moment::Now();
        callback(true);
    }

    // Points into the fixture, which has to outlive this component; TearDown shuts the app down
    // while the fixture still exists.
    Timeline* timeline;
    Answer answer;
    std::optional<float> backendReadyAfter;
};

// DeviceOffline is the one value that makes the device itself unreachable, so no request is
// expected. The others keep it reachable and differ in what the transport does.
enum class Probe { DeviceOffline, Answers, Fails, ServerError, Hangs };

struct SplashCase {
    const char* name;
    Probe probe;
    bool autoLogin;
    // Seconds after the splash loads; nothing for a backend that never gets ready.
    std::optional<float> backendReadyAfter;
    Answer answer;
    // This and the next field are expectations, not inputs: how the connection flag ends up, and
    // whether the splash gets as far as logging its sign-in start.
    bool online;
    bool signsIn;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SplashCase;
// without it a failure would print the row as raw bytes.
void PrintTo(const SplashCase& row, std::ostream* out) { *out << row.name; }

class UISplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::Reset();
        GameEvents::Clear();
        engine::Device::Reset();
        engine::TweenRunner::Install(app);
        sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { Record(line); });
    }
    void TearDown() override {
        // The sink goes first because its lambda holds this fixture and would still record lines
        // logged during the shutdown. The reachability and transport set below are static state
        // that would otherwise carry over into the next test.
        engine::Log::RemoveSink(sink);
        app.Shutdown();
        app.RemoveService(engine::TweenRunner::Instance());
        GameEvents::Clear();
        GameConstants::Reset();
        engine::NetworkReachability::Force(std::nullopt);
        engine::WebRequest::SetTransport(nullptr);
    }

    // Only main-thread lines match, so reading the clock here is safe.
    void Record(std::string_view line) {
        // Ties the timing tests to the wording of the splash's log lines: with another prefix the
        // moments stay unset and the checks on them fail.
        if (line.starts_with("AutoLogin:")) {
            timeline.autoLogin.push_back(Moment::Now());
        } else if (line.starts_with("StartSignIn:")) {
            timeline.startSignIn = Moment::Now();
        }
    }

    void RegisterScenes(const SplashCase& row) {
        // Copies the row, since the loader runs at LoadScene, by which time a temporary row passed
        // in by a test is already gone.
        engine::SceneManager::Register("Splash", [this, row](engine::Scene& scene) {
            timeline.splashLoaded = Moment::Now();
            // Created ahead of the splash so that the sign-in handler and a backend ready from the
            // start can be in place when the splash begins.
            scene.CreateObject("Services").AddComponent<FakeServices>(timeline, row.answer, row.backendReadyAfter);
            UISplashScreen::MakeTemplate(settings).Instantiate();
        });
        engine::SceneManager::Register("Game", [this](engine::Scene& scene) {
            timeline.gameLoaded = Moment::Now();
            scene.CreateObject("Board");
        });
    }

    void UseNetwork(Probe probe) {
        engine::NetworkReachability::Force(probe != Probe::DeviceOffline);
        if (probe == Probe::Hangs) {
            engine::WebRequest::SetTransport(hanging);
            return;
        }
        // Installed for an offline device too, so that a probe sent by mistake would be counted
        // and break the expected zero.
        engine::WebRequest::SetTransport(local);
        if (probe == Probe::Fails) {
            local->GoOffline();
        } else if (probe == Probe::ServerError) {
            // Changes only the status of an otherwise good reply, so the status alone has to make
            // the splash treat the probe as failed.
            engine::WebReply reply = engine::LocalTransport::Online();
            reply.statusCode = 503;
            local->Answer(reply);
        }
    }

    bool PlayUntilGame(double seconds) {
        // Ends at once if gameLoaded is already stamped, so a test that plays twice must clear it
        // in between.
        return app.RunUntil([this] { return timeline.gameLoaded.Happened(); }, seconds, std::chrono::microseconds(300));
    }

    // UseNetwork installs one of the two transports, so the other adds zero.
    int ProbeRequests() const { return local->Requests() + hanging->requests; }

    engine::TestApp app;
    TempSettingsStore store;
    // The checks read the delay and the address back from here, so changing these values moves the
    // expectations along with them.
    SplashSettings settings{3.0f, "https://probe.test/splash", 0.05f};
    std::shared_ptr<engine::LocalTransport> local = std::make_shared<engine::LocalTransport>();
    std::shared_ptr<HangingTransport> hanging = std::make_shared<HangingTransport>();
    Timeline timeline;
    std::size_t sink = 0;
};

class UISplashScreenTimingTest : public UISplashScreenTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(UISplashScreenTimingTest, LoadsTheGameOnTimeAfterTheProbeAndTheSignIn) {
    const SplashCase& row = GetParam();
    Preferences::SetHasAutoLoginEnabled(row.autoLogin);
    UseNetwork(row.probe);
    RegisterScenes(row);

    engine::SceneManager::LoadScene("Splash");
    ASSERT_TRUE(PlayUntilGame(30)) << "the game scene takes over once the load holds at 90%";

    EXPECT_EQ(engine::Device::TargetFrameRate(), 120);
    EXPECT_EQ(GameConstants::IsInternetConnected, row.online);
    // One request even when the probe fails or hangs: the splash is expected not to try again.
    EXPECT_EQ(ProbeRequests(), row.probe == Probe::DeviceOffline ? 0 : 1);
    // A hanging probe goes to the other transport, so the local one has seen no address.
    EXPECT_EQ(local->LastUrl(), row.probe == Probe::DeviceOffline || row.probe == Probe::Hangs ? "" : settings.probeUrl);

    // Fatal on a mismatch, because the lines below index all three entries.
    ASSERT_EQ(timeline.autoLogin.size(), 3u);
    EXPECT_EQ(timeline.autoLogin[0].frame, timeline.splashLoaded.frame);
    EXPECT_EQ(timeline.autoLogin[1].frame, timeline.splashLoaded.frame);
    const double pause = timeline.autoLogin[2].time - timeline.splashLoaded.time;
    EXPECT_GE(pause, 0.5 - 1e-6) << "half a second after the probe";
    // Only the offline case gets an upper bound; in the others the pause also contains however
    // long the probe took.
    if (row.probe == Probe::DeviceOffline) {
        EXPECT_LE(pause, 0.5 + 2 * kFrame) << "an offline device costs no probe time";
    }

    EXPECT_EQ(timeline.startSignIn.Happened(), row.signsIn);
    // Without a handler the splash still logs its sign-in start, but nobody is there to count it.
    EXPECT_EQ(timeline.signIns, row.signsIn && row.answer != Answer::Nobody ? 1 : 0);
    if (row.signsIn && row.answer != Answer::Nobody) {
        const double backendWait = timeline.signInStarted.time - timeline.startSignIn.time;
        // A backend that never gets ready holds the sign-in for five seconds, after which it is
        // raised anyway.
        if (!row.backendReadyAfter) {
            EXPECT_GE(backendWait, 5.0 - 1e-3);
            EXPECT_LE(backendWait, 5.0 + 2 * kFrame);
        } else if (*row.backendReadyAfter == 0.0f) {
            EXPECT_EQ(timeline.signInStarted.frame, timeline.startSignIn.frame) << "a ready backend costs no frame";
        } else {
            // Counted from the splash load, when the backend routine starts, not from the sign-in
            // start. With the load at 0 s and a backend time of 2 s, the sign-in must begin
            // between 2 s and about 2.033 s.
            const double readyAt = timeline.splashLoaded.time + *row.backendReadyAfter;
            EXPECT_GE(timeline.signInStarted.time, readyAt - 1e-6);
            EXPECT_LE(timeline.signInStarted.time, readyAt + 2 * kFrame);
        }
    }

    // The load waits the delay after the sign-in answered (or after the pause without one), then
    // one frame to reach 90% and the next to take over.
    const Moment& delayFrom = timeline.signInAnswered.Happened() ? timeline.signInAnswered
                              : timeline.startSignIn.Happened()  ? timeline.startSignIn
                                                                 : timeline.autoLogin[2];
    // For a delay of 3 s the load must take between about 3.017 s and 3.05 s. The case without a
    // handler is measured from its sign-in start, which shows that a missing handler adds no wait.
    const double load = timeline.gameLoaded.time - delayFrom.time;
    EXPECT_GE(load, settings.sceneLoadDelay + kFrame - 1e-6);
    EXPECT_LE(load, settings.sceneLoadDelay + 3 * kFrame);
}

// The first four rows have auto sign-in on and a ready backend, so being offline is all that stops
// the sign-in. The fifth is online with the preference off, and the last six sign in and vary the
// backend and the answer. Row names become test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Starts, UISplashScreenTimingTest,
    ::testing::Values(
        SplashCase{"DeviceOffline", Probe::DeviceOffline, true, 0.0f, Answer::SignedIn, false, false},
        SplashCase{"ProbeFails", Probe::Fails, true, 0.0f, Answer::SignedIn, false, false},
        SplashCase{"ProbeGetsAServerError", Probe::ServerError, true, 0.0f, Answer::SignedIn, false, false},
        SplashCase{"ProbeHangsUntilItsTimeOut", Probe::Hangs, true, 0.0f, Answer::SignedIn, false, false},
        SplashCase{"OnlineWithAutoSignInOff", Probe::Answers, false, 0.0f, Answer::SignedIn, true, false},
        SplashCase{"OnlineWithTheBackendReady", Probe::Answers, true, 0.0f, Answer::SignedIn, true, true},
        SplashCase{"BackendReadyAfterTwoSeconds", Probe::Answers, true, 2.0f, Answer::SignedIn, true, true},
        SplashCase{"BackendNeverReady", Probe::Answers, true, std::nullopt, Answer::SignedIn, true, true},
        SplashCase{"FailedSignIn", Probe::Answers, true, 0.0f, Answer::Failed, true, true},
        SplashCase{"SignInAnswersTwoSecondsLater", Probe::Answers, true, 0.0f, Answer::SignedInAfterTwoSeconds, true, true},
        SplashCase{"NoSignInHandler", Probe::Answers, true, 0.0f, Answer::Nobody, true, true}),
    [](const ::testing::TestParamInfo<SplashCase>& info) { return std::string(info.param.name); });

TEST_F(UISplashScreenTest, TheLogoFadesInOverHalfASecondWithoutHoldingTheProbe) {
    UseNetwork(Probe::Answers);
    // RegisterScenes reads only the answer and the backend time of a row; the other values here
    // have no effect.
    RegisterScenes({"", Probe::Answers, false, 0.0f, Answer::Nobody, true, false});
    engine::SceneManager::LoadScene("Splash");
    app.RunFrames(1);
    engine::GameObject* screen = engine::SceneManager::ActiveScene().FindRoot("Splash");
    ASSERT_NE(screen, nullptr);
    engine::GameObject* logo = screen->FindChild("Logo");
    ASSERT_NE(logo, nullptr);
    const engine::CanvasGroup* group = logo->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->Alpha(), 0.1f);

    // The limit of 0.4 s is shorter than the half-second fade, so a splash that waited for the
    // logo before probing would fail here.
    ASSERT_TRUE(app.RunUntil([this] { return local->Requests() == 1; }, 0.4, std::chrono::microseconds(300)))
        << "the probe is sent while the logo is still fading";
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(UISplashScreenTest, ASplashLoadedAgainRunsItsSequenceAgain) {
    UseNetwork(Probe::Answers);
    RegisterScenes({"", Probe::Answers, false, 0.0f, Answer::Nobody, true, false});
    for (int run = 1; run <= 2; ++run) {
        // Otherwise the second PlayUntilGame would see the first run's stamp and return
        // immediately. The rest of the timeline is kept, which is why the log entries are expected
        // to reach 3 and then 6.
        timeline.gameLoaded = {};
        engine::SceneManager::LoadScene("Splash");
        ASSERT_TRUE(PlayUntilGame(10)) << "run " << run;
        EXPECT_EQ(local->Requests(), run);
        EXPECT_EQ(timeline.autoLogin.size(), 3u * run);
    }
}

} // namespace
} // namespace PTQ
