#pragma once
#include <map>
#include <mutex>
#include <string>
#include "engine/net/WebTransport.h"

namespace engine {

// The network of headless runs, tests and benchmarks: it answers every GET itself and never
// opens a socket. Online unless told otherwise: each GET gets 204 and no body, as a probe page
// answers. Thread-safe; the reply is scripted from the main thread, the GETs come from workers.
// It can also hang as a server that accepts the connection and never answers, and serve
// files: an address given a reply of its own gets it while the network answers at all.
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
    // While the network answers as online, a GET of this exact address gets this reply.
    void Serve(std::string url, WebReply reply);
    // The body a file server gives: 200 and the bytes.
    static WebReply File(std::string bytes);
    // What a file server gives for a file it does not have.
    static WebReply NotFound();

    int Requests() const;
    std::string LastUrl() const;

    static WebReply Online();

private:
    static WebReply WaitUntilStopped(const WebTransfer& transfer);

    mutable std::mutex mutex;
    WebReply answer = Online();
    std::map<std::string, WebReply, std::less<>> served;
    bool hanging = false;
    int requests = 0;
    std::string lastUrl;
};

} // namespace engine
