/*
 * Follows the network section of a platform file from JSON text to the replies a caller gets.
 * NetworkBehaviour::From reads the section into a value, Configure puts that value onto an
 * engine::LocalTransport, and a Get with a WebTransfer shows the effect. Members of the wrong form
 * are reported while the section is read, so those checks look at the captured log.
 */
#include "platform/network/NetworkBehaviour.h"
#include <chrono>
#include <filesystem>
#include <fstream>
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
        // The hanging answer lasts until the deadline, so it gets 50 ms to keep the test short.
        // The other cases get 60 s, far more than their answers take, so PastDeadline stays false
        // for them.
        engine::WebTransfer transfer("https://probe.invalid/generate_204", c.heldToTheDeadline ? 50ms : 60s);
        const engine::WebReply reply = transport.Get(transfer);
        EXPECT_EQ(reply.result, c.result) << c.file;
        // "fail" and "hang" both end in ConnectionError; the deadline is what tells them apart.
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

TEST(NetworkBehaviourTest, FilesAreServedByAddressFromBesideThePlatformFile) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "network-files";
    std::filesystem::create_directories(folder / "pictures");
    // The length is given because the bytes contain a NUL: built from the bare literal, the string
    // would stop after 4 of its 6 bytes and the body check would no longer cover binary content.
    std::ofstream(folder / "pictures" / "thumb.png", std::ios::binary) << std::string("\x89PNG\0\x01", 6);
    std::ofstream(folder / "platform.json") << R"({"network": {"files": {
        "https://cdn.invalid/thumb.png": "pictures/thumb.png",
        "https://cdn.invalid/lost.png": "pictures/lost.png",
        "https://cdn.invalid/odd.png": 7}}})";

    engine::LogCapture log;
    const NetworkBehaviour behaviour = NetworkBehaviour::From(PlatformFile::Load(folder / "platform.json"));
    EXPECT_TRUE(log.Contains("cannot read"));
    EXPECT_TRUE(log.Contains("\"network.files.https://cdn.invalid/odd.png\" must be a file path"));
    engine::LocalTransport transport;
    behaviour.Configure(transport);

    struct Case {
        const char* url;
        int status;
        std::string body;
    };
    // A listed file that cannot be read answers 404, while an entry that is not a path leaves its
    // address with an empty 204.
    for (const Case& c : {Case{"https://cdn.invalid/thumb.png", 200, std::string("\x89PNG\0\x01", 6)},
                          Case{"https://cdn.invalid/lost.png", 404, ""},
                          Case{"https://cdn.invalid/odd.png", 204, ""}}) {
        engine::WebTransfer transfer(c.url, 60s);
        const engine::WebReply reply = transport.Get(transfer);
        EXPECT_EQ(reply.statusCode, c.status) << c.url;
        EXPECT_EQ(reply.body, c.body) << c.url;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace platform
