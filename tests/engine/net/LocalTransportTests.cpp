/*
 * Exercises the in-process transport that answers requests without a network, both as the default
 * and under a test's script of outages, fixed answers, served files and hangs. Most tests go
 * through WebRequest, whose reply arrives on the main-thread queue, so Fetch keeps draining that
 * queue until the request is done. Tests of blocking behaviour also call the transport directly.
 * Scripted state stays in the transport until another call changes it.
 */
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
        // The request lives only within this call, while the token's owner is a fixture member and
        // outlasts it, so the reply is not dropped for want of an owner.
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
    // Passing null selects the default transport, which must be the local one: the address cannot
    // be resolved, yet a 204 comes back.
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

    // Starting from a good reply and changing just the status shows that the 404 alone turns the
    // result into a protocol error.
    WebReply notFound = LocalTransport::Online();
    notFound.statusCode = 404;
    transport->Answer(notFound);
    EXPECT_EQ(Fetch(kUnknownAddress).result, WebReply::Result::ProtocolError);

    transport->GoOnline();
    EXPECT_TRUE(Fetch("https://other.invalid/").Succeeded());
    // The count covers the outage and the 404 as well as the final success, since each of them
    // reached the transport.
    EXPECT_EQ(transport->Requests(), 3);
    EXPECT_EQ(transport->LastUrl(), "https://other.invalid/");
}

TEST_F(LocalTransportTest, AServedAddressGetsItsFileWhileTheNetworkAnswers) {
    auto transport = std::make_shared<LocalTransport>();
    WebRequest::SetTransport(transport);
    // The length is passed because the bytes contain a null, at which a plain C string would end
    // after eight bytes. The 16 are the 15 written bytes and the literal's closing null.
    const std::string bytes("\x89PNG\r\n\x1a\n\0binary", 16);
    transport->Serve("https://cdn.invalid/a.png", LocalTransport::File(bytes));
    transport->Serve("https://cdn.invalid/gone.png", LocalTransport::NotFound());

    const WebReply file = Fetch("https://cdn.invalid/a.png");
    ASSERT_TRUE(file.Succeeded()) << file.error;
    EXPECT_EQ(file.statusCode, 200);
    EXPECT_EQ(file.body, bytes);
    EXPECT_EQ(Fetch("https://cdn.invalid/gone.png").result, WebReply::Result::ProtocolError);
    // Only the exact address is served.
    EXPECT_EQ(Fetch("https://cdn.invalid/a.png?v=2").statusCode, 204);

    // An outage takes precedence over served files but does not forget them: once back online, the
    // same address yields the same bytes.
    transport->GoOffline();
    EXPECT_EQ(Fetch("https://cdn.invalid/a.png").result, WebReply::Result::ConnectionError);
    transport->GoOnline();
    EXPECT_EQ(Fetch("https://cdn.invalid/a.png").body, bytes);
}

TEST_F(LocalTransportTest, AHangingGetEndsAsATimeOutAtItsDeadlineUntilTheServerAnswersAgain) {
    auto transport = std::make_shared<LocalTransport>();
    WebRequest::SetTransport(transport);
    transport->Hang();
    // Called directly, Get blocks this thread until the deadline, so the transfer's own flags can
    // tell a time-out from a cancel.
    WebTransfer transfer(kUnknownAddress, 50ms);
    transport->Get(transfer);
    EXPECT_TRUE(transfer.PastDeadline()) << "held until the deadline, not answered early";
    EXPECT_FALSE(transfer.Cancelled());

    // The same hang through WebRequest must be reported as a time-out, not as a general connection
    // error.
    WebRequest request(kUnknownAddress, 50ms, owner.Token());
    while (!request.IsDone()) {
        MainThread::Drain();
        std::this_thread::yield();
    }
    EXPECT_TRUE(request.Reply().TimedOut()) << request.Reply().error;

    transport->GoOnline();
    EXPECT_TRUE(Fetch(kUnknownAddress).Succeeded());
}

TEST_F(LocalTransportTest, AHangingGetEndsOnCancelLongBeforeItsDeadline) {
    auto transport = std::make_shared<LocalTransport>();
    transport->Hang();
    WebTransfer transfer(kUnknownAddress, 1h);
    // Get blocks, so it runs on its own thread while this one cancels it.
    std::thread worker([&] { transport->Get(transfer); });
    // The request count rises once the worker has entered Get, so the cancel meets a call in
    // progress.
    while (transport->Requests() == 0) {
        std::this_thread::yield();
    }
    transfer.Cancel();
    worker.join();
    EXPECT_TRUE(transfer.Cancelled());
    EXPECT_FALSE(transfer.PastDeadline());

    // A request given up by its owner takes the held GET down with it.
    WebRequest::SetTransport(transport);
    { WebRequest abandoned(kUnknownAddress, 1h, owner.Token()); }
    // One GET was made directly and one by the abandoned request. With a deadline of an hour, a
    // cancel that failed to reach the held GET would stall the test.
    EXPECT_EQ(transport->Requests(), 2);
}

} // namespace
} // namespace engine
