/*
 * Runs the libcurl transport against a real server on the loopback interface and checks how a
 * transfer ends: with an answer, at its deadline, by a cancel, or with a connection error. A
 * WebTransfer carries the address, deadline and cancel flag into the blocking Get, so a test that
 * needs to interrupt it does so from a second thread.
 */
#include "engine/net/CurlTransport.h"
#include <gtest/gtest.h>
#include <thread>
#include "tests/engine/net/LoopbackHttpServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class CurlTransportTest : public ::testing::Test {
protected:
    // Suits tests that need just the reply; those that cancel or inspect the deadline afterwards
    // build their own WebTransfer.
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
    // The server holds this connection open without answering, so the 150 ms deadline is what ends
    // the call.
    WebTransfer transfer(server.Url("/hang"), 150ms);
    const WebReply reply = transport.Get(transfer);
    EXPECT_NE(reply.result, WebReply::Result::Success);
    EXPECT_TRUE(transfer.PastDeadline()) << "it ended at the deadline, not before";
}

TEST_F(CurlTransportTest, CancelWakesABlockedTransfer) {
    WebTransfer transfer(server.Url("/hang"), 30s);
    std::thread canceller([&] {
        // Waiting for the request to reach the server makes sure that the cancel interrupts a
        // transfer already under way and not one that has yet to start.
        EXPECT_TRUE(server.WaitForHangingRequest());
        transfer.Cancel();
    });
    const WebReply reply = transport.Get(transfer);
    // The thread uses locals of this test by reference, so it must finish before they go out of
    // scope.
    canceller.join();
    EXPECT_EQ(reply.result, WebReply::Result::ConnectionError);
    EXPECT_EQ(reply.error, "cancelled");
    EXPECT_FALSE(transfer.PastDeadline()) << "the cancel, not the deadline, ended it";
}

TEST_F(CurlTransportTest, OnlyWebAddressesAreFetched) {
    // The first two are well-formed addresses with other schemes, the last is no address at all;
    // each must fail with a message and without content, even where the local file exists.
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
