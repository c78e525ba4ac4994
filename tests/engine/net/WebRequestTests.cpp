/*
 * Exercises the life of a WebRequest: a worker calls the transport, the reply is queued for the
 * main thread, and the callback runs while that queue is drained. A fake transport supplies each
 * answer and records whether a cancel or the deadline had struck by the time it returned. Two
 * helpers fix the timing: WaitUntilReplyQueued stops between queuing and delivery, and DrainUntil
 * carries on to delivery. The tests then remove the owner, the request or the network at a chosen
 * point and check what still arrives.
 */
#include "engine/net/WebRequest.h"
#include <gtest/gtest.h>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "engine/net/NetworkReachability.h"
#include "tests/engine/net/WebRequestFixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Runs the function given by the test as the whole transport. The counters and flags are atomic
// because the worker writes them while the test thread reads them.
class FakeTransport : public WebTransport {
public:
    explicit FakeTransport(std::function<WebReply(WebTransfer&)> answer) : answer(std::move(answer)) {}

    WebReply Get(WebTransfer& transfer) override {
        ++calls;
        // Wakes a test blocked in calls.wait(0), which needs to know that the worker is inside the
        // transport.
        calls.notify_all();
        WebReply reply = answer(transfer);
        // Read after the answer function returns, so the flags describe what had stopped the
        // transfer by then.
        sawCancel = transfer.Cancelled();
        sawDeadline = transfer.PastDeadline();
        return reply;
    }

    std::atomic<int> calls{0};
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> sawDeadline{false};

private:
    std::function<WebReply(WebTransfer&)> answer;
};

WebReply Answer(int status, std::string body) {
    WebReply reply;
    reply.result = WebReply::Result::Success;
    reply.statusCode = status;
    reply.body = std::move(body);
    return reply;
}

// A transport that never answers on its own: it returns only when told to stop.
WebReply Silence(WebTransfer& transfer) {
    // The 30 seconds are only an upper limit; a cancel or an earlier deadline ends the wait
    // sooner. The reply that follows looks successful on purpose, so a request that wrongly
    // accepts late answers is caught.
    transfer.WaitForStop(30s);
    return Answer(200, "too late");
}

class WebRequestTest : public WebRequestFixture {
protected:
    // The returned pointer shares ownership with WebRequest, so the test can read the counters
    // after the transport has been replaced, and can watch the reference count.
    std::shared_ptr<FakeTransport> Use(std::function<WebReply(WebTransfer&)> answer) {
        auto transport = std::make_shared<FakeTransport>(std::move(answer));
        WebRequest::SetTransport(transport);
        return transport;
    }

    // Drains the main-thread queue until `done` holds; replies may only arrive inside a drain.
    // The limit only ends a test that has already failed.
    bool DrainUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            // The flag is true just for the length of the drain, which lets a callback check that
            // it was called from inside one.
            draining = true;
            MainThread::Drain();
            draining = false;
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    // The request's worker holds the transport until it has queued its reply; once the test
    // holds the only reference, the reply is in the main-thread queue.
    static void WaitUntilReplyQueued(const std::shared_ptr<FakeTransport>& transport) {
        // Drops the reference held by WebRequest, leaving those of the test and the worker. The
        // count falls to 1 when the worker lets go.
        WebRequest::SetTransport(nullptr);
        while (transport.use_count() > 1) {
            std::this_thread::yield();
        }
    }

    Lifetime owner;
    bool draining = false;
};

TEST_F(WebRequestTest, ReplyArrivesOnTheMainThreadOnlyDuringADrain) {
    auto transport = Use([&](WebTransfer& transfer) {
        EXPECT_EQ(transfer.Url(), "https://example.test/ping");
        return Answer(200, "pong");
    });
    int replies = 0;
    WebRequest request("https://example.test/ping", 5s, owner.Token(), [&](const WebReply& reply) {
        EXPECT_TRUE(draining) << "a reply arrived outside MainThread::Drain";
        EXPECT_TRUE(MainThread::IsMainThread());
        EXPECT_TRUE(reply.Succeeded());
        EXPECT_EQ(reply.statusCode, 200);
        EXPECT_EQ(reply.body, "pong");
        ++replies;
    });
    WaitUntilReplyQueued(transport);
    // The reply is already queued here, yet the request must not count as done until a drain
    // delivers it.
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(replies, 0);

    ASSERT_TRUE(DrainUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(request.Reply().body, "pong");
    EXPECT_EQ(transport->calls, 1);
}

TEST_F(WebRequestTest, ResultsAreSortedFromWhatTheTransportSaw) {
    struct Case {
        const char* name;
        WebReply answer;
        WebReply::Result expected;
    };
    // Only the error text is set; the result keeps its default, which the request must report as a
    // connection error.
    WebReply refused;
    refused.error = "connection refused";
    const Case cases[] = {
        {"ok", Answer(200, "x"), WebReply::Result::Success},
        {"no content", Answer(204, ""), WebReply::Result::Success},
        {"not found", Answer(404, "x"), WebReply::Result::ProtocolError},
        {"server error", Answer(503, "x"), WebReply::Result::ProtocolError},
        {"refused", refused, WebReply::Result::ConnectionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass installs a new transport, so every case gets its own answer. The transport
        // reports success for 404 and 503 too; it is the request that turns those statuses into
        // protocol errors.
        Use([&](WebTransfer&) { return c.answer; });
        WebRequest request("https://example.test/", 5s, owner.Token());
        ASSERT_TRUE(DrainUntil([&] { return request.IsDone(); }));
        EXPECT_EQ(request.Reply().result, c.expected);
        EXPECT_EQ(request.Reply().Succeeded(), c.expected == WebReply::Result::Success);
    }
}

TEST_F(WebRequestTest, ATransportThatThrowsGivesAConnectionError) {
    // The exception is thrown on the worker, where letting it escape would end the process. It has
    // to come back as a reply that carries its message.
    Use([](WebTransfer&) -> WebReply { throw std::runtime_error("socket exploded"); });
    WebRequest request("https://example.test/", 5s, owner.Token());
    ASSERT_TRUE(DrainUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Reply().result, WebReply::Result::ConnectionError);
    EXPECT_EQ(request.Reply().error, "socket exploded");
}

TEST_F(WebRequestTest, NoReplyWithinTheTimeOutIsATimeOut) {
    auto transport = Use(Silence);
    // Silence would wait for 30 seconds, so the 100 ms limit is what releases it. The 200 it then
    // returns must be discarded, leaving status 0 and an empty body.
    WebRequest request("https://example.test/slow", 100ms, owner.Token());
    ASSERT_TRUE(DrainUntil([&] { return request.IsDone(); }));
    EXPECT_TRUE(transport->sawDeadline) << "the transport was held until the deadline";
    EXPECT_FALSE(transport->sawCancel);
    EXPECT_TRUE(request.Reply().TimedOut());
    EXPECT_EQ(request.Reply().statusCode, 0);
    EXPECT_TRUE(request.Reply().body.empty()) << "an answer after the deadline is not used";
}

TEST_F(WebRequestTest, ReplyIsDroppedWhenTheOwnerHasGone) {
    auto transport = Use([&](WebTransfer&) { return Answer(200, "pong"); });
    int replies = 0;
    auto mortal = std::make_unique<Lifetime>();
    WebRequest request("https://example.test/", 5s, mortal->Token(), [&](const WebReply&) { ++replies; });
    // With the reply already queued, the owner goes away between queuing and delivery, so the
    // token has to be checked at delivery and not just when the request is sent.
    WaitUntilReplyQueued(transport);
    mortal.reset();
    MainThread::Drain();
    EXPECT_EQ(replies, 0);
    // A dropped reply does not complete the request either, so code that polls IsDone would wait
    // forever once the owner has gone.
    EXPECT_FALSE(request.IsDone());
}

TEST_F(WebRequestTest, DestroyingTheRequestStopsTheTransferAtOnce) {
    auto transport = Use(Silence);
    int replies = 0;
    {
        WebRequest request("https://example.test/slow", 30s, owner.Token(), [&](const WebReply&) { ++replies; });
        // Blocks while the call count is still 0, so the request is destroyed during a transfer
        // and not before the worker reaches the transport.
        transport->calls.wait(0);
    }
    // Read straight after the destructor with no further waiting, so the destructor must not
    // return before the transport has.
    EXPECT_TRUE(transport->sawCancel);
    EXPECT_FALSE(transport->sawDeadline) << "the cancel, not the deadline, ended the transfer";
    MainThread::Drain();
    EXPECT_EQ(replies, 0);
}

TEST_F(WebRequestTest, CancelledRequestDeliversNothingEvenIfTheAnswerWasQueued) {
    auto transport = Use([](WebTransfer&) { return Answer(200, "pong"); });
    int replies = 0;
    WebRequest request("https://example.test/", 5s, owner.Token(), [&](const WebReply&) { ++replies; });
    WaitUntilReplyQueued(transport);
    // The transfer is over by now, so there is nothing left to interrupt; the cancel has to stop
    // the queued delivery itself.
    request.Cancel();
    MainThread::Drain();
    EXPECT_EQ(replies, 0);
    EXPECT_FALSE(request.IsDone());
}

TEST_F(WebRequestTest, WithoutANetworkNothingIsSentAndTheReplyIsAConnectionError) {
    auto transport = Use([](WebTransfer&) { return Answer(200, "pong"); });
    // Overrides the fixture's forced online state before the request is made, since the request
    // must find the device offline when it starts.
    NetworkReachability::Force(false);
    EXPECT_FALSE(NetworkReachability::IsReachable());
    int replies = 0;
    WebRequest request("https://example.test/", 5s, owner.Token(), [&](const WebReply& reply) {
        EXPECT_TRUE(draining);
        EXPECT_EQ(reply.result, WebReply::Result::ConnectionError);
        ++replies;
    });
    // Even a failure known at once is not reported from inside the constructor; it goes through
    // the queue like any other reply, so callers see one order of events.
    EXPECT_EQ(replies, 0);
    ASSERT_TRUE(DrainUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(replies, 1);
    // The transport was installed and ready, so a count of 0 shows that the request never handed
    // it the transfer.
    EXPECT_EQ(transport->calls, 0);

    NetworkReachability::Force(true);
    EXPECT_TRUE(NetworkReachability::IsReachable());
}

} // namespace
} // namespace engine
