/*
 * Loads and saves the database tree as one JSON file. Load and Peek share one parser that reports
 * separately whether the file opened and whether it held an object; Load acts on the difference,
 * Peek does not. A file with unusable content is renamed out of the way, so the next save does not
 * overwrite it.
 */
#include "platform/backend/DatabaseFile.h"
#include <fstream>
#include <fmt/format.h>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

namespace platform {

namespace {

constexpr std::string_view kTag = "[LocalDatabase] ";

// The file's root object; nullopt when it cannot be opened (opened says so) or is no JSON object.
std::optional<nlohmann::ordered_json> Parse(const std::filesystem::path& file, bool& opened) {
    std::ifstream input(file, std::ios::binary);
    opened = static_cast<bool>(input);
    if (!opened) {
        return std::nullopt;
    }
    // A parse error and a root that is not an object leave by the same nullopt, with opened still
    // true, which is how Load knows the content is at fault.
    try {
        nlohmann::ordered_json root = engine::JsonText::ParseOrdered(input);
        if (root.is_object()) {
            return root;
        }
    } catch (const nlohmann::json::exception&) {
    }
    return std::nullopt;
}

void MoveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".unreadable";
    std::error_code error;
    // The overload with an error code reports a failure instead of throwing, so a failed move is
    // logged and Load still returns.
    std::filesystem::rename(file, aside, error);
    if (error) {
        engine::Log::Error(fmt::format("{}the database {} is not a JSON object; it could not be moved aside: {}", kTag,
                                       file.string(), error.message()));
        return;
    }
    engine::Log::Error(fmt::format("{}the database {} is not a JSON object; moved aside to {}, it starts empty", kTag,
                                   file.string(), aside.string()));
}

} // namespace

DatabaseFile DatabaseFile::In(const std::filesystem::path& serverFolder) {
    return DatabaseFile(serverFolder / "database.json");
}

std::optional<DatabaseTree> DatabaseFile::Load(std::string& error) const {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    bool opened = false;
    std::optional<nlohmann::ordered_json> root = Parse(file, opened);
    // Has to come before the root test: a file that did not open has no root either, and would
    // otherwise be moved aside although its content may be good.
    if (!opened) {
        error = fmt::format("cannot open {}", file.string());
        return std::nullopt;
    }
    if (!root) {
        MoveAside(file);
        return std::nullopt;
    }
    return DatabaseTree(std::move(*root));
}

std::optional<DatabaseTree> DatabaseFile::Peek() const {
    bool opened = false;
    std::optional<nlohmann::ordered_json> root = Parse(file, opened);
    if (!root) {
        return std::nullopt;
    }
    return DatabaseTree(std::move(*root));
}

bool DatabaseFile::Save(const DatabaseTree& tree, std::string& error) const {
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw and the save would not happen.
    const std::string text = tree.Root().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return engine::ReplaceFile(file, text + "\n", error);
}

} // namespace platform
