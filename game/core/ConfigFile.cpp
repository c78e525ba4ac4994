/*
 * Loads small configuration files through TextAsset and turns failure into an empty optional plus
 * a log line, so the caller decides what to do next. ReadObject goes to TextAsset itself instead
 * of through ReadText, so an unreadable file is logged here once, with the note about defaults
 * that ReadText leaves out.
 */
#include "game/core/ConfigFile.h"
#include <stdexcept>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/TextAsset.h"

namespace PTQ {

std::optional<std::string> ConfigFile::ReadText(const std::filesystem::path& file, std::string_view tag) {
    std::optional<std::string> text = TextAsset::At(file).ReadText();
    if (!text) {
        engine::Log::Error(std::string(tag) + " cannot read " + file.string());
    }
    return text;
}

std::optional<nlohmann::json> ConfigFile::ReadObject(const std::filesystem::path& file, std::string_view tag) {
    const std::optional<std::string> text = TextAsset::At(file).ReadText();
    if (!text) {
        engine::Log::Error(std::string(tag) + " " + file.string() + " cannot be read; using the defaults");
        return std::nullopt;
    }
    nlohmann::json node = engine::JsonText::ParseOrDiscarded(*text);
    // A discarded parse is not an object either, so this one test covers broken JSON as well as
    // valid JSON of another form, such as [1, 2].
    if (!node.is_object()) {
        engine::Log::Error(std::string(tag) + " " + file.string() + " does not parse; using the defaults");
        return std::nullopt;
    }
    return node;
}

void ConfigFile::Require(bool holds, const std::string& what) {
    if (!holds) {
        throw std::invalid_argument(what);
    }
}

} // namespace PTQ
