#pragma once
#include <filesystem>

namespace PTQ::MobileTools {

// The developer switches of data/config/devtools.json the debug console reads. A missing file
// or member keeps the console off and its lines uncoloured.
struct DevToolsSettings {
    bool enableDebugging = false;
    bool enableTextColor = false;

    static DevToolsSettings Load(const std::filesystem::path& file);
};

} // namespace PTQ::MobileTools
