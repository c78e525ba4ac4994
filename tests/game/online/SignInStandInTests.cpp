#include "game/online/SignInStandIn.h"
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"
#include "engine/net/LocalTransport.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/menus/UISplashScreen.h"
#include "game/online/FirebaseUserData.h"
#include "platform/backend/BackendServices.h"
#include "platform/games/GamesClient.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

// A distinctive text, so that finding it in the captured log can only mean that the code was
// written there.
constexpr const char* kCode = "code-4711";

// Answers a frame later through the main-thread queue, as the real service does.
class FakeGamesClient : public platform::GamesClient {
public:
    void Authenticate(engine::LifetimeToken owner, std::function<void(bool)> done) override {
        ++authentications;
        // The answer is copied when the request is made, so changing the field afterwards affects
        // later requests only.
        engine::MainThread::Post(std::move(owner), [done = std::move(done), ok = signsIn] { done(ok); });
    }
    void RequestServerSideAccess(bool forceRefresh, engine::LifetimeToken owner,
                                 std::function<void(const std::string&)> done) override {
        ++codeRequests;
        // Holds the flag of the latest request. It starts as false, so a sign-in that never gets
        // as far as asking for a code also passes the check.
        forcedRefresh = forceRefresh;
        engine::MainThread::Post(std::move(owner), [done = std::move(done), given = code] { done(given); });
    }
    void UnlockAchievement(const std::string&, engine::LifetimeToken, std::function<void(bool)>) override {}
    void ShowAchievementsUI() override {}

    bool signsIn = true;
    std::string code = kCode;
    int authentications = 0;
    int codeRequests = 0;
    bool forcedRefresh = false;
};

// The first three post a result through the queue. Silent gives none by itself and leaves the time
// limit to end the wait.
enum class Backend { Succeeds, Fails, Cancels, Silent };

class FakeAuthClient : public platform::AuthClient {
public:
    void SignInWithServerAuthCode(const std::string& code, engine::LifetimeToken owner,
                                  std::function<void(const Result&)> done) override {
        receivedCode = code;
        // Taken from the unscaled clock because the time limit is measured in real time. The
        // initial -1 means that the backend has not been asked yet.
        askedAt = engine::Time::unscaledTime;
        if (answer == Backend::Silent) {
            // Keeps the callback so that a test can deliver an answer after the limit. It is
            // called directly and not through the queue, so it checks for itself that the owner is
            // still alive.
            late = [owner, done](const Result& result) {
                if (owner.Alive()) {
                    done(result);
                }
            };
            return;
        }
        Result result;
        result.status = answer == Backend::Succeeds ? Result::Status::Success
                        : answer == Backend::Fails  ? Result::Status::Failed
                                                    : Result::Status::Cancelled;
        // Only a success carries an account id.
        result.userId = answer == Backend::Succeeds ? "player-7" : "";
        engine::MainThread::Post(std::move(owner), [done = std::move(done), result] { done(result); });
    }
    void SignOut() override {}
    bool HasCurrentUser() const override { return false; }
    void DeleteUser(engine::LifetimeToken, std::function<void(const Result&)>) override {}
    void Reauthenticate(const std::string&, engine::LifetimeToken, std::function<void(const Result&)>) override {}

    Backend answer = Backend::Succeeds;
    std::string receivedCode;
    double askedAt = -1;
    std::function<void(const Result&)> late;
};

// What the rest of the game hears, in order.
struct Heard {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        std::string line = name;
        // A reason is joined with a colon, as in "sign_in_failed:firebaseAuthFailed"; an event
        // without one is recorded by its name alone.
        if (const std::string* reason = parameters.Find("reason")) {
            line += ":" + *reason;
        }
        lines.push_back(line);
        // The argument hides the member of the same name, hence the explicit this.
        this->parameters.push_back(parameters);
    }
    void OnSignInState(bool signedIn) { lines.push_back(signedIn ? "state:true" : "state:false"); }
    void OnLogin(bool loggedIn) { lines.push_back(loggedIn ? "login:true" : "login:false"); }
    // Kept apart from construction because GameEvents::Clear drops these subscriptions. The
    // fixture clears first and listens last, and a test that clears midway calls this again.
    void Listen() {
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &Heard::OnAnalytics);
        GameEvents::OnSignInStateChanged.Add(this, &Heard::OnSignInState);
        GameEvents::OnFirebaseLoginStatusChanged.Add(this, &Heard::OnLogin);
    }

    engine::Lifetime life;
    std::vector<std::string> lines;
    std::vector<GameEvents::TextParameters> parameters;
};

class SignInStandInTest : public ::testing::Test {
protected:
    SignInStandInTest() {
        GameConstants::Reset();
        GameEvents::Clear();
        FirebaseUserData::Reset();
        platform::GamesClient::Use(&games);
        platform::BackendServices::UseAccounts(&auth, nullptr);
        engine::SceneManager::Register("Splash", [](engine::Scene& scene) {
            scene.CreateObject("@SignInHandler").AddComponent<SignInStandIn>();
        });
        engine::SceneManager::Register("Game", [](engine::Scene& scene) { scene.CreateObject("Board"); });
        heard.Listen();
    }
    ~SignInStandInTest() override {
        app.Shutdown();
        // One test stops the game clock. The scale is global, so it is put back for the tests that
        // follow.
        engine::Time::timeScale = 1.0f;
        // An empty value lifts the forced reachability, which would otherwise carry over into
        // later tests.
        engine::NetworkReachability::Force(std::nullopt);
        engine::WebRequest::SetTransport(nullptr);
        platform::GamesClient::Use(nullptr);
        platform::BackendServices::UseAccounts(nullptr, nullptr);
        GameEvents::Clear();
        GameConstants::Reset();
        FirebaseUserData::Reset();
    }

    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        app.RunFrames(1);
    }
    // Starts a sign-in as a screen does; the callback notes its value and the backend flag.
    void StartSignIn(StateSignInFrom from) {
        GameEvents::StartSignIn(from, [this](bool signedIn) {
            const SignInStandIn* standIn = SignInStandIn::Instance();
            // The flag is read inside the callback because it is cleared later: this records
            // whether the backend was still being waited for when the screen got its answer.
            heard.lines.push_back(std::string("callback:") + (signedIn ? "true" : "false") +
                                  (standIn != nullptr && standIn->IsFirebaseAuthenticating() ? "+authenticating" : ""));
            ++callbacks;
        });
    }

    engine::TestApp app;
    TempSettingsStore store;
    FakeGamesClient games;
    FakeAuthClient auth;
    Heard heard;
    int callbacks = 0;
};

// The fields up to backend describe how the services behave; those from heard on are what the
// sign-in should leave behind.
struct SignInCase {
    const char* name;
    bool hasGamesService;
    bool gamesSignsIn;
    const char* code;
    bool hasBackend;
    Backend backend;
    std::vector<std::string> heard;
    // Follows the last state event and not the account: a silent backend leaves this true although
    // there is no user id.
    bool signedIn;
    // True in each row where the games service signs in, even if the backend then fails, so the
    // next launch tries again by itself.
    bool autoLogin;
    std::optional<std::string> userId;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the row's namespace. A
// failure then prints the row's name in place of its bytes.
void PrintTo(const SignInCase& row, std::ostream* out) { *out << row.name; }

class SignInOutcomeTest : public SignInStandInTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInOutcomeTest, CallsBackOnceAndLeavesTheAccountAsTheServicesAnswered) {
    const SignInCase& row = GetParam();
    if (!row.hasGamesService) {
        platform::GamesClient::Use(nullptr);
    }
    if (!row.hasBackend) {
        platform::BackendServices::UseAccounts(nullptr, nullptr);
    }
    games.signsIn = row.gamesSignsIn;
    games.code = row.code;
    auth.answer = row.backend;
    // The opposite of what the sign-in should leave, so a missing write shows.
    Preferences::SetHasAutoLoginEnabled(!row.autoLogin);
    engine::LogCapture log;
    Load("Splash");

    StartSignIn(StateSignInFrom::Settings);
    // Six seconds outlast the limit of five, so even the silent row has settled before the checks.
    app.Advance(6.0);

    EXPECT_EQ(heard.lines, row.heard);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(GameConstants::IsSignedIn, row.signedIn);
    EXPECT_EQ(Preferences::HasAutoLoginEnabled(), row.autoLogin);
    EXPECT_EQ(FirebaseUserData::userID, row.userId);
    EXPECT_EQ(FirebaseUserData::isLoggedIn, row.userId.has_value());
    EXPECT_FALSE(SignInStandIn::Instance()->IsFirebaseAuthenticating()) << "cleared at the latest after 5 s";
    EXPECT_FALSE(games.forcedRefresh);
    // The backend is asked only if all four conditions hold; otherwise the fake's recorded code
    // keeps its initial value.
    const bool backendAsked = row.hasGamesService && row.gamesSignsIn && row.hasBackend && *row.code != '\0';
    EXPECT_EQ(auth.receivedCode, backendAsked ? row.code : "");
    EXPECT_FALSE(log.Contains(kCode)) << "the server code is never logged";

    // The stored callback is empty if the backend was never asked, and calling an empty
    // std::function throws.
    if (row.backend == Backend::Silent && auth.late) {
        const std::vector<std::string> before = heard.lines;
        // A success is the telling late answer: if it were let through, it would log the player in
        // after the wait had been given up.
        platform::AuthClient::Result success;
        success.status = platform::AuthClient::Result::Status::Success;
        success.userId = "player-7";
        auth.late(success);
        app.RunFrames(2);
        EXPECT_EQ(heard.lines, before) << "an answer after the time limit is ignored";
        EXPECT_FALSE(FirebaseUserData::isLoggedIn);
    }
}

// When the games service itself fails, the state event comes before the callback and the screen
// hears false.
const std::vector<std::string> kGamesFailed = {"sign_in_started", "state:false", "callback:false",
                                               "sign_in_failed:Authentication failed."};
// Here the callback has already said true when the backend fails, so the following "state:false"
// is what takes the sign-in back. A failure, a cancellation and a missing backend all end this
// way.
const std::vector<std::string> kBackendFailed = {"sign_in_started", "callback:true+authenticating", "state:true",
                                                 "state:false", "sign_in_failed:firebaseAuthFailed"};

INSTANTIATE_TEST_SUITE_P(Outcomes, SignInOutcomeTest,
    ::testing::Values(
        SignInCase{"NoGamesService", false, true, kCode, true, Backend::Succeeds, kGamesFailed, false, false, std::nullopt},
        SignInCase{"GamesServiceRefuses", true, false, kCode, true, Backend::Succeeds, kGamesFailed, false, false, std::nullopt},
        SignInCase{"EmptyServerCode", true, true, "", true, Backend::Succeeds,
                   {"sign_in_started", "callback:true+authenticating"}, false, true, std::nullopt},
        SignInCase{"BackendSucceeds", true, true, kCode, true, Backend::Succeeds,
                   {"sign_in_started", "callback:true+authenticating", "state:true", "login:true", "sign_in_success"},
                   true, true, "player-7"},
        SignInCase{"BackendFails", true, true, kCode, true, Backend::Fails, kBackendFailed, false, true, std::nullopt},
        SignInCase{"BackendCancels", true, true, kCode, true, Backend::Cancels, kBackendFailed, false, true, std::nullopt},
        SignInCase{"NoBackend", true, true, kCode, false, Backend::Succeeds, kBackendFailed, false, true, std::nullopt},
        SignInCase{"BackendSilent", true, true, kCode, true, Backend::Silent,
                   {"sign_in_started", "callback:true+authenticating", "state:true"}, true, true, std::nullopt}),
    [](const ::testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

TEST_F(SignInStandInTest, ASilentBackendHoldsTheStartUpCheckForFiveSecondsOfRealTime) {
    auth.answer = Backend::Silent;
    Load("Splash");
    StartSignIn(StateSignInFrom::Auto);
    // The games service's answers take frames to arrive, so the time is measured from the moment
    // the backend is asked and not from the start of the sign-in.
    ASSERT_TRUE(app.RunUntil([this] { return auth.askedAt >= 0; }, 1));
    const double askedAt = auth.askedAt;
    // A paused game still times out: the limit is real time.
    engine::Time::timeScale = 0.0f;
    // Stops just short of the limit, so a wait that ended early would be caught here.
    app.Advance(4.9);
    EXPECT_TRUE(SignInStandIn::Instance()->IsFirebaseAuthenticating());
    ASSERT_TRUE(app.RunUntil([] { return !SignInStandIn::Instance()->IsFirebaseAuthenticating(); }, 1));
    // Two frames at 60 per second, about 0.033 s, allow for the limit being noticed only when a
    // frame runs.
    EXPECT_NEAR(engine::Time::unscaledTime - askedAt, 5.0, 2.0 / 60.0);
}

TEST_F(SignInStandInTest, ReportsWhereTheSignInCameFromAndWhichPlayerItIs) {
    struct Origin {
        StateSignInFrom from;
        int existingUser;
        const char* comingFrom;
        const char* userType;
    };
    Load("Splash");
    for (const Origin origin : {Origin{StateSignInFrom::Auto, 0, "Auto", "fresh_install"},
                                Origin{StateSignInFrom::Settings, 1, "Settings", "new"},
                                Origin{StateSignInFrom::Achievements, 2, "Achievements", "existing"}}) {
        // The stored number selects the reported type: 0 gives "fresh_install", 1 gives "new" and
        // 2 gives "existing".
        GameConstants::isExistingUser = origin.existingUser;
        // Emptied in each round, so the expected two entries belong to this sign-in alone.
        heard.parameters.clear();
        StartSignIn(origin.from);
        app.Advance(0.2);
        ASSERT_EQ(heard.parameters.size(), 2u) << origin.comingFrom << ": started and succeeded";
        for (const GameEvents::TextParameters& parameters : heard.parameters) {
            EXPECT_EQ(parameters.At("coming_from"), origin.comingFrom);
            EXPECT_EQ(parameters.At("user_type"), origin.userType);
        }
    }
}

TEST_F(SignInStandInTest, OneStandInAnswersOnceAfterEverySplashLoad) {
    Load("Splash");
    SignInStandIn* first = SignInStandIn::Instance();
    ASSERT_NE(first, nullptr);
    for (const bool gameSceneDroppedTheHandlers : {true, false, true}) {
        Load("Game");
        if (gameSceneDroppedTheHandlers) {
            GameEvents::Clear();
            heard.Listen();
        }
        Load("Splash");
        // One more frame lets the copy made by the new splash finish removing itself before the
        // objects are counted.
        app.RunFrames(1);
        EXPECT_EQ(SignInStandIn::Instance(), first);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<SignInStandIn>().size(), 1u) << "the copy removed itself";

        const int authenticationsBefore = games.authentications;
        const int callbacksBefore = callbacks;
        StartSignIn(StateSignInFrom::Settings);
        app.Advance(0.2);
        // Exactly one more: a lost subscription would add none, a doubled one two.
        EXPECT_EQ(games.authentications, authenticationsBefore + 1);
        EXPECT_EQ(callbacks, callbacksBefore + 1);
    }
}

// The app's own splash and the stand-in together, through two launches in one run: each
// automatic sign-in is answered once and the game scene comes up both times.
TEST_F(SignInStandInTest, TheSplashSignsInAutomaticallyEachTimeItLoads) {
    engine::NetworkReachability::Force(true);
    auto network = std::make_shared<engine::LocalTransport>();
    // Sends web requests to the local transport, so the splash's connection probe needs no real
    // network.
    engine::WebRequest::SetTransport(network);
    GameConstants::isFirebaseInitialized = true;
    Preferences::SetHasAutoLoginEnabled(true);
    engine::SceneManager::Register("Splash", [](engine::Scene& scene) {
        scene.CreateObject("@SignInHandler").AddComponent<SignInStandIn>();
        UISplashScreen::MakeTemplate(SplashSettings{1.0f, "https://probe.test/", 1.0f}).Instantiate();
    });

    for (int launch = 1; launch <= 2; ++launch) {
        engine::SceneManager::LoadScene("Splash");
        ASSERT_TRUE(app.RunUntil([] { return engine::SceneManager::ActiveScene().Name() == "Game"; }, 10,
                                 std::chrono::microseconds(300)))
            << "launch " << launch;
        // The count runs across both launches, so equality means that each launch signed in
        // exactly once.
        EXPECT_EQ(games.authentications, launch);
        EXPECT_TRUE(GameConstants::IsSignedIn);
        EXPECT_EQ(FirebaseUserData::userID, "player-7");
        // The game scene ends and takes the hub's handlers with it.
        GameEvents::Clear();
    }
}

} // namespace
} // namespace PTQ
