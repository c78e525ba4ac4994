#pragma once
#include <mutex>
#include <string>
#include "engine/net/WebTransport.h"

namespace engine {

// The network of headless runs, tests and benchmarks: it answers every GET itself and never
// opens a socket. Online unless told otherwise: each GET gets 204 and no body, as a probe page
// answers. Thread-safe; the reply is scripted from the main thread, the GETs come from workers.
// It can also hang as a server that accepts the connection and never answers.
class LocalTransport : public WebTransport {
public:
    WebReply Get(WebTransfer& transfer) override;

    // Every later GET gets this reply.
    void Answer(WebReply reply);
    // Every later GET fails as an unreachable server does.
    void GoOffline();
    void GoOnline();
    // Every later GET waits until its transfer is cancelled or past its deadline, until Answer,
    // GoOffline or GoOnline is called.
    void Hang();

    int Requests() const;
    std::string LastUrl() const;

    static WebReply Online();

private:
    static WebReply WaitUntilStopped(const WebTransfer& transfer);

    mutable std::mutex mutex;
    WebReply answer = Online();
    bool hanging = false;
    int requests = 0;
    std::string lastUrl;
};

} // namespace engine
