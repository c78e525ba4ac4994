#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "game/core/LanguageType.h"
#include "game/localization/FontAsset.h"
#include "game/menus/LanguageFlag.h"

namespace PTQ {

// One language the picker offers: its name as written in that language, the font and theme
// shadow the name is drawn in, and its flag.
struct LanguageUIData {
    Tormelin::Localization::LanguageType languageType = Tormelin::Localization::LanguageType::English;
    std::string label;
    Tormelin::Localization::FontAsset fontAsset;
    std::string fontMaterial;
    std::vector<LanguageFlag::Part> spFlag;

    // The authored list (data/config/languages.json), in display order. A file that cannot be
    // read, or lists nothing, gives every language with its name and a plain flag (logged); an
    // entry of an unknown or repeated language is logged and left out.
    static std::vector<LanguageUIData> LoadList(const std::filesystem::path& file);
    static std::vector<LanguageUIData> Defaults();
};

} // namespace PTQ
