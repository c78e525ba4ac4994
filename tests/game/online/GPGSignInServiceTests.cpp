/*
 * Drives the sign-in service through signing in, signing out and deleting an account, against a
 * scripted games service and a scripted backend. A sign-in runs in two steps: the games service
 * gives a server code, then the backend turns that code into a user, and the caller hears back
 * after the first step while the second is still running. The fakes answer a frame later, keep
 * quiet, or hold an answer back for after the time limit. A listener on the event hub writes down
 * what the game hears, and the tests compare its lines in order. The hub, the constants and the
 * clients are shared by the process, so the fixture sets and resets them.
 */
#include "game/online/GPGSignInService.h"
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>
#include <fmt/format.h>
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
#include "game/gameplay/GameController.h"
#include "game/menus/UISplashScreen.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/online/FirebaseUserData.h"
#include "platform/backend/BackendServices.h"
#include "platform/games/GamesClient.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/CatalogueFolder.h"

namespace PTQ {
namespace {

// The common start of the codes handed out, so one search of the log for it finds any of them.
constexpr const char* kCode = "code-4711";
constexpr const char* kAccount = "player-7";

enum class Games { SignsIn, Refuses, Silent };
enum class Backend { Succeeds, Fails, Cancels, Silent, Late };

using AuthResult = platform::AuthClient::Result;

// Builds the backend's result for a scripted outcome. Anything but Fails and Cancels counts as a
// success; a success carries the user id and no error, the other two an error and no user id.
AuthResult Answer(Backend backend) {
    AuthResult result;
    result.status = backend == Backend::Fails     ? AuthResult::Status::Failed
                    : backend == Backend::Cancels ? AuthResult::Status::Cancelled
                                                  : AuthResult::Status::Success;
    if (result.Succeeded()) {
        result.userId = kAccount;
    } else {
        result.error = "recent login required";
    }
    return result;
}

// Answers a frame later through the main-thread queue, as the real service does. A silent
// sign-in keeps its answer, so a test can give it after the time limit. Each code is new.
class FakeGamesClient : public platform::GamesClient {
public:
    void Authenticate(engine::LifetimeToken owner, std::function<void(bool)> done) override {
        ++authentications;
        if (answer == Games::Silent) {
            // When released, the games service counts as signed in even if the asker is gone: its
            // own state changes either way, and just the callback depends on the owner.
            held = [this, owner, done] {
                signedIn = true;
                if (owner.Alive()) {
                    done(true);
                }
            };
            return;
        }
        engine::MainThread::Post(std::move(owner), [this, done = std::move(done), ok = answer == Games::SignsIn] {
            // A refused attempt does not undo an earlier sign-in.
            signedIn = signedIn || ok;
            done(ok);
        });
    }
    void RequestServerSideAccess(bool forceRefresh, engine::LifetimeToken owner,
                                 std::function<void(const std::string&)> done) override {
        forcedRequests.push_back(forceRefresh);
        // The request has already been noted, so the numbering starts at one: "code-4711#1", then
        // "code-4711#2". Without a signed-in player, or with givesCode off, the code is empty.
        std::string code = signedIn && givesCode ? fmt::format("{}#{}", kCode, forcedRequests.size()) : "";
        // Empty codes are kept too, so entry i here belongs to entry i of forcedRequests.
        givenCodes.push_back(code);
        engine::MainThread::Post(std::move(owner), [done = std::move(done), code] { done(code); });
    }
    void UnlockAchievement(const std::string&, engine::LifetimeToken, std::function<void(bool)>) override {}
    void ShowAchievementsUI() override {}

    Games answer = Games::SignsIn;
    bool givesCode = true;
    bool signedIn = false;
    int authentications = 0;
    std::vector<bool> forcedRequests;
    std::vector<std::string> givenCodes;
    std::function<void()> held;
};

// The backend's answers: sign-ins by `answer`, deletions and proofs from their queues (a
// failure when empty). Silent calls never answer; a late sign-in keeps its answer for the test.
class FakeAuthClient : public platform::AuthClient {
public:
    void SignInWithServerAuthCode(const std::string& code, engine::LifetimeToken owner,
                                  std::function<void(const Result&)> done) override {
        signInCodes.push_back(code);
        // Unscaled time goes on while the game is paused, so a test can measure the backend's time
        // limit from this moment.
        askedAt = engine::Time::unscaledTime;
        if (answer == Backend::Silent) {
            return;
        }
        if (answer == Backend::Late) {
            // The released answer reports success but leaves hasUser as it is.
            held = [owner, done] {
                if (owner.Alive()) {
                    done(Answer(Backend::Succeeds));
                }
            };
            return;
        }
        Reply(std::move(owner), std::move(done), answer, [this](const Result& result) { hasUser = result.Succeeded(); });
    }
    void SignOut() override {
        // Noted and done within the call, unlike the other backend calls, which answer through the
        // queue.
        Note("auth:signout");
        hasUser = false;
    }
    bool HasCurrentUser() const override { return hasUser; }
    void DeleteUser(engine::LifetimeToken owner, std::function<void(const Result&)> done) override {
        Note("delete");
        Reply(std::move(owner), std::move(done), Next(deletions), [this](const Result& result) {
            // Only a successful deletion takes the user away; after a failed or cancelled one the
            // account can be tried again.
            hasUser = hasUser && !result.Succeeded();
        });
    }
    void Reauthenticate(const std::string& code, engine::LifetimeToken owner,
                        std::function<void(const Result&)> done) override {
        Note("reauthenticate");
        proofCodes.push_back(code);
        Reply(std::move(owner), std::move(done), Next(proofs), [](const Result&) {});
    }

    Backend answer = Backend::Succeeds;
    bool hasUser = false;
    // Each call takes one outcome from the front, so {Fails, Succeeds} fails the first deletion
    // and lets the second through.
    std::deque<Backend> deletions;
    std::deque<Backend> proofs;
    std::vector<std::string> signInCodes;
    std::vector<std::string> proofCodes;
    // Negative until the backend is first asked, which is how a test waits for that moment.
    double askedAt = -1;
    std::function<void()> held;
    // Not owned; while it is null nothing is noted. A test points it at its own list to see
    // backend calls and game events in one order.
    std::vector<std::string>* journal = nullptr;

private:
    static Backend Next(std::deque<Backend>& queue) {
        if (queue.empty()) {
            return Backend::Fails;
        }
        const Backend next = queue.front();
        queue.pop_front();
        return next;
    }
    void Note(const char* line) {
        if (journal != nullptr) {
            journal->push_back(line);
        }
    }
    // Answers on the main thread with a result fixed at the time of the request. The fake's own
    // state is changed before the callback runs, so code called back already sees whether there is
    // a user. A silent outcome drops the callback for good.
    static void Reply(engine::LifetimeToken owner, std::function<void(const Result&)> done, Backend backend,
                      std::function<void(const Result&)> apply) {
        if (backend == Backend::Silent) {
            return;
        }
        engine::MainThread::Post(std::move(owner), [done = std::move(done), apply = std::move(apply), result = Answer(backend)] {
            apply(result);
            done(result);
        });
    }
};

// What the rest of the game hears, in order.
struct Heard {
    engine::LifetimeToken Token() const { return life.Token(); }
    // Puts the reason behind the event's name, as in "sign_in_failed:firebaseAuthFailed", so that
    // one comparison of lines covers both. The full parameters are kept aside for the checks on
    // origin and user type.
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        std::string line = name;
        if (const std::string* reason = parameters.Find("reason")) {
            line += ":" + *reason;
        }
        lines.push_back(line);
        this->parameters.push_back(parameters);
    }
    void OnSignInState(bool signedIn) { lines.push_back(signedIn ? "state:true" : "state:false"); }
    void OnLogin(bool loggedIn) { lines.push_back(loggedIn ? "login:true" : "login:false"); }
    // Has to be called again after each GameEvents::Clear, which takes these handlers off the hub
    // as well.
    void Listen() {
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &Heard::OnAnalytics);
        GameEvents::OnSignInStateChanged.Add(this, &Heard::OnSignInState);
        GameEvents::OnFirebaseLoginStatusChanged.Add(this, &Heard::OnLogin);
    }

    engine::Lifetime life;
    std::vector<std::string> lines;
    std::vector<GameEvents::TextParameters> parameters;
};

class SignInServiceTest : public ::testing::Test {
protected:
    SignInServiceTest() {
        GameConstants::Reset();
        GameEvents::Clear();
        FirebaseUserData::Reset();
        // Comes after the reset; a backend that is not ready would not be asked to sign in.
        GameConstants::isFirebaseInitialized = true;
        platform::GamesClient::Use(&games);
        platform::BackendServices::UseAccounts(&auth, nullptr);
        engine::SceneManager::Register("Splash", [](engine::Scene& scene) {
            scene.CreateObject("@SignInHandler").AddComponent<GPGSignInService>();
        });
        engine::SceneManager::Register("Game", [](engine::Scene& scene) { scene.CreateObject("Board"); });
        // Comes after the Clear above, which would otherwise drop these handlers.
        heard.Listen();
    }
    ~SignInServiceTest() override {
        // Components are ended while the fakes are still installed. The rest puts back values that
        // single tests change, such as the time scale of a paused game or the forced network
        // state, so that they don't reach the next test.
        app.Shutdown();
        engine::Time::timeScale = 1.0f;
        engine::NetworkReachability::Force(std::nullopt);
        engine::WebRequest::SetTransport(nullptr);
        platform::GamesClient::Use(nullptr);
        platform::BackendServices::UseAccounts(nullptr, nullptr);
        GameEvents::Clear();
        GameConstants::Reset();
        FirebaseUserData::Reset();
    }

    static FirebaseAuthService& Service() { return *FirebaseAuthService::Instance(); }
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        app.RunFrames(1);
    }
    // Starts a sign-in as a screen does; the callback notes its value and the backend flag.
    void StartSignIn(StateSignInFrom from) {
        // The suffix "+authenticating" shows that the caller was answered while the backend step
        // was still open. The instance is checked for null because the callback may run when no
        // service is there.
        GameEvents::StartSignIn(from, [this](bool signedIn) {
            const FirebaseAuthService* service = FirebaseAuthService::Instance();
            heard.lines.push_back(std::string("callback:") + (signedIn ? "true" : "false") +
                                  (service != nullptr && service->IsFirebaseAuthenticating() ? "+authenticating" : ""));
            ++callbacks;
        });
    }
    void SignInFully() {
        StartSignIn(StateSignInFrom::Settings);
        // Waits for the backend's login and not just for the callback, which comes earlier. A
        // failed ASSERT here ends this helper but not the test that called it.
        ASSERT_TRUE(app.RunUntil([] { return FirebaseUserData::isLoggedIn; }, 1));
    }

    engine::TestApp app;
    TempSettingsStore store;
    FakeGamesClient games;
    FakeAuthClient auth;
    Heard heard;
    int callbacks = 0;
};

// One way the two services can answer, then what must be left: the lines heard in order, the
// signed-in flag, the automatic login and the user id, empty when the backend gave none.
struct SignInCase {
    const char* name;
    bool hasGamesService;
    Games games;
    bool givesCode;
    bool backendReady;
    Backend backend;
    std::vector<std::string> heard;
    bool signedIn;
    bool autoLogin;
    std::optional<std::string> userId;
};

// Where a sign-in was started and the texts expected in its analytics. The existingUser values 0,
// 1 and 2 are reported as "fresh_install", "new" and "existing".
struct Origin {
    StateSignInFrom from;
    int existingUser;
    const char* comingFrom;
    const char* userType;
};

void PrintTo(const SignInCase& row, std::ostream* out) { *out << row.name; }
void PrintTo(const Origin& origin, std::ostream* out) { *out << origin.comingFrom; }

// Each outcome is run from each origin: ten outcomes and three origins make thirty tests.
class SignInOutcomeTest : public SignInServiceTest,
                          public ::testing::WithParamInterface<std::tuple<SignInCase, Origin>> {};

TEST_P(SignInOutcomeTest, CallsBackOnceAndLeavesTheAccountAsTheServicesAnswered) {
    const auto& [row, origin] = GetParam();
    if (!row.hasGamesService) {
        platform::GamesClient::Use(nullptr);
    }
    GameConstants::isFirebaseInitialized = row.backendReady;
    GameConstants::isExistingUser = origin.existingUser;
    games.answer = row.games;
    games.givesCode = row.givesCode;
    auth.answer = row.backend;
    // The opposite of what the sign-in should leave, so a missing write shows.
    Preferences::SetHasAutoLoginEnabled(!row.autoLogin);
    engine::LogCapture log;
    Load("Splash");

    StartSignIn(origin.from);
    // Six seconds go past the five-second limit, so the silent rows have given up before the
    // checks.
    app.Advance(6.0);

    EXPECT_EQ(heard.lines, row.heard);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(GameConstants::IsSignedIn, row.signedIn);
    EXPECT_EQ(Preferences::HasAutoLoginEnabled(), row.autoLogin);
    EXPECT_EQ(FirebaseUserData::userID, row.userId);
    EXPECT_EQ(FirebaseUserData::isLoggedIn, row.userId.has_value());
    EXPECT_FALSE(Service().IsFirebaseAuthenticating()) << "cleared at the latest after 5 s";
    for (const GameEvents::TextParameters& parameters : heard.parameters) {
        EXPECT_EQ(parameters.At("coming_from"), origin.comingFrom);
        EXPECT_EQ(parameters.At("user_type"), origin.userType);
    }
    // Works out from the row how far the sign-in should get: no code is asked for unless the games
    // service signs in, and the backend is not asked unless there is a code and it is ready.
    const bool gamesSignedIn = row.hasGamesService && row.games == Games::SignsIn;
    if (gamesSignedIn) {
        ASSERT_FALSE(games.forcedRequests.empty());
        EXPECT_FALSE(games.forcedRequests.front()) << "the sign-in's code is not forced";
    }
    const bool backendAsked = gamesSignedIn && row.givesCode && row.backendReady;
    // The first code given is the sign-in's own. When the backend fails, the lost sign-in state
    // makes the service ask for another code, so the last one may be a different code.
    EXPECT_EQ(auth.signInCodes, backendAsked ? std::vector<std::string>{games.givenCodes.front()} : std::vector<std::string>{});
    EXPECT_FALSE(log.Contains(kCode)) << "a server code is never logged";

    // Answers after the time limit change nothing.
    const std::vector<std::string> before = heard.lines;
    // Rows that held nothing back leave both functions empty, and an empty std::function must not
    // be called.
    for (std::function<void()>* held : {&games.held, &auth.held}) {
        if (*held) {
            (*held)();
        }
    }
    app.RunFrames(2);
    EXPECT_EQ(heard.lines, before);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(FirebaseUserData::isLoggedIn, row.userId.has_value());
}

// The games service failed: the state goes to false before the caller hears it, and the analytics
// line comes last. The same lines are expected for a refusal, for silence and for no service at
// all.
const std::vector<std::string> kGamesFailed = {"sign_in_started", "state:false", "callback:false",
                                               "sign_in_failed:Authentication failed."};
// The caller has already been told true when the backend fails, so the failure reaches the game
// through the state, which goes from true back to false.
const std::vector<std::string> kBackendFailed = {"sign_in_started", "callback:true+authenticating", "state:true",
                                                 "state:false", "sign_in_failed:firebaseAuthFailed"};
// With no answer from the backend the player stays signed in to the game, and neither success nor
// failure is reported.
const std::vector<std::string> kBackendUnanswered = {"sign_in_started", "callback:true+authenticating", "state:true"};

// The automatic login depends on the games service and not on the backend: it ends on in each row
// where the games service signed in, even with an empty code, and off in the three where it did
// not. An empty code also leaves the signed-in flag false, since no state change is raised.
INSTANTIATE_TEST_SUITE_P(Outcomes, SignInOutcomeTest,
    ::testing::Combine(
        ::testing::Values(
            SignInCase{"BackendSucceeds", true, Games::SignsIn, true, true, Backend::Succeeds,
                       {"sign_in_started", "callback:true+authenticating", "state:true", "login:true", "sign_in_success"},
                       true, true, kAccount},
            SignInCase{"BackendFails", true, Games::SignsIn, true, true, Backend::Fails, kBackendFailed, false, true, std::nullopt},
            SignInCase{"BackendCancels", true, Games::SignsIn, true, true, Backend::Cancels, kBackendFailed, false, true,
                       std::nullopt},
            SignInCase{"BackendSilent", true, Games::SignsIn, true, true, Backend::Silent, kBackendUnanswered, true, true,
                       std::nullopt},
            SignInCase{"BackendLate", true, Games::SignsIn, true, true, Backend::Late, kBackendUnanswered, true, true,
                       std::nullopt},
            SignInCase{"BackendNotReady", true, Games::SignsIn, true, false, Backend::Succeeds, kBackendUnanswered, true,
                       true, std::nullopt},
            SignInCase{"EmptyServerCode", true, Games::SignsIn, false, true, Backend::Succeeds,
                       {"sign_in_started", "callback:true+authenticating"}, false, true, std::nullopt},
            SignInCase{"GamesServiceCancels", true, Games::Refuses, true, true, Backend::Succeeds, kGamesFailed, false, false,
                       std::nullopt},
            SignInCase{"GamesServiceSilent", true, Games::Silent, true, true, Backend::Succeeds, kGamesFailed, false, false,
                       std::nullopt},
            SignInCase{"NoGamesService", false, Games::SignsIn, true, true, Backend::Succeeds, kGamesFailed, false, false,
                       std::nullopt}),
        ::testing::Values(Origin{StateSignInFrom::Auto, 0, "Auto", "fresh_install"},
                          Origin{StateSignInFrom::Settings, 1, "Settings", "new"},
                          Origin{StateSignInFrom::Achievements, 2, "Achievements", "existing"})),
    [](const ::testing::TestParamInfo<std::tuple<SignInCase, Origin>>& info) {
        // GoogleTest needs a different name for each combination, so both parts go in, as in
        // "BackendFailsFromAuto".
        return std::string(std::get<0>(info.param).name) + "From" + std::get<1>(info.param).comingFrom;
    });

// Both waits are real time, so a paused game still ends them.
TEST_F(SignInServiceTest, SilentServicesAreGivenUpAfterFiveSecondsOfRealTime) {
    engine::Time::timeScale = 0.0f;
    games.answer = Games::Silent;
    Load("Splash");
    StartSignIn(StateSignInFrom::Auto);
    // Still short of five seconds; the callback must then come within the next second.
    app.Advance(4.9);
    EXPECT_EQ(callbacks, 0);
    ASSERT_TRUE(app.RunUntil([this] { return callbacks == 1; }, 1));
    // The sign-in began at the very start of the run, so the total time is close to the wait
    // itself. The tolerance is two frames at sixty a second, about 0.033 seconds.
    EXPECT_NEAR(engine::Time::unscaledTime, 5.0, 2.0 / 60.0);

    games.answer = Games::SignsIn;
    auth.answer = Backend::Silent;
    StartSignIn(StateSignInFrom::Auto);
    ASSERT_TRUE(app.RunUntil([this] { return auth.askedAt >= 0; }, 1));
    // The second limit counts from the request to the backend, not from the start of the sign-in,
    // so the moment of asking is kept as the new zero.
    const double askedAt = auth.askedAt;
    app.Advance(4.9);
    EXPECT_TRUE(Service().IsFirebaseAuthenticating());
    ASSERT_TRUE(app.RunUntil([] { return !FirebaseAuthService::Instance()->IsFirebaseAuthenticating(); }, 1));
    EXPECT_NEAR(engine::Time::unscaledTime - askedAt, 5.0, 2.0 / 60.0);
}

// Signed out of the game: a games service that gives no fresh code has lost its access, and the
// next launch does not sign in by itself.
TEST_F(SignInServiceTest, LosingTheSignInAsksTheGamesServiceForAFreshCode) {
    struct Case {
        bool state;
        bool givesCode;
        std::vector<bool> requests;
        bool autoLogin;
    };
    Load("Splash");
    // Set by hand because no sign-in runs here, and the fake gives no code unless it is signed in.
    games.signedIn = true;
    // A lost sign-in with a fresh code keeps the automatic login, one with an empty code turns it
    // off, and a gained sign-in asks for nothing. The login is switched on before each row, so a
    // row that should keep it cannot pass on what the previous one left.
    for (const Case& row : {Case{false, true, {true}, true}, Case{false, false, {true}, false}, Case{true, false, {}, true}}) {
        games.forcedRequests.clear();
        games.givesCode = row.givesCode;
        Preferences::SetHasAutoLoginEnabled(true);
        GameEvents::ChangeSignInState(row.state);
        app.RunFrames(2);
        EXPECT_EQ(games.forcedRequests, row.requests) << row.state << row.givesCode;
        EXPECT_EQ(Preferences::HasAutoLoginEnabled(), row.autoLogin) << row.state << row.givesCode;
    }
}

// Signing out leaves the games service signed in and wipes the account, the flags, the progress
// keys and the controller's progress, in that order, and the check starts over.
TEST_F(SignInServiceTest, SigningOutWipesTheAccountThenTheProgressInOrder) {
    CatalogueFolder catalogue;
    Preferences::SetIsTutorialCompleted(true);
    Load("Splash");
    auto& controller = engine::GameObject::Create("GameController").AddComponent<GameController>(catalogue.Load());
    auto& ads = engine::GameObject::Create("Ads").AddComponent<AdMediationHandler>();
    SignInFully();
    // From here on each thing that signing out must wipe is given a value, so that its word shows
    // in the journal until it is gone.
    controller.SetCoins(120);
    Preferences::SetHasDataSynced(true);
    Preferences::SetFirebaseUserID(kAccount);
    Preferences::ClaimMysteryGift(controller.GetMysteryGiftLevelNum());
    ads.isRewardedTimerRunning = true;

    std::vector<std::string> journal;
    // Writes an event together with a word for each piece of the account still present at that
    // moment. The first event of the sign-out carries all eight words, and "reset" must carry
    // none, which proves that the wipe was complete before listeners were told of it.
    const auto note = [&](const std::string& what) {
        journal.push_back(what + (Preferences::IsTutorialCompleted() ? " tutorial" : "") +
                          (Preferences::HasDataSynced() ? " synced" : "") +
                          (Preferences::HasAutoLoginEnabled() ? " auto" : "") +
                          (FirebaseUserData::userID ? " user" : "") +
                          (Preferences::FirebaseUserID().empty() ? "" : " linked") +
                          (Preferences::HasMysteryGiftClaimed(controller.GetMysteryGiftLevelNum()) ? " gift" : "") +
                          (controller.Coins() > 0 ? " coins" : "") + (ads.isRewardedTimerRunning ? " cooldown" : ""));
    };
    struct Listener {
        engine::LifetimeToken Token() const { return life.Token(); }
        void OnState(bool state) { note(state ? "state:true" : "state:false"); }
        void OnReset() { note("reset"); }
        void OnCheck() { note("check"); }
        void OnBackground() { note("background"); }
        engine::Lifetime life;
        std::function<void(const std::string&)> note;
    } listener;
    listener.note = note;
    GameEvents::OnSignInStateChanged.Add(&listener, &Listener::OnState);
    GameEvents::OnProgressReset.Add(&listener, &Listener::OnReset);
    GameEvents::OnCheckProgressStarted.Add(&listener, &Listener::OnCheck);
    GameEvents::OnSwitchToActiveChapterBackground.Add(&listener, &Listener::OnBackground);
    // The backend's line goes into the same journal, which shows its sign-out between the first
    // state change and the reset. That line carries no words, since the fake writes it without
    // this lambda.
    auth.journal = &journal;

    GameEvents::StartSignOut();
    auth.journal = nullptr;
    // Lets the check for a fresh code, started by the state change, get its answer; the automatic
    // login is judged after that.
    app.RunFrames(2);

    EXPECT_EQ(journal, (std::vector<std::string>{"state:false tutorial synced auto user linked gift coins cooldown",
                                                 "auth:signout", "reset", "check", "background", "state:false"}));
    EXPECT_FALSE(GameConstants::IsSignedIn);
    EXPECT_FALSE(FirebaseUserData::isLoggedIn);
    EXPECT_FALSE(auth.hasUser);
    EXPECT_TRUE(games.signedIn) << "the games service stays signed in";
    EXPECT_FALSE(Preferences::HasAutoLoginEnabled()) << "a fresh code after signing out brings nothing back";
}

TEST_F(SignInServiceTest, OneServiceAnswersOnceAfterEverySplashLoad) {
    Load("Splash");
    FirebaseAuthService* first = FirebaseAuthService::Instance();
    ASSERT_NE(first, nullptr);
    // Covers both ways back to "Splash": with the handlers dropped, the surviving service has to
    // add them again; with them still there, it must not add them twice. A mistake either way
    // would change the counts below.
    for (const bool gameSceneDroppedTheHandlers : {true, false, true}) {
        Load("Game");
        if (gameSceneDroppedTheHandlers) {
            GameEvents::Clear();
            // The listener lost its handlers in the same Clear.
            heard.Listen();
        }
        Load("Splash");
        app.RunFrames(1);
        EXPECT_EQ(FirebaseAuthService::Instance(), first);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<GPGSignInService>().size(), 1u) << "the copy removed itself";

        // The totals run on through the rounds, so each round compares with its own starting
        // values.
        const int authenticationsBefore = games.authentications;
        const int callbacksBefore = callbacks;
        const std::size_t requestsBefore = games.forcedRequests.size();
        StartSignIn(StateSignInFrom::Settings);
        app.Advance(0.2);
        EXPECT_EQ(games.authentications, authenticationsBefore + 1);
        EXPECT_EQ(callbacks, callbacksBefore + 1);
        GameEvents::ChangeSignInState(false);
        // A second set of handlers would ask twice for the lost sign-in, which makes this count a
        // check for doubled handlers as well.
        EXPECT_EQ(games.forcedRequests.size(), requestsBefore + 2) << "the sign-in's code and one lost-access check";
    }
}

// Nothing on this platform needs the login checked: the routine ends without an answer.
TEST_F(SignInServiceTest, CheckingTheLoginEndsWithoutAnswering) {
    Load("Splash");
    bool answered = false;
    const engine::RoutineHandle checking =
        Service().StartRoutine(Service().CheckLogin([&answered](bool) { answered = true; }, true));
    app.RunFrames(3);
    EXPECT_FALSE(checking.IsRunning());
    EXPECT_FALSE(answered);
}

// The app's own splash and the service together, through two launches in one run: each
// automatic sign-in is answered once and the game scene comes up both times.
TEST_F(SignInServiceTest, TheSplashSignsInAutomaticallyEachTimeItLoads) {
    // The network is forced on and requests go to a local transport, so the splash does not depend
    // on the machine's own connection.
    engine::NetworkReachability::Force(true);
    auto network = std::make_shared<engine::LocalTransport>();
    engine::WebRequest::SetTransport(network);
    Preferences::SetHasAutoLoginEnabled(true);
    // Takes the place of the fixture's "Splash", which has no splash screen in it.
    engine::SceneManager::Register("Splash", [](engine::Scene& scene) {
        scene.CreateObject("@SignInHandler").AddComponent<GPGSignInService>();
        UISplashScreen::MakeTemplate(SplashSettings{1.0f, "https://probe.test/", 1.0f}).Instantiate();
    });

    for (int launch = 1; launch <= 2; ++launch) {
        engine::SceneManager::LoadScene("Splash");
        ASSERT_TRUE(app.RunUntil([] { return engine::SceneManager::ActiveScene().Name() == "Game"; }, 10,
                                 std::chrono::microseconds(300)))
            << "launch " << launch;
        // The count is not reset between launches, so matching the launch number means one sign-in
        // for each.
        EXPECT_EQ(games.authentications, launch);
        EXPECT_TRUE(GameConstants::IsSignedIn);
        EXPECT_EQ(FirebaseUserData::userID, kAccount);
        // The game scene ends and takes the hub's handlers with it.
        GameEvents::Clear();
    }
}

// One course of a deletion: the backend's outcomes for the delete and proof calls in order, how
// the games service behaves when asked to prove the player, and the journal of calls ending in the
// caller's answer, "deleted" or "kept".
struct DeletionCase {
    const char* name;
    std::deque<Backend> deletions;
    Games proofSignIn;
    bool freshCode;
    std::deque<Backend> proofs;
    std::vector<std::string> journal;
};

void PrintTo(const DeletionCase& row, std::ostream* out) { *out << row.name; }

class AccountDeletionTest : public SignInServiceTest, public ::testing::WithParamInterface<DeletionCase> {};

// A failed or cancelled attempt proves the player again through the games service and tries
// once more; whatever happens, one answer comes, at the end.
TEST_P(AccountDeletionTest, AnswersOnceAtTheEnd) {
    const DeletionCase& row = GetParam();
    Load("Splash");
    SignInFully();
    // The sign-in above has already used an authentication and a code, so the checks below count
    // from here.
    const int authenticationsBefore = games.authentications;
    const std::size_t requestsBefore = games.forcedRequests.size();
    // Changed after the full sign-in, which needs a willing games service; from now on the row
    // decides how the proof goes.
    games.answer = row.proofSignIn;
    games.givesCode = row.freshCode;
    auth.deletions = row.deletions;
    auth.proofs = row.proofs;
    std::vector<std::string> journal;
    auth.journal = &journal;
    engine::LogCapture log;

    Service().DeleteUserAccount([&journal](bool deleted) { journal.push_back(deleted ? "deleted" : "kept"); });
    // Long enough for a silent step to run into its limit and for the retry to finish.
    app.Advance(12.0);

    EXPECT_EQ(journal, row.journal);
    // A "deleted" straight after the first "delete" means that no proof was needed. Each row has
    // at least these two entries, so reading index 1 is in range.
    const bool proofAsked = row.journal[1] != "deleted";
    EXPECT_EQ(games.authentications - authenticationsBefore, proofAsked ? 1 : 0) << "the games service proves the player";
    const bool codeAsked = proofAsked && row.proofSignIn == Games::SignsIn;
    ASSERT_EQ(games.forcedRequests.size() - requestsBefore, codeAsked ? 1u : 0u);
    if (codeAsked) {
        EXPECT_TRUE(games.forcedRequests.back()) << "the proof's code is a fresh one";
    }
    // Rows in which the games service refuses, keeps silent or gives no code do not reach the
    // backend's proof, so there is no code to compare.
    if (std::count(row.journal.begin(), row.journal.end(), "reauthenticate") > 0) {
        // The proof must use the code just asked for, not the one from the sign-in: with the
        // sign-in's code ending in "#1", this one ends in "#2".
        EXPECT_EQ(auth.proofCodes, std::vector<std::string>{games.givenCodes.back()});
    }
    EXPECT_FALSE(log.Contains(kCode)) << "a code is never logged";
}

// There is at most one retry. In "FailsTwice" the proof succeeds, the second deletion fails, and
// the answer is "kept" without a third attempt. A proof that fails or stays silent ends the
// deletion before the second "delete".
INSTANTIATE_TEST_SUITE_P(Outcomes, AccountDeletionTest,
    ::testing::Values(
        DeletionCase{"Succeeds", {Backend::Succeeds}, Games::SignsIn, true, {}, {"delete", "deleted"}},
        DeletionCase{"FailsThenProvedThenSucceeds", {Backend::Fails, Backend::Succeeds}, Games::SignsIn, true,
                     {Backend::Succeeds}, {"delete", "reauthenticate", "delete", "deleted"}},
        DeletionCase{"CancelledThenProvedThenSucceeds", {Backend::Cancels, Backend::Succeeds}, Games::SignsIn, true,
                     {Backend::Succeeds}, {"delete", "reauthenticate", "delete", "deleted"}},
        DeletionCase{"SilentThenProvedThenSucceeds", {Backend::Silent, Backend::Succeeds}, Games::SignsIn, true,
                     {Backend::Succeeds}, {"delete", "reauthenticate", "delete", "deleted"}},
        DeletionCase{"FailsTwice", {Backend::Fails, Backend::Fails}, Games::SignsIn, true, {Backend::Succeeds},
                     {"delete", "reauthenticate", "delete", "kept"}},
        DeletionCase{"BackendRefusesTheProof", {Backend::Fails}, Games::SignsIn, true, {Backend::Fails},
                     {"delete", "reauthenticate", "kept"}},
        DeletionCase{"BackendSilentOnTheProof", {Backend::Fails}, Games::SignsIn, true, {Backend::Silent},
                     {"delete", "reauthenticate", "kept"}},
        DeletionCase{"GamesServiceRefusesTheProof", {Backend::Cancels}, Games::Refuses, true, {}, {"delete", "kept"}},
        DeletionCase{"GamesServiceSilentOnTheProof", {Backend::Fails}, Games::Silent, true, {}, {"delete", "kept"}},
        DeletionCase{"NoFreshCode", {Backend::Fails}, Games::SignsIn, false, {}, {"delete", "kept"}}),
    [](const ::testing::TestParamInfo<DeletionCase>& info) { return std::string(info.param.name); });

TEST_F(SignInServiceTest, DeletingWithoutABackendAccountAnswersNoAtOnce) {
    Load("Splash");
    std::vector<bool> answers;
    Service().DeleteUserAccount([&answers](bool deleted) { answers.push_back(deleted); });
    // Answered within the call, before any frame has run. The six seconds that follow go past the
    // five-second limit and show that no second answer comes from a wait left running.
    EXPECT_EQ(answers, std::vector<bool>{false});
    app.Advance(6.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(games.authentications, 0) << "nothing to prove again";
}

} // namespace
} // namespace PTQ
