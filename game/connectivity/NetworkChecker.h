#pragma once

namespace PTQ {

// Whether the device reports any network at all (mobile data or a local network). Sends nothing.
class NetworkChecker {
public:
    static bool HasAccessToInternet();
};

} // namespace PTQ
