#pragma once
#include "engine/net/WebReply.h"
#include "engine/net/WebTransfer.h"

namespace engine {

// Carries out one GET on the calling worker thread: libcurl's in the windowed game, the local
// stand-in in headless runs, tests and benchmarks, fakes in unit tests.
// It answers Success with the status code for any reply that arrived (the request sorts
// error codes and the deadline), ConnectionError otherwise.
class WebTransport {
public:
    virtual ~WebTransport() = default;
    virtual WebReply Get(WebTransfer& transfer) = 0;
};

} // namespace engine
