/*
 * Produces the list of languages the picker offers, from a config file or from built-in defaults.
 * LoadList walks the entries in file order, ReadEntry turns one into data or nothing, and ReadFont
 * fills in its font. An entry of an unknown or repeated language is skipped, while an unreadable
 * file, a missing list or a list with no usable entry leads to Defaults, so the list returned is
 * not empty.
 */
#include "game/menus/LanguageUIData.h"
#include <algorithm>
#include <optional>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/render/FontWeight.h"
#include "game/core/ConfigFile.h"
#include "game/core/JsonField.h"
#include "game/localization/LocalizationCollection.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;

constexpr std::string_view kTag = "[LanguageUIData]";

// The fields are overwritten one at a time, so a font that names just a weight keeps the default
// face.
void ReadFont(const nlohmann::json& node, Tormelin::Localization::FontAsset& font, const std::string& where) {
    if (!node.is_object()) {
        engine::Log::Warning(std::string(kTag) + " the font of " + where + " is not an object; keeping the default");
        return;
    }
    JsonField::Read(node, "face", font.face);
    std::string weight;
    JsonField::Read(node, "weight", weight);
    if (weight.empty()) {
        return;
    }
    if (const std::optional<engine::FontWeight> parsed = engine::ParseFontWeight(weight)) {
        font.weight = *parsed;
    } else {
        engine::Log::Warning(std::string(kTag) + " " + where + " names no weight \"" + weight + "\"; keeping the default");
    }
}

std::optional<LanguageUIData> ReadEntry(const nlohmann::json& node) {
    std::string name;
    JsonField::Read(node, "languageType", name);
    // The type is settled first: without a known one the label, font and flag are not read at all.
    const std::optional<LanguageType> language = LocalizationCollection::ParseLanguageName(name);
    if (!language) {
        engine::Log::Warning(std::string(kTag) + " \"" + name + "\" is no language of the game; it is left out");
        return std::nullopt;
    }
    LanguageUIData data;
    data.languageType = *language;
    // Set before the read, so an entry without a label shows its languageType name.
    data.label = name;
    JsonField::Read(node, "label", data.label);
    if (node.contains("fontAsset")) {
        ReadFont(node["fontAsset"], data.fontAsset, name);
    }
    JsonField::Read(node, "fontMaterial", data.fontMaterial);
    if (node.contains("flag")) {
        data.spFlag = LanguageFlag::ReadParts(node["flag"], name);
    }
    return data;
}

} // namespace

std::vector<LanguageUIData> LanguageUIData::Defaults() {
    std::vector<LanguageUIData> list;
    for (const auto& [language, label] : {std::pair{LanguageType::English, "English"},
                                          std::pair{LanguageType::Russian, "Русский"},
                                          std::pair{LanguageType::Portuguese, "Português"}}) {
        // fontMaterial and spFlag stay empty for these entries, so the row's Setup gives the label
        // no shadow and draws no flag shapes.
        LanguageUIData data;
        data.languageType = language;
        data.label = label;
        data.fontAsset.weight = engine::FontWeight::Bold;
        list.push_back(std::move(data));
    }
    return list;
}

std::vector<LanguageUIData> LanguageUIData::LoadList(const std::filesystem::path& file) {
    const std::optional<nlohmann::json> found = ConfigFile::ReadObject(file, kTag);
    if (!found) {
        return Defaults();
    }
    // This iterator points into found, which must therefore outlive the loop below.
    const auto entries = found->find("languages");
    if (entries == found->end() || !entries->is_array()) {
        engine::Log::Error(std::string(kTag) + " " + file.string() + " has no list of languages; offering the defaults");
        return Defaults();
    }
    std::vector<LanguageUIData> list;
    for (const nlohmann::json& entry : *entries) {
        std::optional<LanguageUIData> data = ReadEntry(entry);
        if (!data) {
            continue;
        }
        // Languages are compared, not labels. English, Russian and then English under another
        // label give two entries, English and Russian, with the label, font and flag of the first
        // English one.
        const bool repeated = std::any_of(list.begin(), list.end(), [&data](const LanguageUIData& other) {
            return other.languageType == data->languageType;
        });
        if (repeated) {
            engine::Log::Warning(std::string(kTag) + " " + data->label + " is listed twice; the first stays");
            continue;
        }
        list.push_back(std::move(*data));
    }
    // An array whose entries were all skipped ends up here too, not just one that was empty in the
    // file.
    if (list.empty()) {
        engine::Log::Error(std::string(kTag) + " " + file.string() + " offers no language; offering the defaults");
        return Defaults();
    }
    return list;
}

} // namespace PTQ
