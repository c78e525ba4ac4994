/*
 * Answers GETs from scripted state instead of a network. Get copies the reply and the hang flag
 * under the mutex, then either returns that reply or waits for the transfer to stop. Answer, Hang
 * and Serve change the script under the same mutex, and GoOffline and GoOnline go through Answer.
 */
#include "engine/net/LocalTransport.h"
#include <chrono>
#include <fmt/format.h>
#include "engine/core/Log.h"

namespace engine {

WebReply LocalTransport::Get(WebTransfer& transfer) {
    WebReply reply;
    bool hang = false;
    {
        // The lock covers only the copying. Held during a hang, it would block Answer and Requests
        // until the transfer stopped.
        std::lock_guard lock(mutex);
        ++requests;
        lastUrl = transfer.Url();
        reply = answer;
        hang = hanging;
        // A served reply applies only while the general answer succeeds, so after GoOffline even a
        // served address fails; GoOnline brings it back.
        if (const auto file = served.find(transfer.Url()); file != served.end() && answer.Succeeded()) {
            reply = file->second;
        }
    }
    if (hang) {
        return WaitUntilStopped(transfer);
    }
    // Headless runs are checked for this line: the probe was answered here, not outside.
    Log::Debug(fmt::format("[Network] the local stand-in answers GET {}: {}", transfer.Url(),
                           reply.Succeeded() ? std::to_string(reply.statusCode) : reply.error));
    return reply;
}

void LocalTransport::Answer(WebReply reply) {
    std::lock_guard lock(mutex);
    answer = std::move(reply);
    // This frees later GETs only; one already waiting stays until its own cancel or deadline.
    hanging = false;
}

void LocalTransport::Hang() {
    std::lock_guard lock(mutex);
    hanging = true;
}

void LocalTransport::Serve(std::string url, WebReply reply) {
    std::lock_guard lock(mutex);
    // Serving an address again replaces its earlier reply.
    served.insert_or_assign(std::move(url), std::move(reply));
}

WebReply LocalTransport::File(std::string bytes) {
    WebReply reply;
    reply.result = WebReply::Result::Success;
    reply.statusCode = 200;
    reply.body = std::move(bytes);
    return reply;
}

WebReply LocalTransport::NotFound() {
    WebReply reply;
    // The result tells whether the exchange worked, not what the server said, so a 404 still
    // counts as Success.
    reply.result = WebReply::Result::Success;
    reply.statusCode = 404;
    return reply;
}

void LocalTransport::GoOffline() {
    WebReply unreachable;
    unreachable.result = WebReply::Result::ConnectionError;
    unreachable.error = "the local stand-in is offline";
    Answer(std::move(unreachable));
}

void LocalTransport::GoOnline() {
    Answer(Online());
}

int LocalTransport::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::string LocalTransport::LastUrl() const {
    std::lock_guard lock(mutex);
    return lastUrl;
}

WebReply LocalTransport::WaitUntilStopped(const WebTransfer& transfer) {
    Log::Debug(fmt::format("[Network] the local stand-in holds GET {} without an answer", transfer.Url()));
    // The wait ends at the deadline or on cancel; the limit only bounds one wait.
    while (!transfer.WaitForStop(std::chrono::hours(1))) {
    }
    WebReply reply;
    reply.error = transfer.Cancelled() ? "cancelled while the local stand-in held it" : "the local stand-in never answered";
    return reply;
}

WebReply LocalTransport::Online() {
    WebReply reply;
    reply.result = WebReply::Result::Success;
    reply.statusCode = 204;
    return reply;
}

} // namespace engine
