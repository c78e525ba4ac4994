#pragma once
#include "engine/net/WebTransport.h"

namespace engine {

// GETs through libcurl's multi interface, so a cancel wakes the transfer at once, even
// while it waits on the network or a name lookup.
class CurlTransport : public WebTransport {
public:
    CurlTransport();
    WebReply Get(WebTransfer& transfer) override;
};

} // namespace engine
