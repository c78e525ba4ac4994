#include "platform/games/LocalGamesClient.h"
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"

namespace platform {
namespace {

using SignIn = GamesBehaviour::SignIn;

GamesBehaviour Behaviour(SignIn signIn, std::string code = "code-from-the-service") {
    GamesBehaviour behaviour;
    behaviour.signIn = signIn;
    behaviour.serverAuthCode = std::move(code);
    behaviour.latencySeconds = 0.5;
    return behaviour;
}

class LocalGamesClientTest : public ::testing::Test {
protected:
    std::optional<std::string> RequestCode(LocalGamesClient& client) {
        std::optional<std::string> code;
        client.RequestServerSideAccess(false, owner.Token(), [&](const std::string& given) { code = given; });
        app.Advance(0.6);
        return code;
    }

    engine::TestApp app;
    engine::Lifetime owner;
};

TEST_F(LocalGamesClientTest, SignInOutcomesArriveAfterTheLatencyAndDecideTheCode) {
    struct Case {
        SignIn signIn;
        std::string serverAuthCode;
        std::optional<bool> signedIn;
        std::string code;
    };
    for (const Case& c : {Case{SignIn::Success, "code-from-the-service", true, "code-from-the-service"},
                          Case{SignIn::Success, "", true, ""},
                          Case{SignIn::Failure, "code-from-the-service", false, ""},
                          Case{SignIn::Silence, "code-from-the-service", std::nullopt, ""}}) {
        LocalGamesClient client(Behaviour(c.signIn, c.serverAuthCode));
        std::optional<bool> signedIn;
        client.Authenticate(owner.Token(), [&](bool answer) { signedIn = answer; });
        app.Advance(0.45);
        EXPECT_FALSE(signedIn.has_value()) << "not before the latency";
        app.Advance(10.0);
        EXPECT_EQ(signedIn, c.signedIn);
        EXPECT_EQ(client.SignedIn(), c.signedIn.value_or(false));
        EXPECT_EQ(RequestCode(client), c.code) << "the code is answered, empty when there is none";
    }
}

TEST_F(LocalGamesClientTest, ThePlayerIsSignedInEvenWhenTheCallerHasGone) {
    LocalGamesClient client(Behaviour(SignIn::Success));
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    client.Authenticate(caller->Token(), [&](bool) { answered = true; });
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(client.SignedIn());

    caller = std::make_unique<engine::Lifetime>();
    client.RequestServerSideAccess(true, caller->Token(), [&](const std::string&) { answered = true; });
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
}

TEST_F(LocalGamesClientTest, AServiceThatGoesWithAnAnswerWaitingDropsIt) {
    bool answered = false;
    for (const double latency : {0.0, 0.5}) {
        GamesBehaviour behaviour = Behaviour(SignIn::Success);
        behaviour.latencySeconds = latency;
        auto client = std::make_unique<LocalGamesClient>(behaviour);
        client->Authenticate(owner.Token(), [&](bool) { answered = true; });
        client.reset();
        app.Advance(1.0);
        EXPECT_FALSE(answered) << latency;
    }
}

TEST_F(LocalGamesClientTest, TheCodeIsNeverLogged) {
    engine::LogCapture log;
    LocalGamesClient client(Behaviour(SignIn::Success, "secret-code-123"));
    client.Authenticate(owner.Token(), [](bool) {});
    app.Advance(1.0);
    ASSERT_EQ(RequestCode(client), "secret-code-123");
    EXPECT_FALSE(log.Contains("secret-code-123"));
}

TEST(GamesBehaviourTest, ReadsTheGamesSectionAndKeepsDefaultsForWrongForms) {
    const GamesBehaviour healthy;
    EXPECT_EQ(healthy.signIn, SignIn::Success);
    EXPECT_FALSE(healthy.serverAuthCode.empty()) << "a healthy service gives a code";

    const GamesBehaviour read = GamesBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"games": {"signIn": "silence", "serverAuthCode": "", "latencySeconds": 2}})")));
    EXPECT_EQ(read.signIn, SignIn::Silence);
    EXPECT_EQ(read.serverAuthCode, "");
    EXPECT_DOUBLE_EQ(read.latencySeconds, 2.0);

    engine::LogCapture log;
    const GamesBehaviour bad = GamesBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"games": {"signIn": "maybe", "serverAuthCode": 7, "latencySeconds": -2}})")));
    EXPECT_EQ(bad.signIn, healthy.signIn);
    EXPECT_EQ(bad.serverAuthCode, healthy.serverAuthCode);
    EXPECT_DOUBLE_EQ(bad.latencySeconds, healthy.latencySeconds);
    EXPECT_EQ(log.Count("[LocalGames] platform file: \"games."), 3u);
    EXPECT_EQ(log.Count("the default is kept"), 3u);
}

} // namespace
} // namespace platform
