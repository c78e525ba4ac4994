#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "game/localization/FontAsset.h"
#include "game/localization/FontMaterialType.h"
#include "game/localization/FontType.h"
#include "game/localization/LocalizeFontsData.h"
#include "game/localization/Translation.h"

namespace Tormelin::Localization {

// One language's table: its texts, its how-to-play texts and its fonts. Ids are compared
// exactly (case-sensitive) and the first matching entry wins.
struct LocalizeData {
    // The language's name, also the file name of its JSON export.
    std::string language;
    std::vector<LocalizeFontsData> localizedFonts;
    std::vector<Translation> words;
    std::vector<Translation> htpWords;

    bool HasWord(std::string_view key) const;
    // The first entry with that id, or nullptr.
    static const Translation* Find(const std::vector<Translation>& list, std::string_view key);

    // A missing type is logged and falls back to the first font (the default face when none).
    FontAsset GetLocalizedFont(FontType fontType) const;
    // A missing look is logged and falls back to the font's first one (no shadow when none).
    std::string GetLocalizedFontMaterial(FontType fontType, FontMaterialType matType) const;

    // Sets the id's text; an id the table lacks is appended and logged.
    void UpdateWord(std::string_view key, std::string_view value);

private:
    const LocalizeFontsData* FontEntry(FontType fontType) const;
};

// The table's JSON form; reading throws nlohmann::json::exception on a malformed table.
void to_json(nlohmann::ordered_json& json, const LocalizeData& data);
void from_json(const nlohmann::json& json, LocalizeData& data);

} // namespace Tormelin::Localization
