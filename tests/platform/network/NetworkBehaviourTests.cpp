#include "platform/network/NetworkBehaviour.h"
#include <chrono>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "engine/net/LocalTransport.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(NetworkBehaviourTest, TheSectionDecidesHowTheLocalNetworkAnswers) {
    struct Case {
        const char* file;
        engine::WebReply::Result result;
        bool heldToTheDeadline;
    };
    for (const Case& c : {Case{R"({})", engine::WebReply::Result::Success, false},
                          Case{R"({"network": {"answer": "ok"}})", engine::WebReply::Result::Success, false},
                          Case{R"({"network": {"answer": "fail"}})", engine::WebReply::Result::ConnectionError, false},
                          Case{R"({"network": {"answer": "hang"}})", engine::WebReply::Result::ConnectionError, true}}) {
        engine::LocalTransport transport;
        // A stand-in already scripted otherwise is set to what the file says.
        transport.GoOffline();
        NetworkBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(c.file))).Configure(transport);
        engine::WebTransfer transfer("https://probe.invalid/generate_204", c.heldToTheDeadline ? 50ms : 60s);
        const engine::WebReply reply = transport.Get(transfer);
        EXPECT_EQ(reply.result, c.result) << c.file;
        EXPECT_EQ(transfer.PastDeadline(), c.heldToTheDeadline) << c.file;
        EXPECT_FALSE(transfer.Cancelled()) << c.file;
    }
}

TEST(NetworkBehaviourTest, AnAnswerOfTheWrongFormKeepsAHealthyNetwork) {
    for (const char* file : {R"({"network": {"answer": "slow"}})", R"({"network": {"answer": 204}})"}) {
        engine::LogCapture log;
        const NetworkBehaviour behaviour = NetworkBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(file)));
        EXPECT_EQ(behaviour.answer, NetworkBehaviour::Answer::Ok) << file;
        ASSERT_EQ(log.Lines().size(), 1u) << file;
        EXPECT_TRUE(log.Contains("[LocalNetwork] platform file: \"network.answer\" must be \"ok\", \"fail\" or \"hang\""));
    }
}

} // namespace
} // namespace platform
