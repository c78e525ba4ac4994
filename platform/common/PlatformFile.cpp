/*
 * Loads the platform file and hands out its sections by name. A load that fails returns a default
 * object whose document is null, so later lookups find no section and the readers keep their
 * defaults. Only a document that is an object gets through the load.
 */
#include "platform/common/PlatformFile.h"
#include <fstream>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

void Refuse(const std::filesystem::path& path, const std::string& why) {
    engine::Log::Error("[Platform] the platform file " + path.string() + " " + why +
                       "; every stand-in behaves as a healthy service");
}

} // namespace

PlatformFile::PlatformFile(nlohmann::ordered_json document) : document(std::move(document)) {}

// An empty path is a normal case and logs nothing; the failures below are logged here, so callers
// need no check of their own.
PlatformFile PlatformFile::Load(const std::filesystem::path& path) {
    if (path.empty()) {
        return {};
    }
    std::ifstream input(path);
    if (!input) {
        engine::Log::Error("[Platform] cannot read the platform file " + path.string() +
                           "; every stand-in behaves as a healthy service");
        return {};
    }
    nlohmann::ordered_json document;
    try {
        document = engine::JsonText::ParseOrdered(input);
    } catch (const nlohmann::json::parse_error& error) {
        Refuse(path, std::string("is not valid JSON (") + error.what() + ")");
        return {};
    }
    if (!document.is_object()) {
        Refuse(path, "is not an object of sections");
        return {};
    }
    PlatformFile file(std::move(document));
    // Set after construction, because a document made in memory has no folder.
    file.folder = path.parent_path();
    return file;
}

// The section points into this object's document, so the file must outlive it and must not be
// moved or replaced meanwhile.
PlatformSection PlatformFile::Section(std::string_view name, std::string_view tag) const {
    const std::string key(name);
    // Checked first because indexing a const JSON object with a missing key is undefined.
    if (!document.is_object() || !document.contains(key)) {
        return PlatformSection(nullptr, key, std::string(tag));
    }
    return PlatformSection(&document[key], key, std::string(tag));
}

bool PlatformFile::HasSection(std::string_view name) const {
    return document.is_object() && document.contains(std::string(name));
}

} // namespace platform
