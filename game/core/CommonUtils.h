#pragma once
#include <cstdint>

namespace PTQ {

// Values the cloud record and the support mail carry about this device and build, and the
// game's one reading of the wall clock in milliseconds.
class CommonUtils {
public:
    // Whole milliseconds since 1970-01-01 UTC on the calendar clock (which tests may set).
    static std::int64_t CurrentTimeMS();
    // The platform code the cloud record stores; the game ships on one platform.
    static int GetOSCode() { return 1; }
    // The installed build's version code, as the device reports it.
    static int GetAppVersionCode();
};

} // namespace PTQ
