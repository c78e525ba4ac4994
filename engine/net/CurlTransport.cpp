#include "engine/net/CurlTransport.h"
#include <curl/curl.h>
#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {

namespace {

// Larger bodies are refused rather than filling memory; thumbnails and probe pages are far smaller.
constexpr std::size_t MaxBodyBytes = 16 * 1024 * 1024;
constexpr std::chrono::milliseconds PollSlice(250);

struct Body {
    std::string text;
    bool tooLarge = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<Body*>(target);
    const std::size_t bytes = size * count;
    if (body->text.size() + bytes > MaxBodyBytes) {
        body->tooLarge = true;
        return 0;
    }
    body->text.append(data, bytes);
    return bytes;
}

WebReply Failure(std::string error) {
    WebReply reply;
    reply.result = WebReply::Result::ConnectionError;
    reply.error = std::move(error);
    return reply;
}

} // namespace

CurlTransport::CurlTransport() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebReply CurlTransport::Get(WebTransfer& transfer) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!easy || !multi) {
        return Failure("libcurl could not start a transfer");
    }
    Body body;
    // The transfer's own deadline ends the wait below; libcurl's limit, a second later, only
    // backs it up, since its clock can run ahead of ours and end a transfer early.
    const long timeoutMs = static_cast<long>(std::max<std::int64_t>(1, transfer.Timeout().count()) + 1000);
    curl_easy_setopt(easy.get(), CURLOPT_URL, transfer.Url().c_str());
    // Addresses come from remote configuration: only web schemes, never file:// and the like.
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    // Do not wait for a name lookup that is still running when the transfer is cancelled.
    curl_easy_setopt(easy.get(), CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy.get(), CURLOPT_USERAGENT, "Glyphstead");
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);

    curl_multi_add_handle(multi.get(), easy.get());
    CURLM* const multiHandle = multi.get();
    transfer.SetWakeUp([multiHandle] { curl_multi_wakeup(multiHandle); });

    int running = 1;
    while (running > 0 && !transfer.ShouldStop()) {
        if (curl_multi_perform(multiHandle, &running) != CURLM_OK) {
            break;
        }
        if (running > 0) {
            const auto wait = std::min(transfer.Remaining(), PollSlice);
            curl_multi_poll(multiHandle, nullptr, 0, static_cast<int>(std::max<std::int64_t>(1, wait.count())), nullptr);
        }
    }
    transfer.SetWakeUp({});

    CURLcode outcome = CURLE_OPERATION_TIMEDOUT;
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multiHandle, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            outcome = message->data.result;
        }
    }
    curl_multi_remove_handle(multiHandle, easy.get());
    if (running > 0) {
        return Failure(transfer.Cancelled() ? "cancelled" : "timed out");
    }
    if (body.tooLarge) {
        return Failure("reply larger than the limit");
    }
    if (outcome != CURLE_OK) {
        return Failure(curl_easy_strerror(outcome));
    }
    WebReply reply;
    reply.result = WebReply::Result::Success;
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.statusCode = static_cast<int>(status);
    reply.body = std::move(body.text);
    return reply;
}

} // namespace engine
