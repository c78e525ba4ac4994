/*
 * Turns a parsed promotions config into two name-to-picture maps. Load gets the JSON object
 * through ConfigFile and passes it to FromJson, which runs ReadGroup once per map; ReadGroup hands
 * the entries to ReadPicture and keeps those that come back with a value. Failures stay local: a
 * bad entry costs that entry, a group of the wrong type costs that group, and the rest still
 * loads.
 */
#include "game/menus/PromotionArt.h"
#include <optional>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/text/CodePoints.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[PromotionArt]";

std::optional<PromotionPicture> ReadPicture(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("glyph") || !entry["glyph"].is_string() || !entry.contains("palette") ||
        !entry["palette"].is_string()) {
        return std::nullopt;
    }
    const std::string hex = entry["glyph"].get<std::string>();
    char32_t codePoint = 0;
    try {
        std::size_t used = 0;
        codePoint = static_cast<char32_t>(std::stoul(hex, &used, 16));
        // stoul stops at the first character that is not a hex digit, so used must reach the end:
        // "E8B3zz" stops at 4 of 6 and is refused. Text without any digits throws and ends in the
        // catch below. Zero and values above 0x10FFFF, the last Unicode code point, are refused
        // too.
        if (used != hex.size() || codePoint == 0 || codePoint > 0x10FFFF) {
            return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    PromotionPicture picture;
    picture.glyph = engine::CodePoints::Encode(codePoint);
    picture.palette = entry["palette"].get<std::string>();
    return picture;
}

void ReadGroup(const nlohmann::json& node, std::string_view name, std::map<std::string, PromotionPicture>& into) {
    const std::string key(name);
    if (!node.contains(key)) {
        return;
    }
    if (!node[key].is_object()) {
        engine::Log::Warning(std::string(kTag) + " " + key + " must be an object of pictures by name");
        return;
    }
    for (const auto& [pictureName, entry] : node[key].items()) {
        if (std::optional<PromotionPicture> picture = ReadPicture(entry)) {
            into.emplace(pictureName, std::move(*picture));
        } else {
            engine::Log::Warning(std::string(kTag) + " " + key + "." + pictureName +
                                 " needs a hexadecimal glyph and a palette colour; left out");
        }
    }
}

} // namespace

PromotionArt PromotionArt::Load(const std::filesystem::path& file) {
    const std::optional<nlohmann::json> node = ConfigFile::ReadObject(file, kTag);
    return node ? FromJson(*node) : PromotionArt{};
}

PromotionArt PromotionArt::FromJson(const nlohmann::json& node) {
    PromotionArt art;
    ReadGroup(node, "appThumbs", art.appThumbs);
    ReadGroup(node, "socialIcons", art.socialIcons);
    return art;
}

} // namespace PTQ
