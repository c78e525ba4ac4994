#pragma once
#include <optional>
#include <string>
#include "platform/common/PlatformFile.h"

namespace platform {

// What the device reports of the installed app: the "device" section of the platform file
// (format in platform/README.md). Left out, app.json's version name and code stand.
struct DeviceBehaviour {
    std::optional<std::string> version;
    std::optional<int> versionCode;

    static DeviceBehaviour From(const PlatformFile& file);
    // Makes engine::Device report these over app.json's until Clear.
    void Apply() const;
    static void Clear();
};

} // namespace platform
