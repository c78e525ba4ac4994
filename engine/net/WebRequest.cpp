/*
 * Runs one GET on a worker thread and posts its outcome to the main thread. The constructor either
 * posts a failure at once or starts the worker, which calls the transport, sorts the outcome and
 * posts it. The delivery record and the transfer are shared, so a closure still waiting in the
 * queue can outlive the request. The record's flags have no lock, so Cancel, IsDone and Reply
 * belong on the thread that runs the posted closures.
 */
#include "engine/net/WebRequest.h"
#include <exception>
#include <mutex>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/LocalTransport.h"
#include "engine/net/NetworkReachability.h"

namespace engine {

namespace {

constexpr std::string_view Tag = "[WebRequest]";

struct TransportSlot {
    std::mutex mutex;
    std::shared_ptr<WebTransport> transport;
};

TransportSlot& Slot() {
    static TransportSlot slot;
    return slot;
}

} // namespace

WebRequest::WebRequest(std::string url, std::chrono::milliseconds timeout, LifetimeToken owner, ReplyHandler onReply)
    : delivery(std::make_shared<Delivery>()), transfer(std::make_shared<WebTransfer>(std::move(url), timeout)) {
    delivery->onReply = std::move(onReply);
    if (!NetworkReachability::IsReachable()) {
        WebReply reply;
        reply.error = "the device reports no network";
        Deliver(std::move(owner), delivery, std::move(reply));
        return;
    }
    // The closure takes its own shared pointers and nothing of `this`. The transport is picked
    // here, so a later SetTransport leaves a running request alone.
    worker = std::thread([transport = Transport(), transfer = transfer, owner = std::move(owner),
                          delivery = delivery]() mutable {
        WebReply reply = Run(*transport, *transfer);
        if (!transfer->Cancelled()) {
            Deliver(std::move(owner), std::move(delivery), std::move(reply));
        }
    });
}

WebRequest::~WebRequest() {
    // Cancelling first shortens the join. Destroying a thread that is still joinable would end the
    // program; a request that found no network has no thread to join.
    Cancel();
    if (worker.joinable()) {
        worker.join();
    }
}

void WebRequest::Cancel() {
    delivery->cancelled = true;
    transfer->Cancel();
}

bool WebRequest::IsDone() const {
    return delivery->done;
}

const WebReply& WebRequest::Reply() const {
    return delivery->reply;
}

WebReply WebRequest::Run(WebTransport& transport, WebTransfer& transfer) {
    WebReply reply;
    try {
        // An exception leaving the thread function would end the program, so each one becomes a
        // failed reply.
        reply = transport.Get(transfer);
    } catch (const std::exception& error) {
        reply = WebReply{};
        reply.error = error.what();
    } catch (...) {
        reply = WebReply{};
        reply.error = "the transport threw";
    }
    // The deadline is judged first: even a 200 that arrived late becomes TimedOut and loses its
    // body. A 404 in time becomes ProtocolError and keeps its body.
    if (transfer.PastDeadline() && !transfer.Cancelled()) {
        reply = WebReply{};
        reply.result = WebReply::Result::TimedOut;
        reply.error = fmt::format("no reply within {} ms", transfer.Timeout().count());
    } else if (reply.result == WebReply::Result::Success && reply.statusCode >= 400) {
        reply.result = WebReply::Result::ProtocolError;
        reply.error = fmt::format("status {}", reply.statusCode);
    }
    if (!reply.Succeeded() && !transfer.Cancelled()) {
        Log::Debug(fmt::format("{} GET {} failed: {}", Tag, transfer.Url(), reply.error));
    }
    return reply;
}

void WebRequest::Deliver(LifetimeToken owner, std::shared_ptr<Delivery> delivery, WebReply reply) {
    MainThread::Post(std::move(owner), [delivery = std::move(delivery), reply = std::move(reply)]() mutable {
        // A cancel can come after the worker's own check, while the closure waits in the queue.
        if (delivery->cancelled) {
            return;
        }
        delivery->reply = std::move(reply);
        delivery->done = true;
        if (delivery->onReply) {
            delivery->onReply(delivery->reply);
        }
    });
}

std::shared_ptr<WebTransport> WebRequest::Transport() {
    TransportSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.transport) {
        slot.transport = std::make_shared<LocalTransport>();
    }
    return slot.transport;
}

void WebRequest::SetTransport(std::shared_ptr<WebTransport> transport) {
    TransportSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.transport = std::move(transport);
}

} // namespace engine
