/*
 * Switches the device-wide sleep time-out between two engine settings; the last call wins, with no
 * nesting count.
 */
#include "game/core/AppSleepHandler.h"
#include "engine/device/Device.h"

namespace PTQ {

void AppSleepHandler::ShouldNotSleep() {
    engine::Device::SetSleepTimeout(engine::Device::neverSleep);
}

void AppSleepHandler::ShouldSleep() {
    engine::Device::SetSleepTimeout(engine::Device::systemSleep);
}

} // namespace PTQ
