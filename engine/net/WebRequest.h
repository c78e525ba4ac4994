#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include "engine/core/LifetimeToken.h"
#include "engine/net/WebReply.h"
#include "engine/net/WebTransfer.h"
#include "engine/net/WebTransport.h"

namespace engine {

// A GET with a time-out, run on a thread the request owns. The reply reaches the main thread
// through MainThread::Post: IsDone() turns true and onReply runs there, unless the owner has
// gone or the request was cancelled first. Destroying the request cancels it and joins.
class WebRequest {
public:
    using ReplyHandler = std::function<void(const WebReply&)>;

    WebRequest(std::string url, std::chrono::milliseconds timeout, LifetimeToken owner, ReplyHandler onReply = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Stops the transfer; no reply is delivered after this.
    void Cancel();
    bool IsDone() const;
    // The delivered reply; meaningful once IsDone().
    const WebReply& Reply() const;

    // The transport every new request uses. Until one is set, and after nullptr, that is the
    // local stand-in, which opens no socket: only the game's windowed run sets libcurl's.
    static void SetTransport(std::shared_ptr<WebTransport> transport);

private:
    struct Delivery {
        ReplyHandler onReply;
        bool cancelled = false;
        bool done = false;
        WebReply reply;
    };

    static std::shared_ptr<WebTransport> Transport();
    static WebReply Run(WebTransport& transport, WebTransfer& transfer);
    static void Deliver(LifetimeToken owner, std::shared_ptr<Delivery> delivery, WebReply reply);

    std::shared_ptr<Delivery> delivery;
    std::shared_ptr<WebTransfer> transfer;
    std::thread worker;
};

} // namespace engine
