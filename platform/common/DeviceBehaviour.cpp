/*
 * Reads the version name and code to report for the app and hands them to the engine as overrides,
 * where an unset value is passed on as no override.
 */
#include "platform/common/DeviceBehaviour.h"
#include <limits>
#include "engine/device/Device.h"

namespace platform {

DeviceBehaviour DeviceBehaviour::From(const PlatformFile& file) {
    DeviceBehaviour behaviour;
    const PlatformSection section = file.Section("device", "[LocalDevice]");
    if (section.Member("version") != nullptr) {
        std::string version;
        section.ReadNonEmptyText("version", version);
        // A refused value leaves the text empty, and the version then stays unset.
        if (!version.empty()) {
            behaviour.version = version;
        }
    }
    if (const nlohmann::ordered_json* code = section.Member("versionCode")) {
        // Compared as long long before narrowing to int, so 3000000000 is warned about instead of
        // wrapping.
        if (code->is_number_integer() && code->get<long long>() >= 0 && code->get<long long>() <= std::numeric_limits<int>::max()) {
            behaviour.versionCode = code->get<int>();
        } else {
            section.Warn("versionCode", "a whole number, 0 or more");
        }
    }
    return behaviour;
}

void DeviceBehaviour::Apply() const { engine::Device::OverrideVersion(version, versionCode); }

void DeviceBehaviour::Clear() { engine::Device::OverrideVersion(std::nullopt, std::nullopt); }

} // namespace platform
