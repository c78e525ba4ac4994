/*
 * Exercises a simulated games service: sign-in, server codes, unlocks and the achievements view. A
 * GamesBehaviour sets the player, the latency, the server folder and how sign-ins, codes and
 * unlocks end; the helpers make a call, move virtual time and give back the answer or an empty
 * optional. Unlocks live in the server folder, so clients on the same folder share them and a
 * later client finds them again. Codes and unlocks are granted only after a finished sign-in. The
 * final test checks how the behaviour is read from JSON.
 */
#include "platform/games/LocalGamesClient.h"
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/JsonText.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "platform/backend/LocalAuthClient.h"

namespace platform {
namespace {

using Kind = CallOutcome::Kind;
using Strings = std::vector<std::string>;

// Takes a healthy outcome with a message and changes its kind; only the Late cases pass a lateness
// of their own.
CallOutcome Outcome(Kind kind, double lateSeconds = CallOutcome::kLateSeconds) {
    CallOutcome outcome = CallOutcome::Healthy("down for maintenance");
    outcome.kind = kind;
    outcome.lateSeconds = lateSeconds;
    return outcome;
}

// A games service on a server folder of the test's own; each client is one device's, or one
// run of the game.
class LocalGamesClientTest : public ::testing::Test {
protected:
    // The process id and the test's name keep folders apart. The folder is also cleared here,
    // since what an interrupted run left would count as players the service knows.
    LocalGamesClientTest()
        : server(std::filesystem::temp_directory_path() /
                 ("glyphstead-games-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(server);
    }
    ~LocalGamesClientTest() override { std::filesystem::remove_all(server); }

    GamesBehaviour Behaviour(std::string player = "ana") const {
        GamesBehaviour behaviour;
        behaviour.player = std::move(player);
        behaviour.latencySeconds = 0.5;
        behaviour.serverFolder = server;
        return behaviour;
    }

    // The answer after `seconds` (nothing earlier, checked just before it is due).
    template <typename Answer, typename Ask> std::optional<Answer> AnswerOf(Ask ask, double seconds = 0.5) {
        std::optional<Answer> answer;
        ask([&answer](const Answer& given) { answer = given; });
        // For 0.5 the clock stops at 0.45, where an answer is already an error, then runs on by
        // 30. That covers the latest case here, 7.0, so an empty result means that no answer came.
        app.Advance(seconds - 0.05);
        EXPECT_FALSE(answer.has_value()) << "not before " << seconds << " s";
        app.Advance(30.0);
        return answer;
    }
    // seconds is when the answer is due, so a Late case passes its own lateness here too.
    std::optional<bool> Authenticate(LocalGamesClient& client, double seconds = 0.5) {
        return AnswerOf<bool>([&](auto done) { client.Authenticate(owner.Token(), done); }, seconds);
    }
    std::optional<std::string> Code(LocalGamesClient& client, bool forceRefresh = false, double seconds = 0.5) {
        return AnswerOf<std::string>(
            [&](auto done) { client.RequestServerSideAccess(forceRefresh, owner.Token(), done); }, seconds);
    }
    std::optional<bool> Unlock(LocalGamesClient& client, const std::string& id, double seconds = 0.5) {
        return AnswerOf<bool>([&](auto done) { client.UnlockAchievement(id, owner.Token(), done); }, seconds);
    }

    const std::filesystem::path server;
    engine::TestApp app;
    engine::Lifetime owner;
};

TEST_F(LocalGamesClientTest, TheSignInEndsAsItsOutcomeSaysAndOnlyADevicesAccountSignsIn) {
    struct Case {
        const char* name;
        std::string player;
        CallOutcome outcome;
        double seconds;
        // Empty for no answer at all, which is different from a false one.
        std::optional<bool> answer;
    };
    // A Success outcome still answers false when the device has no account, and Late changes only
    // the time of a true answer.
    for (const Case& c : {Case{"success", "ana", Outcome(Kind::Success), 0.5, true},
                          Case{"no account", "", Outcome(Kind::Success), 0.5, false},
                          Case{"failure", "ana", Outcome(Kind::Failure), 0.5, false},
                          Case{"cancelled", "ana", Outcome(Kind::Cancelled), 0.5, false},
                          Case{"silence", "ana", Outcome(Kind::Silence), 0.5, std::nullopt},
                          Case{"late", "ana", Outcome(Kind::Late, 6.0), 6.0, true}}) {
        SCOPED_TRACE(c.name);
        GamesBehaviour behaviour = Behaviour(c.player);
        behaviour.authenticate = c.outcome;
        LocalGamesClient client(behaviour);
        EXPECT_EQ(Authenticate(client, c.seconds), c.answer);
        // value_or counts silence as a refusal: the player is known only after a true answer.
        EXPECT_EQ(client.Player(), c.answer.value_or(false) ? "ana" : "");
        // The call is on record however it ends, silence included.
        EXPECT_EQ(client.Calls(), (std::vector<LocalGamesClient::Call>{{LocalGamesClient::Call::Kind::Authenticate, ""}}));
    }
}

TEST_F(LocalGamesClientTest, ASignedInPlayerGetsAFreshCodeOnEveryRequestAndASignedOutOneNone) {
    LocalGamesClient client(Behaviour());
    // Signed out, the request is answered at the usual time with an empty code, not left in
    // silence.
    EXPECT_EQ(Code(client), "") << "before the sign-in";
    ASSERT_EQ(Authenticate(client), true);
    const std::optional<std::string> first = Code(client);
    const std::optional<std::string> refreshed = Code(client, true);
    ASSERT_TRUE(first && refreshed);
    EXPECT_FALSE(first->empty());
    EXPECT_NE(*first, *refreshed);
    // The request refused before the sign-in counts too: one refused and two granted.
    EXPECT_EQ(client.Count(LocalGamesClient::Call::Kind::RequestServerSideAccess), 3u);
    EXPECT_EQ(client.Calls().back().detail, "forceRefresh");

    struct Case {
        const char* name;
        CallOutcome outcome;
        double seconds;
        std::optional<bool> coded;
    };
    for (const Case& c : {Case{"failure", Outcome(Kind::Failure), 0.5, false},
                          Case{"cancelled", Outcome(Kind::Cancelled), 0.5, false},
                          Case{"silence", Outcome(Kind::Silence), 0.5, std::nullopt},
                          Case{"late", Outcome(Kind::Late, 7.0), 7.0, true}}) {
        SCOPED_TRACE(c.name);
        GamesBehaviour behaviour = Behaviour();
        behaviour.code = c.outcome;
        // The same client goes on, and its sign-in survives the change: the late case gets a code
        // without a new Authenticate.
        client.SetBehaviour(behaviour);
        const std::optional<std::string> code = Code(client, false, c.seconds);
        // The first check asks whether an answer came, the second whether it held a code. A
        // failure answers with an empty one, silence with nothing.
        EXPECT_EQ(code.has_value(), c.coded.has_value());
        EXPECT_EQ(code.has_value() && !code->empty(), c.coded.value_or(false));
    }
}

// The real path of a code: from the games service of one device to the backend of the same server.
TEST_F(LocalGamesClientTest, ACodeSignsItsPlayerInToTheBackendOnceAndNeverReachesTheLog) {
    engine::LogCapture log;
    LocalGamesClient games(Behaviour());
    AuthBehaviour backend;
    backend.latencySeconds = 0.5;
    // The shared folder is the link between the two clients: one issues the code and the other
    // redeems it, with nothing but its text passed between them.
    backend.serverFolder = server;
    LocalAuthClient auth(backend);
    ASSERT_EQ(Authenticate(games), true);
    const std::string code = Code(games).value_or("");
    const std::string refreshed = Code(games, true).value_or("");
    ASSERT_FALSE(code.empty());
    const auto signIn = [&](const std::string& given) {
        return AnswerOf<AuthClient::Result>([&](auto done) { auth.SignInWithServerAuthCode(given, owner.Token(), done); });
    };

    EXPECT_EQ(signIn(code)->userId, "local-player-1");
    EXPECT_EQ(signIn(code)->error, "the server authorization code was already used");
    EXPECT_TRUE(signIn(refreshed)->Succeeded()) << "a forced refresh leaves the earlier code good";
    EXPECT_EQ(auth.Player(), "ana");
    for (const std::string& secret : {code, refreshed}) {
        EXPECT_FALSE(log.Contains(secret));
        for (const LocalGamesClient::Call& call : games.Calls()) {
            EXPECT_EQ(call.detail.find(secret), std::string::npos);
        }
    }
}

TEST_F(LocalGamesClientTest, UnlocksAreKeptPerPlayerInTheServerFolderAndRefusedWhenSignedOut) {
    {
        // Both clients end with this block, so what is read after it comes from the folder, not
        // from their memory.
        LocalGamesClient ana(Behaviour("ana"));
        EXPECT_EQ(Unlock(ana, "CgkIexplorer"), false) << "not signed in yet";
        ASSERT_EQ(Authenticate(ana), true);
        EXPECT_EQ(Unlock(ana, "CgkIexplorer"), true);
        // A repeat answers true but adds nothing: the list read back holds the id once.
        EXPECT_EQ(Unlock(ana, "CgkIexplorer"), true) << "an achievement unlocked before is taken again";
        EXPECT_EQ(Unlock(ana, "CgkIpathToGlory"), true);

        // Works on the same folder while ana's client is still alive, so its write must keep ana's
        // entries.
        LocalGamesClient boris(Behaviour("boris"));
        ASSERT_EQ(Authenticate(boris), true);
        EXPECT_EQ(Unlock(boris, "CgkIpartyAnimal"), true);
    }
    std::ifstream file(server / "games_players.json");
    const nlohmann::json players = engine::JsonText::Parse(file)["players"];
    EXPECT_EQ(players["ana"]["achievements"], nlohmann::json(Strings{"CgkIexplorer", "CgkIpathToGlory"}));
    EXPECT_EQ(players["boris"]["achievements"], nlohmann::json(Strings{"CgkIpartyAnimal"}));

    GamesBehaviour refusing = Behaviour("boris");
    LocalGamesClient again(refusing);
    // Asked before this client signs in, and about a player other than its own.
    EXPECT_EQ(again.Unlocked("ana"), (Strings{"CgkIexplorer", "CgkIpathToGlory"})) << "on the next run too";
    ASSERT_EQ(Authenticate(again), true);
    struct Case {
        const char* name;
        CallOutcome outcome;
        double seconds;
        std::optional<bool> answer;
    };
    for (const Case& c : {Case{"failure", Outcome(Kind::Failure), 0.5, false},
                          Case{"cancelled", Outcome(Kind::Cancelled), 0.5, false},
                          Case{"silence", Outcome(Kind::Silence), 0.5, std::nullopt},
                          Case{"late", Outcome(Kind::Late, 6.0), 6.0, true}}) {
        SCOPED_TRACE(c.name);
        refusing.unlock = c.outcome;
        again.SetBehaviour(refusing);
        // The id carries the case's name, so the final list shows which cases were stored:
        // CgkI-late is there, and the failed, cancelled and silent ones are not.
        EXPECT_EQ(Unlock(again, std::string("CgkI-") + c.name, c.seconds), c.answer);
    }
    EXPECT_EQ(again.Unlocked("boris"), (Strings{"CgkIpartyAnimal", "CgkI-late"}));
}

TEST_F(LocalGamesClientTest, HeadlessTheAchievementsViewIsRecordedForASignedInPlayerOnly) {
    // No presentation is asked for, and no page or pause follows: the request shows only in
    // ViewsShown and Calls.
    LocalGamesClient client(Behaviour());
    client.ShowAchievementsUI();
    EXPECT_EQ(client.ViewsShown(), 0);
    ASSERT_EQ(Authenticate(client), true);
    client.ShowAchievementsUI();
    EXPECT_EQ(client.ViewsShown(), 1);
    EXPECT_FALSE(client.ViewOpen()) << "no page without a window";
    EXPECT_FALSE(app.Paused());
    EXPECT_EQ(client.Calls().back(), (LocalGamesClient::Call{LocalGamesClient::Call::Kind::ShowAchievementsUI, "ana"}));
}

TEST_F(LocalGamesClientTest, ThePlayerIsSignedInEvenWhenTheCallerHasGone) {
    LocalGamesClient client(Behaviour());
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    client.Authenticate(caller->Token(), [&](bool) { answered = true; });
    // The caller goes while the answer is still 0.5 away. Its token stops the callback, not the
    // sign-in itself, which is the client's own state.
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(client.SignedIn());

    caller = std::make_unique<engine::Lifetime>();
    client.RequestServerSideAccess(true, caller->Token(), [&](const std::string&) { answered = true; });
    client.UnlockAchievement("CgkIexplorer", caller->Token(), [&](bool) { answered = true; });
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
    EXPECT_EQ(client.Unlocked("ana"), Strings{"CgkIexplorer"}) << "the service took the unlock all the same";
}

TEST_F(LocalGamesClientTest, AServiceThatGoesWithAnAnswerWaitingDropsIt) {
    bool answered = false;
    // Latency 0.0 matters because even then the answer is not given inside Authenticate: if it
    // were, answered would be true before the client goes.
    for (const double latency : {0.0, 0.5}) {
        GamesBehaviour behaviour = Behaviour();
        behaviour.latencySeconds = latency;
        auto client = std::make_unique<LocalGamesClient>(behaviour);
        client->Authenticate(owner.Token(), [&](bool) { answered = true; });
        // owner is still alive, so the token would let the answer through; the client's end has to
        // stop it.
        client.reset();
        app.Advance(1.0);
        EXPECT_FALSE(answered) << latency;
    }
}

TEST_F(LocalGamesClientTest, AnUnreadablePlayersFileIsMovedAsideAndThePlayerStartsAnew) {
    // An ofstream does not create folders, so without this the broken file would not exist and
    // nothing would be moved aside.
    std::filesystem::create_directories(server);
    std::ofstream(server / "games_players.json") << "{\"players\": ";
    engine::LogCapture log;
    LocalGamesClient client(Behaviour());
    ASSERT_EQ(Authenticate(client), true);
    EXPECT_EQ(Unlock(client, "CgkIexplorer"), true);
    EXPECT_TRUE(std::filesystem::exists(server / "games_players.json.unreadable"));
    EXPECT_EQ(log.Count("cannot be read as a JSON object"), 1u);
    EXPECT_EQ(client.Unlocked("ana"), Strings{"CgkIexplorer"});
}

TEST(GamesBehaviourTest, ReadsTheGamesSectionAndKeepsDefaultsForWrongForms) {
    const GamesBehaviour healthy;
    EXPECT_EQ(healthy.player, "player") << "a healthy device has a games account";
    EXPECT_EQ(healthy.authenticate.kind, Kind::Success);

    // An outcome may be a bare word, as for authenticate, or an object with a message or seconds,
    // as for code and unlock.
    const GamesBehaviour read = GamesBehaviour::From(
        PlatformFile(nlohmann::ordered_json::parse(R"({"games": {"player": "", "authenticate": "cancelled",
            "code": {"outcome": "failure", "message": "no code today"}, "unlock": {"outcome": "late", "seconds": 20},
            "latencySeconds": 2}})")),
        "/srv/cloud");
    EXPECT_EQ(read.player, "");
    EXPECT_EQ(read.authenticate.kind, Kind::Cancelled);
    EXPECT_EQ(read.code.kind, Kind::Failure);
    EXPECT_EQ(read.code.message, "no code today");
    EXPECT_EQ(read.unlock.kind, Kind::Late);
    EXPECT_DOUBLE_EQ(read.unlock.lateSeconds, 20.0);
    EXPECT_DOUBLE_EQ(read.latencySeconds, 2.0);
    EXPECT_EQ(read.serverFolder, "/srv/cloud");

    engine::LogCapture log;
    // Five things are wrong, one for each warning counted below: player, authenticate, code
    // without an outcome, the seconds of unlock, and latencySeconds.
    const GamesBehaviour bad = GamesBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"games": {"player": 7, "authenticate": "maybe", "code": {"message": "no outcome"},
            "unlock": {"outcome": "late", "seconds": -1}, "latencySeconds": -2}})")));
    EXPECT_EQ(bad.player, healthy.player);
    EXPECT_EQ(bad.authenticate.kind, Kind::Success);
    EXPECT_EQ(bad.code.kind, Kind::Success);
    // Without an outcome the whole code object is set aside, its message as well, while unlock
    // loses only its bad seconds.
    EXPECT_EQ(bad.code.message, healthy.code.message);
    EXPECT_EQ(bad.unlock.kind, Kind::Late) << "what is good of an outcome is kept";
    EXPECT_DOUBLE_EQ(bad.unlock.lateSeconds, CallOutcome::kLateSeconds);
    EXPECT_DOUBLE_EQ(bad.latencySeconds, healthy.latencySeconds);
    EXPECT_EQ(log.Count("[LocalGames] platform file: \"games."), 5u);
    EXPECT_EQ(log.Count("the default is kept"), 5u);
}

} // namespace
} // namespace platform
