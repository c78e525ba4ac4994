#include "engine/net/LocalTransport.h"
#include <fmt/format.h>
#include "engine/core/Log.h"

namespace engine {

WebReply LocalTransport::Get(WebTransfer& transfer) {
    WebReply reply;
    {
        std::lock_guard lock(mutex);
        ++requests;
        lastUrl = transfer.Url();
        reply = answer;
    }
    // Headless runs are checked for this line: the probe was answered here, not outside.
    Log::Debug(fmt::format("[Network] the local stand-in answers GET {}: {}", transfer.Url(),
                           reply.Succeeded() ? std::to_string(reply.statusCode) : reply.error));
    return reply;
}

void LocalTransport::Answer(WebReply reply) {
    std::lock_guard lock(mutex);
    answer = std::move(reply);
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

WebReply LocalTransport::Online() {
    WebReply reply;
    reply.result = WebReply::Result::Success;
    reply.statusCode = 204;
    return reply;
}

} // namespace engine
