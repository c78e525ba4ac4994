/*
 * Drives LocalAuthClient through sign-in, deletion and re-authentication, and checks both the
 * answers and the state they leave behind. A client and the test's code register work on one
 * server folder, so a code issued there can be redeemed by whichever client the test builds on it.
 * The session file belongs to a device folder, so two clients with different device names share
 * accounts but not sessions. A request goes out, the test app's time is advanced past the latency,
 * and the answer lands in a local of the helper that asked. The last test stands apart and reads
 * the behaviour from platform file JSON.
 */
#include "platform/backend/LocalAuthClient.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/CalendarClock.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "platform/common/ServerAuthCodes.h"

namespace platform {
namespace {

using Kind = CallOutcome::Kind;
using Status = AuthClient::Result::Status;

// Starts from a healthy outcome to carry the message, then replaces the kind and delay. The
// message shows up in failures; the cancelled cases below expect a fixed text of their own instead
// of "refused here".
CallOutcome Outcome(Kind kind, std::string message = "refused here", double lateSeconds = CallOutcome::kLateSeconds) {
    CallOutcome outcome = CallOutcome::Healthy(std::move(message));
    outcome.kind = kind;
    outcome.lateSeconds = lateSeconds;
    return outcome;
}

// The backend of a server folder of the test's own, with a device's folder beside it; codes come
// from the server's register as the games service issues them. Each client is one device's, or
// one run of the game.
class LocalAuthClientTest : public ::testing::Test {
protected:
    // The process id and test name in the folder keep tests that run at the same time apart. codes
    // is built from root, so root has to stay declared before it.
    LocalAuthClientTest()
        : root(std::filesystem::temp_directory_path() /
               ("glyphstead-auth-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          codes(root / "server") {
        // Accounts left by an earlier process with the same id would shift the expected
        // local-player numbers.
        std::filesystem::remove_all(root);
    }
    ~LocalAuthClientTest() override { std::filesystem::remove_all(root); }

    // The server folder is the same for each device name and just the session file differs: "a"
    // and "b" see the same accounts, each with its own signed-in user. The latency matches the 0.5
    // s the helpers below assume by default.
    AuthBehaviour Behaviour(const std::string& device = "a") const {
        AuthBehaviour behaviour;
        behaviour.latencySeconds = 0.5;
        behaviour.serverFolder = root / "server";
        behaviour.sessionFile = root / device / "auth_session.json";
        return behaviour;
    }
    std::string CodeOf(const std::string& player) { return codes.Issue(player); }

    // The answer after `seconds` (nothing earlier, checked just before it is due).
    template <typename Ask> std::optional<AuthClient::Result> AnswerOf(Ask ask, double seconds = 0.5) {
        // The callback writes into this local by reference, so an answer has to arrive before the
        // helper returns. The advances below cover the longest delay used here, 11 s.
        std::optional<AuthClient::Result> answer;
        ask([&answer](const AuthClient::Result& given) { answer = given; });
        // With 0.5 s this stops at 0.45 s, where an answer would be too early.
        app.Advance(seconds - 0.05);
        EXPECT_FALSE(answer.has_value()) << "not before " << seconds << " s";
        // Goes far past the due time, so an empty result means that no answer came, not that it
        // was slightly late.
        app.Advance(30.0);
        return answer;
    }
    // The token is the fixture's owner, which outlives the call, so a missing answer cannot be
    // blamed on a caller that went away. The two helpers below follow the same pattern.
    std::optional<AuthClient::Result> SignIn(LocalAuthClient& client, const std::string& code, double seconds = 0.5) {
        return AnswerOf([&](auto done) { client.SignInWithServerAuthCode(code, owner.Token(), done); }, seconds);
    }
    std::optional<AuthClient::Result> Delete(LocalAuthClient& client, double seconds = 0.5) {
        return AnswerOf([&](auto done) { client.DeleteUser(owner.Token(), done); }, seconds);
    }
    std::optional<AuthClient::Result> Reauthenticate(LocalAuthClient& client, const std::string& code,
                                                     double seconds = 0.5) {
        return AnswerOf([&](auto done) { client.Reauthenticate(code, owner.Token(), done); }, seconds);
    }
    // Tells silence ("no answer") from a success, whose error is empty, and spares the tests a
    // check before they read the optional.
    std::string Error(const std::optional<AuthClient::Result>& result) { return result ? result->error : "no answer"; }

    const std::filesystem::path root;
    engine::TestApp app;
    ServerAuthCodes codes;
    // Declared last and so destroyed first: callbacks bound to its token lapse before the app is
    // torn down.
    engine::Lifetime owner;
};

// Covers each reason for refusing a code, with its exact text and an empty user id, then shows
// that the refusals do not stop a later good code.
TEST_F(LocalAuthClientTest, OnlyAFreshCodeTheGamesServiceIssuedSignsInItsPlayer) {
    LocalAuthClient client(Behaviour());
    const std::string used = CodeOf("ana");
    ASSERT_TRUE(SignIn(client, used)->Succeeded());
    // Has to be issued before the clock moves, or it would not have aged.
    const std::string stale = CodeOf("ana");
    // One second past the lifetime. The used code is now too old as well, yet its case expects
    // "already used", so use has to be reported ahead of age.
    engine::CalendarClock::Set(engine::CalendarClock::Now() + std::chrono::seconds(ServerAuthCodes::kLifetimeSeconds + 1));
    struct Case {
        const char* name;
        std::string code;
        std::string error;
    };
    for (const Case& c : {Case{"empty", "", "no server authorization code was given"},
                          Case{"reused", used, "the server authorization code was already used"},
                          Case{"expired", stale, "the server authorization code has expired"},
                          Case{"forged", "4/0123456789abcdef", "the server authorization code is not one the games service issued"}}) {
        SCOPED_TRACE(c.name);
        const std::optional<AuthClient::Result> result = SignIn(client, c.code);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, Status::Failed);
        EXPECT_EQ(result->error, c.error);
        EXPECT_EQ(result->userId, "");
    }
    // This code is issued after the clock moved, so it is fresh. ana got her account from the
    // first sign-in, hence the same number again.
    EXPECT_EQ(SignIn(client, CodeOf("ana"))->userId, "local-player-1") << "a fresh one does";
}

// Numbers follow the order of first sign-ins: ana gets 1, boris 2, and ana coming back gets 1
// again, not 3.
TEST_F(LocalAuthClientTest, EachPlayerKeepsOneIdAcrossSignInsRestartsAndDevices) {
    auto device = std::make_unique<LocalAuthClient>(Behaviour("a"));
    EXPECT_FALSE(device->HasCurrentUser());
    EXPECT_EQ(SignIn(*device, CodeOf("ana"))->userId, "local-player-1");
    EXPECT_TRUE(device->HasCurrentUser());
    device->SignOut();
    EXPECT_FALSE(device->HasCurrentUser());
    EXPECT_EQ(SignIn(*device, CodeOf("boris"))->userId, "local-player-2");
    // Signs in over boris without a sign-out in between; the new player replaces the current one.
    EXPECT_EQ(SignIn(*device, CodeOf("ana"))->userId, "local-player-1");

    // The right-hand side is built before the old client is destroyed, so the session must already
    // be in the file by then. A client that saved it in its destructor would fail here.
    device = std::make_unique<LocalAuthClient>(Behaviour("a"));
    EXPECT_EQ(device->AccountId(), "local-player-1") << "the device stays signed in across a restart";
    EXPECT_EQ(device->Player(), "ana");
    LocalAuthClient other(Behaviour("b"));
    EXPECT_FALSE(other.HasCurrentUser()) << "another device has a session of its own";
    // The session is per device but the ids come from the shared server folder, so the second
    // device gets the same numbers for both players.
    EXPECT_EQ(SignIn(other, CodeOf("ana"))->userId, "local-player-1");
    EXPECT_EQ(SignIn(other, CodeOf("boris"))->userId, "local-player-2");
}

// Both devices sign in to one account, one of them deletes it, and the other has to notice without
// making a call of its own.
TEST_F(LocalAuthClientTest, ADeletionForgetsTheIdOnEveryDeviceAndTheNextSignInMakesANewOne) {
    LocalAuthClient device(Behaviour("a"));
    LocalAuthClient other(Behaviour("b"));
    ASSERT_TRUE(SignIn(device, CodeOf("ana"))->Succeeded());
    ASSERT_TRUE(SignIn(other, CodeOf("ana"))->Succeeded());

    const std::optional<AuthClient::Result> deleted = Delete(device);
    ASSERT_TRUE(deleted.has_value());
    EXPECT_TRUE(deleted->Succeeded());
    EXPECT_EQ(deleted->userId, "local-player-1");
    EXPECT_FALSE(device.HasCurrentUser()) << "signed out";
    // No time passes and no request is made on this client after the deletion, so its answer must
    // depend on the server's accounts and not on its session alone.
    EXPECT_FALSE(other.HasCurrentUser()) << "the account is gone from the other device too";
    EXPECT_EQ(device.IdOf("ana"), "");
    // The deletion also ended the session, so a second one finds nobody to delete.
    EXPECT_EQ(Error(Delete(device)), "no account is signed in");

    // Number 1 is free again but not handed out: the next new account is 2.
    EXPECT_EQ(SignIn(other, CodeOf("ana"))->userId, "local-player-2") << "a new account, never the old id";
    // Device "c" has no session; IdOf looks the player up in the server's accounts.
    EXPECT_EQ(LocalAuthClient(Behaviour("c")).IdOf("ana"), "local-player-2");
}

// With recentLoginRequired set, a deletion needs a successful re-authentication after the sign-in.
// Failed proofs must neither count nor spoil a good code.
TEST_F(LocalAuthClientTest, ARecentLoginIsProvedOnlyWithAFreshCodeOfTheSamePlayer) {
    AuthBehaviour behaviour = Behaviour();
    behaviour.recentLoginRequired = true;
    LocalAuthClient client(behaviour);
    EXPECT_EQ(Error(Reauthenticate(client, CodeOf("ana"))), "no account is signed in");
    ASSERT_TRUE(SignIn(client, CodeOf("ana"))->Succeeded());
    // The sign-in just made does not count as the proof.
    EXPECT_EQ(Error(Delete(client)), "recent login required");
    EXPECT_EQ(client.IdOf("ana"), "local-player-1") << "a failed deletion keeps the account";

    // Issued before the failing attempts and used after them, which shows that they leave other
    // codes of the player usable.
    const std::string fresh = CodeOf("ana");
    EXPECT_EQ(Error(Reauthenticate(client, CodeOf("boris"))), "the code belongs to another player");
    EXPECT_EQ(Error(Reauthenticate(client, "")), "no server authorization code was given");
    EXPECT_EQ(Error(Delete(client)), "recent login required") << "nothing was proved";
    const std::optional<AuthClient::Result> proved = Reauthenticate(client, fresh);
    ASSERT_TRUE(proved && proved->Succeeded());
    EXPECT_EQ(proved->userId, "local-player-1");
    // The proof used the code up. This failure does not withdraw the proof either, as the deletion
    // on the next line succeeds.
    EXPECT_EQ(Error(Reauthenticate(client, fresh)), "the server authorization code was already used");
    EXPECT_TRUE(Delete(client)->Succeeded());

    // The deletion removed the account, so this sign-in makes a new one, and the earlier proof
    // must not carry over to it.
    ASSERT_TRUE(SignIn(client, CodeOf("ana"))->Succeeded());
    EXPECT_EQ(Error(Delete(client)), "recent login required") << "a new sign-in must be proved again";
}

// Crosses the three calls with failure, cancellation, silence and lateness. Here a silent call
// changes nothing: no user after a silent sign-in, and the user still there after a silent
// deletion.
TEST_F(LocalAuthClientTest, EachKindOfCallEndsAsItsOutcomeSays) {
    enum class Call { SignIn, Delete, Reauthenticate };
    struct Case {
        const char* name;
        Call call;
        CallOutcome outcome;
        // When the answer is due, counted from the request; the helper checks that nothing comes
        // before it.
        double seconds;
        // Empty when no answer is expected at all.
        std::optional<Status> status;
        std::string error;
    };
    for (const Case& c :
         {Case{"sign-in failure", Call::SignIn, Outcome(Kind::Failure), 0.5, Status::Failed, "refused here"},
          Case{"sign-in cancelled", Call::SignIn, Outcome(Kind::Cancelled), 0.5, Status::Cancelled, "the sign-in was cancelled"},
          Case{"sign-in silence", Call::SignIn, Outcome(Kind::Silence), 0.5, std::nullopt, ""},
          Case{"sign-in late", Call::SignIn, Outcome(Kind::Late, "", 6.0), 6.0, Status::Success, ""},
          Case{"deletion failure", Call::Delete, Outcome(Kind::Failure, "server busy"), 0.5, Status::Failed, "server busy"},
          Case{"deletion cancelled", Call::Delete, Outcome(Kind::Cancelled), 0.5, Status::Cancelled, "the deletion was cancelled"},
          Case{"deletion silence", Call::Delete, Outcome(Kind::Silence), 0.5, std::nullopt, ""},
          Case{"deletion late", Call::Delete, Outcome(Kind::Late, "", 11.0), 11.0, Status::Success, ""},
          Case{"proof failure", Call::Reauthenticate, Outcome(Kind::Failure), 0.5, Status::Failed, "refused here"},
          Case{"proof cancelled", Call::Reauthenticate, Outcome(Kind::Cancelled), 0.5, Status::Cancelled, "the re-authentication was cancelled"},
          Case{"proof silence", Call::Reauthenticate, Outcome(Kind::Silence), 0.5, std::nullopt, ""},
          Case{"proof late", Call::Reauthenticate, Outcome(Kind::Late, "", 6.0), 6.0, Status::Success, ""}}) {
        SCOPED_TRACE(c.name);
        // The case name serves as the device name, so no session carries over from the case
        // before. The server's accounts do carry over, which is why ids are not compared here.
        LocalAuthClient client(Behaviour(c.name));
        // Deletion and re-authentication need a signed-in user. This runs before the outcome is
        // set, while the client is still healthy.
        if (c.call != Call::SignIn) {
            ASSERT_TRUE(SignIn(client, CodeOf("ana"))->Succeeded());
        }
        AuthBehaviour behaviour = Behaviour(c.name);
        (c.call == Call::SignIn ? behaviour.signIn : c.call == Call::Delete ? behaviour.deleteUser : behaviour.reauthenticate) =
            c.outcome;
        client.SetBehaviour(behaviour);
        const std::string code = CodeOf("ana");
        const std::optional<AuthClient::Result> result = c.call == Call::SignIn ? SignIn(client, code, c.seconds)
                                                         : c.call == Call::Delete ? Delete(client, c.seconds)
                                                                                  : Reauthenticate(client, code, c.seconds);
        ASSERT_EQ(result.has_value(), c.status.has_value());
        if (result) {
            EXPECT_EQ(result->status, *c.status);
            EXPECT_EQ(result->error, c.error);
        }
        const bool deleted = c.call == Call::Delete && c.status == Status::Success;
        // An empty status compares unequal to Success, so silence counts as "not signed in" for a
        // sign-in and as "not deleted" for a deletion.
        EXPECT_EQ(client.HasCurrentUser(), c.call == Call::SignIn ? c.status == Status::Success : !deleted);
    }
}

// The empty code is refused ahead of the scripted outcome. The helper still expects the refusal to
// take the usual 0.5 s.
TEST_F(LocalAuthClientTest, AnEmptyCodeIsRefusedEvenByABackendThatNeverAnswers) {
    AuthBehaviour behaviour = Behaviour();
    behaviour.signIn = Outcome(Kind::Silence);
    LocalAuthClient client(behaviour);
    EXPECT_EQ(Error(SignIn(client, "")), "no server authorization code was given");
}

// Seeds give ids to players before they first sign in. One seed takes local-player-1 on purpose,
// to make the numbering step over it.
TEST_F(LocalAuthClientTest, SeededIdsCountUntilTheServerHoldsAccountsOfItsOwn) {
    AuthBehaviour behaviour = Behaviour();
    behaviour.accounts = {{"ana", "acct-7"}, {"cleo", "local-player-1"}};
    LocalAuthClient client(behaviour);
    EXPECT_EQ(SignIn(client, CodeOf("ana"))->userId, "acct-7");
    EXPECT_EQ(SignIn(client, CodeOf("boris"))->userId, "local-player-2") << "never an id given before";
    // boris is the current user, so his account goes here; ana's seeded one goes two lines further
    // down.
    ASSERT_TRUE(Delete(client)->Succeeded());
    ASSERT_TRUE(SignIn(client, CodeOf("ana"))->Succeeded());
    ASSERT_TRUE(Delete(client)->Succeeded());
    // boris's 2 is free by now, but it was given before, so ana gets 3.
    EXPECT_EQ(SignIn(client, CodeOf("ana"))->userId, "local-player-3") << "the seed is not given again";
}

// Two lifetimes matter to a request. When the caller's ends, the work is done and just the answer
// is dropped; when the client's ends, no answer comes either.
TEST_F(LocalAuthClientTest, TheServiceActsForACallerThatHasGoneAndAClientThatHasGoneAnswersNothing) {
    LocalAuthClient client(Behaviour());
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    client.SignInWithServerAuthCode(CodeOf("ana"), caller->Token(), [&](const AuthClient::Result&) { answered = true; });
    // No time has passed yet, so the request is still under way when its caller goes.
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
    EXPECT_EQ(client.AccountId(), "local-player-1");

    auto gone = std::make_unique<LocalAuthClient>(Behaviour("b"));
    // The owner stays alive here, so the client's own destruction is what has to stop the answer.
    gone->SignInWithServerAuthCode(CodeOf("ana"), owner.Token(), [&](const AuthClient::Result&) { answered = true; });
    gone.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
}

TEST_F(LocalAuthClientTest, NoCodeReachesTheLogOrTheRecordedCalls) {
    // Created before the codes are issued, so lines logged while issuing them are searched too.
    engine::LogCapture log;
    AuthBehaviour behaviour = Behaviour();
    behaviour.recentLoginRequired = true;
    LocalAuthClient client(behaviour);
    const std::string signIn = CodeOf("ana");
    const std::string proof = CodeOf("ana");
    ASSERT_TRUE(SignIn(client, signIn)->Succeeded());
    // A refused code is tried on purpose, as an error line is where the code could most easily be
    // quoted.
    EXPECT_FALSE(SignIn(client, signIn)->Succeeded());
    ASSERT_TRUE(Reauthenticate(client, proof)->Succeeded());
    ASSERT_TRUE(Delete(client)->Succeeded());
    client.SignOut();
    using CallKind = LocalAuthClient::Call::Kind;
    // The refused sign-in is recorded like the successful one, and the deletion, which ends the
    // session itself, adds no SignOut of its own.
    EXPECT_EQ(client.Calls(), (std::vector<LocalAuthClient::Call>{
                                  {CallKind::SignIn}, {CallKind::SignIn}, {CallKind::Reauthenticate},
                                  {CallKind::DeleteUser}, {CallKind::SignOut}}));
    EXPECT_FALSE(log.Contains(signIn));
    EXPECT_FALSE(log.Contains(proof));
    EXPECT_TRUE(log.Contains("[LocalAuth] the sign-in succeeded for local-player-1"));
}

TEST_F(LocalAuthClientTest, AnUnreadableAccountsFileIsMovedAsideAndLogged) {
    std::filesystem::create_directories(root / "server");
    // Cut-off JSON, so parsing fails. The temporary stream closes at the end of the statement, so
    // the text is on disk before the client is built.
    std::ofstream(root / "server" / "auth_accounts.json") << "[1, 2";
    engine::LogCapture log;
    LocalAuthClient client(Behaviour());
    EXPECT_EQ(SignIn(client, CodeOf("ana"))->userId, "local-player-1");
    EXPECT_TRUE(std::filesystem::exists(root / "server" / "auth_accounts.json.unreadable"));
    // Exactly one warning, although the accounts are needed again for the sign-in and for IdOf
    // below.
    EXPECT_EQ(log.Count("[LocalAuth] the backend's accounts in"), 1u);
    EXPECT_EQ(client.IdOf("ana"), "local-player-1");
}

// Reads one section with valid forms and one with wrong forms. An outcome may be a bare word or an
// object with a message or seconds.
TEST(AuthBehaviourTest, ReadsTheAuthSectionAndKeepsDefaultsForWrongForms) {
    const AuthBehaviour healthy;
    const AuthBehaviour read = AuthBehaviour::From(
        PlatformFile(nlohmann::ordered_json::parse(
            R"({"auth": {"signIn": "cancelled", "delete": {"outcome": "failure", "message": "no"},
                "reauthenticate": {"outcome": "late", "seconds": 9}, "recentLoginRequired": true,
                "accounts": {"ana": "acct-7", "boris": "acct-8"}, "latencySeconds": 0}})")),
        "/home/device", "/srv/cloud");
    EXPECT_EQ(read.signIn.kind, Kind::Cancelled);
    EXPECT_EQ(read.deleteUser.kind, Kind::Failure);
    EXPECT_EQ(read.deleteUser.message, "no");
    EXPECT_EQ(read.reauthenticate.kind, Kind::Late);
    EXPECT_DOUBLE_EQ(read.reauthenticate.lateSeconds, 9.0);
    EXPECT_TRUE(read.recentLoginRequired);
    EXPECT_EQ(read.accounts, (BackendAccounts::Seeds{{"ana", "acct-7"}, {"boris", "acct-8"}}));
    // Zero is a valid latency and must not be replaced by the default.
    EXPECT_DOUBLE_EQ(read.latencySeconds, 0.0);
    EXPECT_EQ(read.serverFolder, "/srv/cloud");
    EXPECT_EQ(read.sessionFile, "/home/device/auth_session.json");

    engine::LogCapture log;
    // No folders are passed, so there is nowhere to keep a session file.
    const AuthBehaviour bad = AuthBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"auth": {"signIn": 1, "delete": {"outcome": "gone"}, "recentLoginRequired": "yes",
            "accounts": {"ana": "", "boris": "acct-8"}, "latencySeconds": "fast"}})")));
    EXPECT_EQ(bad.signIn.kind, healthy.signIn.kind);
    EXPECT_EQ(bad.signIn.message, "the backend refused the credential");
    EXPECT_EQ(bad.deleteUser.kind, healthy.deleteUser.kind);
    EXPECT_FALSE(bad.recentLoginRequired);
    EXPECT_EQ(bad.accounts, (BackendAccounts::Seeds{{"boris", "acct-8"}})) << "a bad id is left out";
    EXPECT_DOUBLE_EQ(bad.latencySeconds, healthy.latencySeconds);
    EXPECT_EQ(bad.sessionFile, "") << "without a user folder the session lasts for the run";
    // One warning for each wrong value: signIn, the deletion's outcome, recentLoginRequired, ana's
    // empty id and latencySeconds.
    EXPECT_EQ(log.Count("[LocalAuth] platform file: \"auth."), 5u);
}

} // namespace
} // namespace platform
