/*
 * Holds the lookups in one language's table and its conversion to and from JSON. Texts are found
 * by a linear search for the exact id, fonts by weight and then by look, with the first authored
 * entry as the fallback. The two JSON functions mirror each other: weights and looks are stored by
 * name, and a name or key added to one must be added to the other. Reading fills a separate table
 * first, so bad input cannot leave a half-read one.
 */
#include "game/localization/LocalizeData.h"
#include <nlohmann/json.hpp>
#include "game/core/Debugger.h"

namespace Tormelin::Localization {

namespace {

nlohmann::ordered_json TranslationsJson(const std::vector<Translation>& list) {
    // Made an array explicitly so that an empty list is written as [] and not as null.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const Translation& entry : list) {
        entries.push_back({{"id", entry.id}, {"translatedWord", entry.translatedWord}});
    }
    return entries;
}

// A missing list is allowed and reads as empty, but an entry without an id or a text throws and
// fails the whole table.
std::vector<Translation> TranslationsFrom(const nlohmann::json& json, const char* field) {
    std::vector<Translation> list;
    if (!json.contains(field)) {
        return list;
    }
    for (const nlohmann::json& entry : json.at(field)) {
        list.push_back({entry.at("id").get<std::string>(), entry.at("translatedWord").get<std::string>()});
    }
    return list;
}

// These names must stay the ones engine::ParseFontWeight accepts, since from_json reads them back
// through it. This is the weight of the font face, a different set from FontType: it has Light but
// neither Black nor Thin.
std::string_view WeightName(engine::FontWeight weight) {
    switch (weight) {
    case engine::FontWeight::Light: return "Light";
    case engine::FontWeight::Regular: return "Regular";
    case engine::FontWeight::Medium: return "Medium";
    case engine::FontWeight::Bold: return "Bold";
    }
    return "Regular";
}

// Takes the parser as an argument, so font types, weights and looks share one rule: an unknown
// name is an error, not a default. A fontType of "Heavy" thus rejects the table instead of turning
// into Regular.
template <typename Enum>
Enum EnumFrom(const nlohmann::json& json, std::optional<Enum> (*parse)(std::string_view)) {
    const std::string name = json.get<std::string>();
    if (const std::optional<Enum> value = parse(name)) {
        return *value;
    }
    // Thrown as a JSON exception so that callers catching that family handle it together with
    // syntax errors and missing keys.
    throw nlohmann::json::other_error::create(501, "unknown name \"" + name + "\"", &json);
}

} // namespace

bool LocalizeData::HasWord(std::string_view key) const {
    return Find(words, key) != nullptr;
}

// With a repeated id the first entry wins, and the later ones are never reached. The pointer leads
// into the list and is invalid once the list grows.
const Translation* LocalizeData::Find(const std::vector<Translation>& list, std::string_view key) {
    for (const Translation& entry : list) {
        if (entry.id == key) {
            return &entry;
        }
    }
    return nullptr;
}

const LocalizeFontsData* LocalizeData::FontEntry(FontType fontType) const {
    for (const LocalizeFontsData& entry : localizedFonts) {
        if (entry.fontType == fontType) {
            return &entry;
        }
    }
    Debugger::LogErrorFormat("Font {0} not found", FontTypeName(fontType));
    // The first authored font serves for a weight the table lacks, which makes the order of
    // localizedFonts matter. If only Bold and Thin are authored in that order, asking for Medium
    // logs an error and gives Bold. Null means the table has no fonts at all.
    return localizedFonts.empty() ? nullptr : &localizedFonts.front();
}

FontAsset LocalizeData::GetLocalizedFont(FontType fontType) const {
    const LocalizeFontsData* entry = FontEntry(fontType);
    return entry != nullptr ? entry->fontAsset : FontAsset{};
}

// Falls back twice: FontEntry may already have supplied another weight's font, and the look is
// then sought within that font.
std::string LocalizeData::GetLocalizedFontMaterial(FontType fontType, FontMaterialType matType) const {
    const LocalizeFontsData* entry = FontEntry(fontType);
    if (entry == nullptr) {
        return {};
    }
    for (const LocalizeFontMatData& look : entry->fontMats) {
        if (look.matType == matType) {
            return look.material;
        }
    }
    Debugger::LogErrorFormat("Font {0} does not have {1}", FontTypeName(fontType), FontMaterialTypeName(matType));
    // If a font has only a Normal look, asking for DropShadow returns the Normal material. An
    // empty string comes back when the font has no looks.
    return entry->fontMats.empty() ? std::string() : entry->fontMats.front().material;
}

// The CSV import's way in: a known id gets the new text in place, while an unknown one is logged
// as an error yet still added at the end, so no imported line is lost.
void LocalizeData::UpdateWord(std::string_view key, std::string_view value) {
    for (Translation& entry : words) {
        if (entry.id == key) {
            entry.translatedWord = std::string(value);
            return;
        }
    }
    words.push_back({std::string(key), std::string(value)});
    Debugger::LogError(std::string(key) + " not found!");
}

// Weights and looks are written as names, so reordering the enumerators does not change what
// stored tables mean.
void to_json(nlohmann::ordered_json& json, const LocalizeData& data) {
    nlohmann::ordered_json fonts = nlohmann::ordered_json::array();
    for (const LocalizeFontsData& font : data.localizedFonts) {
        nlohmann::ordered_json looks = nlohmann::ordered_json::array();
        for (const LocalizeFontMatData& look : font.fontMats) {
            looks.push_back({{"matType", FontMaterialTypeName(look.matType)}, {"material", look.material}});
        }
        const std::string_view weight = WeightName(font.fontAsset.weight);
        fonts.push_back({{"fontType", FontTypeName(font.fontType)},
                         {"fontAsset", {{"face", font.fontAsset.face}, {"weight", weight}}},
                         {"fontMats", looks}});
    }
    json = nlohmann::ordered_json{{"language", data.language},
                                  {"localizedFonts", fonts},
                                  {"words", TranslationsJson(data.words)},
                                  {"htpWords", TranslationsJson(data.htpWords)}};
}

void from_json(const nlohmann::json& json, LocalizeData& data) {
    LocalizeData read;
    read.language = json.at("language").get<std::string>();
    // Fonts may be left out, as may a font's looks below; the language name, and the type and
    // asset of a listed font, are required and throw when missing.
    for (const nlohmann::json& font : json.value("localizedFonts", nlohmann::json::array())) {
        LocalizeFontsData entry;
        entry.fontType = EnumFrom<FontType>(font.at("fontType"), &ParseFontType);
        const nlohmann::json& asset = font.at("fontAsset");
        entry.fontAsset.face = asset.at("face").get<std::string>();
        entry.fontAsset.weight = EnumFrom<engine::FontWeight>(asset.at("weight"), &engine::ParseFontWeight);
        for (const nlohmann::json& look : font.value("fontMats", nlohmann::json::array())) {
            entry.fontMats.push_back({EnumFrom<FontMaterialType>(look.at("matType"), &ParseFontMaterialType),
                                      look.at("material").get<std::string>()});
        }
        read.localizedFonts.push_back(std::move(entry));
    }
    read.words = TranslationsFrom(json, "words");
    read.htpWords = TranslationsFrom(json, "htpWords");
    // Reached only when all parts were read; an exception above leaves the caller's table
    // untouched.
    data = std::move(read);
}

} // namespace Tormelin::Localization
