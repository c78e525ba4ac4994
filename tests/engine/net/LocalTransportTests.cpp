#include "engine/net/LocalTransport.h"
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <thread>
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/WebRequestFixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class LocalTransportTest : public WebRequestFixture {
protected:
    // The reply of one request; the limit only ends a test that has already failed.
    WebReply Fetch(const std::string& url) {
        WebRequest request(url, 5s, owner.Token());
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
            MainThread::Drain();
            std::this_thread::yield();
        }
        EXPECT_TRUE(request.IsDone());
        return request.Reply();
    }

    Lifetime owner;
};

// An address no resolver knows: only the stand-in can answer it.
constexpr const char* kUnknownAddress = "https://probe.invalid/generate_204";

TEST_F(LocalTransportTest, RequestsWithNoTransportSetAreAnsweredByTheStandIn) {
    WebRequest::SetTransport(nullptr);
    const WebReply reply = Fetch(kUnknownAddress);
    EXPECT_TRUE(reply.Succeeded()) << reply.error;
    EXPECT_EQ(reply.statusCode, 204);
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(LocalTransportTest, TestsScriptAnOutageAndAnAnswer) {
    auto transport = std::make_shared<LocalTransport>();
    WebRequest::SetTransport(transport);
    transport->GoOffline();
    EXPECT_EQ(Fetch(kUnknownAddress).result, WebReply::Result::ConnectionError);

    WebReply notFound = LocalTransport::Online();
    notFound.statusCode = 404;
    transport->Answer(notFound);
    EXPECT_EQ(Fetch(kUnknownAddress).result, WebReply::Result::ProtocolError);

    transport->GoOnline();
    EXPECT_TRUE(Fetch("https://other.invalid/").Succeeded());
    EXPECT_EQ(transport->Requests(), 3);
    EXPECT_EQ(transport->LastUrl(), "https://other.invalid/");
}

} // namespace
} // namespace engine
