/*
 * Forwards the time and version queries to the engine clock and the Android bridge, keeping
 * nothing between calls.
 */
#include "game/core/CommonUtils.h"
#include "engine/core/CalendarClock.h"
#include "game/core/NativeAndroidImporter.h"

namespace PTQ {

std::int64_t CommonUtils::CurrentTimeMS() {
    return engine::CalendarClock::UtcMilliseconds();
}

int CommonUtils::GetAppVersionCode() {
    return NativeAndroidImporter::GetAppVersionCode();
}

} // namespace PTQ
