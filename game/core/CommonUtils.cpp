#include "game/core/CommonUtils.h"
#include "engine/core/CalendarClock.h"
#include "engine/device/Device.h"

namespace PTQ {

std::int64_t CommonUtils::CurrentTimeMS() {
    return engine::CalendarClock::UtcMilliseconds();
}

int CommonUtils::GetAppVersionCode() {
    return engine::Device::VersionCode();
}

} // namespace PTQ
