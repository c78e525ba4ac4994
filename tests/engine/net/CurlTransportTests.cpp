#include "engine/net/CurlTransport.h"
#include <gtest/gtest.h>
#include <thread>
#include "tests/engine/net/LoopbackHttpServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class CurlTransportTest : public ::testing::Test {
protected:
    WebReply Get(const std::string& url, std::chrono::milliseconds timeout = 5s) {
        WebTransfer transfer(url, timeout);
        return transport.Get(transfer);
    }

    test::LoopbackHttpServer server;
    CurlTransport transport;
};

TEST_F(CurlTransportTest, AnswersCarryStatusAndBody) {
    const WebReply ok = Get(server.Url("/ok"));
    EXPECT_EQ(ok.result, WebReply::Result::Success);
    EXPECT_EQ(ok.statusCode, 200);
    EXPECT_EQ(ok.body, "hello");

    const WebReply missing = Get(server.Url("/missing"));
    EXPECT_EQ(missing.result, WebReply::Result::Success) << "the request, not the transport, sorts error codes";
    EXPECT_EQ(missing.statusCode, 404);
}

TEST_F(CurlTransportTest, ServerThatNeverAnswersEndsAtTheDeadline) {
    const auto started = std::chrono::steady_clock::now();
    const WebReply reply = Get(server.Url("/hang"), 150ms);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_NE(reply.result, WebReply::Result::Success);
    EXPECT_GE(elapsed, 140ms);
    EXPECT_LT(elapsed, 2s);
}

TEST_F(CurlTransportTest, CancelWakesABlockedTransferAtOnce) {
    WebTransfer transfer(server.Url("/hang"), 30s);
    std::thread canceller([&] {
        std::this_thread::sleep_for(100ms);
        transfer.Cancel();
    });
    const auto started = std::chrono::steady_clock::now();
    const WebReply reply = transport.Get(transfer);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    canceller.join();
    EXPECT_EQ(reply.result, WebReply::Result::ConnectionError);
    EXPECT_LT(elapsed, 600ms);
}

TEST_F(CurlTransportTest, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "not a url"}) {
        SCOPED_TRACE(url);
        const WebReply reply = Get(url);
        EXPECT_EQ(reply.result, WebReply::Result::ConnectionError);
        EXPECT_TRUE(reply.body.empty());
        EXPECT_FALSE(reply.error.empty());
    }
}

TEST_F(CurlTransportTest, NothingListeningIsAConnectionError) {
    const WebReply reply = Get("http://127.0.0.1:1/");
    EXPECT_EQ(reply.result, WebReply::Result::ConnectionError);
}

} // namespace
} // namespace engine
