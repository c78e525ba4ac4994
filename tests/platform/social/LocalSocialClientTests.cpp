/*
 * Checks when LocalSocialClient becomes ready and who is told. Init starts a wait of the scripted
 * latency, TestApp's clock runs it down, and the outcome then shows in the callback, in
 * IsInitialized and in the log. Activations depend on that state, so a call made before the client
 * is ready is counted apart.
 */
#include "platform/social/LocalSocialClient.h"
#include <memory>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "platform/common/PlatformFile.h"

namespace platform {
namespace {

using Init = SocialBehaviour::Init;

// The half second is the latency the tests step around: 0.45 stops just short of it and 1.0 is
// well past it.
SocialBehaviour Behaviour(Init init) {
    return SocialBehaviour{init, 0.5};
}

class LocalSocialClientTest : public ::testing::Test {
protected:
    engine::TestApp app;
    engine::Lifetime owner;
};

TEST_F(LocalSocialClientTest, TheInitialisationAnswersAfterItsLatencyAsTheBehaviourSays) {
    struct Case {
        Init init;
        bool initialized;
        const char* logged;
    };
    // Failed and Silent look alike to the caller, with no callback and no readiness; the logged
    // text is what tells them apart.
    for (const Case& c : {Case{Init::Ok, true, "initialised"}, Case{Init::Failed, false, "initialisation failed"},
                          Case{Init::Silent, false, "never answered"}}) {
        engine::LogCapture log;
        LocalSocialClient client(Behaviour(c.init));
        int answers = 0;
        client.Init(owner.Token(), [&] { ++answers; });
        app.Advance(0.45);
        EXPECT_FALSE(client.IsInitialized()) << "not before the latency";
        app.Advance(10.0);
        EXPECT_EQ(client.IsInitialized(), c.initialized);
        EXPECT_EQ(answers, c.initialized ? 1 : 0) << "a failure is not answered";
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(client.InitCount(), 1u);
    }
}

TEST_F(LocalSocialClientTest, ActivationsCountOnlyOnceTheClientIsReady) {
    LocalSocialClient client(Behaviour(Init::Ok));
    // Made before Init, so it is dropped for good: it is not replayed once the client is ready,
    // and the count below stays at 2.
    client.ActivateApp();
    // An empty callback is allowed; readiness does not depend on having one.
    client.Init(owner.Token(), {});
    app.Advance(1.0);
    client.ActivateApp();
    client.ActivateApp();
    EXPECT_EQ(client.Activations(), 2u);
    EXPECT_EQ(client.DroppedActivations(), 1u);
}

TEST_F(LocalSocialClientTest, TheClientIsReadyEvenWhenTheCallerHasGone) {
    LocalSocialClient client(Behaviour(Init::Ok));
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    client.Init(caller->Token(), [&] { answered = true; });
    // The owner of the token goes while the answer is still under way, which silences its callback
    // but must not stop the client from becoming ready.
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(client.IsInitialized());
}

TEST_F(LocalSocialClientTest, TheSectionSetsTheOutcomeAndABadMemberKeepsTheDefault) {
    engine::LogCapture log;
    const SocialBehaviour read =
        SocialBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"social": {"init": "failed", "latencySeconds": 2}})")));
    EXPECT_EQ(read.init, Init::Failed);
    EXPECT_EQ(read.latencySeconds, 2.0);
    const SocialBehaviour bad =
        SocialBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"social": {"init": "maybe"}})")));
    EXPECT_EQ(bad.init, Init::Ok);
    EXPECT_TRUE(log.Contains("\"social.init\" must be"));
    // A platform file without the section behaves like one with a bad member: initialisation
    // succeeds.
    EXPECT_EQ(SocialBehaviour::From(PlatformFile()).init, Init::Ok);
}

} // namespace
} // namespace platform
