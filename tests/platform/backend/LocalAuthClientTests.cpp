#include "platform/backend/LocalAuthClient.h"
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"

namespace platform {
namespace {

using SignIn = AuthBehaviour::SignIn;
using Status = AuthClient::Result::Status;

AuthBehaviour Behaviour(SignIn signIn) {
    AuthBehaviour behaviour;
    behaviour.signIn = signIn;
    behaviour.accountId = "player-7";
    behaviour.error = "refused here";
    behaviour.latencySeconds = 0.5;
    return behaviour;
}

class LocalAuthClientTest : public ::testing::Test {
protected:
    std::optional<AuthClient::Result> SignInWith(LocalAuthClient& client, const std::string& code) {
        std::optional<AuthClient::Result> result;
        client.SignInWithServerAuthCode(code, owner.Token(), [&](const AuthClient::Result& answer) { result = answer; });
        app.Advance(0.45);
        EXPECT_FALSE(result.has_value()) << "not before the latency";
        app.Advance(10.0);
        return result;
    }

    engine::TestApp app;
    engine::Lifetime owner;
};

TEST_F(LocalAuthClientTest, SignInOutcomesAndTheAccountTheyLeave) {
    struct Case {
        SignIn signIn;
        std::string code;
        std::optional<Status> status;
        std::string userId;
        std::string error;
    };
    for (const Case& c : {Case{SignIn::Success, "code", Status::Success, "player-7", ""},
                          Case{SignIn::Failure, "code", Status::Failed, "", "refused here"},
                          Case{SignIn::Cancelled, "code", Status::Cancelled, "", "the sign-in was cancelled"},
                          Case{SignIn::Silence, "code", std::nullopt, "", ""},
                          Case{SignIn::Success, "", Status::Failed, "", "no server authorization code was given"},
                          Case{SignIn::Silence, "", Status::Failed, "", "no server authorization code was given"}}) {
        const std::string name = std::to_string(static_cast<int>(c.signIn)) + " with code '" + c.code + "'";
        LocalAuthClient client(Behaviour(c.signIn));
        const std::optional<AuthClient::Result> result = SignInWith(client, c.code);
        ASSERT_EQ(result.has_value(), c.status.has_value()) << name;
        EXPECT_EQ(client.AccountId(), c.userId) << name;
        if (!result) {
            continue;
        }
        EXPECT_EQ(result->status, *c.status) << name;
        EXPECT_EQ(result->userId, c.userId) << name;
        EXPECT_EQ(result->error, c.error) << name;
    }
}

TEST_F(LocalAuthClientTest, SignOutForgetsTheAccountAndASignInBringsItBack) {
    LocalAuthClient client(Behaviour(SignIn::Success));
    ASSERT_TRUE(SignInWith(client, "code")->Succeeded());
    client.SignOut();
    EXPECT_EQ(client.AccountId(), "");
    ASSERT_TRUE(SignInWith(client, "code")->Succeeded());
    EXPECT_EQ(client.AccountId(), "player-7");
}

TEST_F(LocalAuthClientTest, AnAnswerToAnOwnerThatHasGoneIsDroppedButTheAccountIsSignedIn) {
    LocalAuthClient client(Behaviour(SignIn::Success));
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    client.SignInWithServerAuthCode("code", caller->Token(), [&](const AuthClient::Result&) { answered = true; });
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
    EXPECT_EQ(client.AccountId(), "player-7");

    auto gone = std::make_unique<LocalAuthClient>(Behaviour(SignIn::Success));
    gone->SignInWithServerAuthCode("code", owner.Token(), [&](const AuthClient::Result&) { answered = true; });
    gone.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered) << "a client that has gone answers nothing";
}

TEST(AuthBehaviourTest, ReadsTheAuthSectionAndKeepsDefaultsForWrongForms) {
    const AuthBehaviour healthy;
    const AuthBehaviour read = AuthBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"auth": {"signIn": "cancelled", "accountId": "a-9", "error": "no", "latencySeconds": 0}})")));
    EXPECT_EQ(read.signIn, SignIn::Cancelled);
    EXPECT_EQ(read.accountId, "a-9");
    EXPECT_EQ(read.error, "no");
    EXPECT_DOUBLE_EQ(read.latencySeconds, 0.0);

    engine::LogCapture log;
    const AuthBehaviour bad = AuthBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"auth": {"signIn": 1, "accountId": "", "error": null, "latencySeconds": "fast"}})")));
    EXPECT_EQ(bad.signIn, healthy.signIn);
    EXPECT_EQ(bad.accountId, healthy.accountId);
    EXPECT_EQ(bad.error, healthy.error);
    EXPECT_DOUBLE_EQ(bad.latencySeconds, healthy.latencySeconds);
    EXPECT_EQ(log.Count("[LocalAuth] platform file: \"auth."), 4u);
    EXPECT_EQ(log.Count("the default is kept"), 4u);
}

} // namespace
} // namespace platform
