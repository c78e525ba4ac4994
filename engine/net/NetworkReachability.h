#pragma once
#include <optional>

namespace engine {

// Whether the device reports a network at all (any interface up besides loopback). Sends nothing.
class NetworkReachability {
public:
    static bool IsReachable();
    // A forced state wins over the device: the app's --offline flag forces false; tests force
    // either; nullopt goes back to asking the device.
    static void Force(std::optional<bool> reachable);

private:
    static bool DeviceReportsNetwork();
};

} // namespace engine
