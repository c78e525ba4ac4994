#pragma once
#include <filesystem>
#include <string_view>
#include <nlohmann/json.hpp>
#include "platform/common/PlatformSection.h"

namespace platform {

// The behaviour file of the local stand-ins, given with --platform (format in
// platform/README.md): one JSON object with a section per stand-in. It is read once and each
// stand-in reads its own section, ignoring the others.
class PlatformFile {
public:
    // No file: every stand-in keeps the behaviour of a healthy service.
    PlatformFile() = default;
    explicit PlatformFile(nlohmann::ordered_json document);

    // An empty path gives no file. A file that cannot be read, parsed or is not an object is
    // logged once and counts as none.
    static PlatformFile Load(const std::filesystem::path& path);

    // The section `name`, its warnings tagged for the stand-in that reads it ("[LocalAuth]").
    PlatformSection Section(std::string_view name, std::string_view tag) const;
    bool HasSection(std::string_view name) const;
    // The folder of the file as loaded, against which the paths it names are read; empty for
    // a document made in memory (the working folder).
    const std::filesystem::path& Folder() const { return folder; }

private:
    nlohmann::ordered_json document;
    std::filesystem::path folder;
};

} // namespace platform
