#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>
#include "game/localization/LocalizeData.h"

namespace Tormelin::Localization {

// One language's table as authored: the table the game reads, and the JSON and CSV files it is
// imported from. The game reads the JSON at start-up; the CSV import and the JSON export are
// the translators' round trip.
struct LanguageData {
    LocalizeData collection;
    std::filesystem::path jsonFile;
    std::filesystem::path csvFile;

    FontAsset GetFontAsset(FontType fontType) const { return collection.GetLocalizedFont(fontType); }
    std::string GetFontMaterial(FontType fontType, FontMaterialType matType) const {
        return collection.GetLocalizedFontMaterial(fontType, matType);
    }

    // Translators' tools. The two list updates append the entries whose id the table lacks, with
    // their text; UpdateWord sets the text of an id the table has; the moves swap entry i of the
    // texts with its neighbour and ignore an entry that has none on that side.
    void UpdateWordsList(const std::vector<Translation>& list);
    void UpdateHTPWordsList(const std::vector<Translation>& list);
    void UpdateWord(const Translation& translation);
    void MoveUp(std::size_t i);
    void MoveDown(std::size_t i);

    // Replaces the table with the JSON file's; false (logged "Invalid JSON File") and the
    // table unchanged when the file cannot be read.
    bool ReadFromJson();
    // Imports "key,value" lines: "##" in a value stands for a comma, later fields are ignored.
    // False when the file cannot be read.
    bool ReadCSV();
    // Writes the table to <folder>/Localize/<language>.json; false (logged) when it cannot.
    bool GenerateJSON(const std::filesystem::path& folder) const;
};

} // namespace Tormelin::Localization
