#pragma once
#include <mutex>
#include <string>
#include "engine/net/WebTransport.h"

namespace engine {

// The network of headless runs, tests and benchmarks: it answers every GET itself and never
// opens a socket. Online unless told otherwise: each GET gets 204 and no body, as a probe page
// answers. Thread-safe; the reply is scripted from the main thread, the GETs come from workers.
class LocalTransport : public WebTransport {
public:
    WebReply Get(WebTransfer& transfer) override;

    // Every later GET gets this reply.
    void Answer(WebReply reply);
    // Every later GET fails as an unreachable server does.
    void GoOffline();
    void GoOnline();

    int Requests() const;
    std::string LastUrl() const;

    static WebReply Online();

private:
    mutable std::mutex mutex;
    WebReply answer = Online();
    int requests = 0;
    std::string lastUrl;
};

} // namespace engine
