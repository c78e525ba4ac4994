// The localization tables: the collection index, one language's table and its chapter names, as
// the game loads them at start, and a table through the translators' JSON and CSV round trip.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include "game/localization/LanguageData.h"
#include "game/localization/LocalizationCollection.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

using namespace Tormelin::Localization;

// A copy of the shipped tables in which the input replaces one file.
struct Variant {
    // Each variant gets a subfolder of its own, so the bytes standing in for one file never sit
    // beside the bytes standing in for another.
    const char* folder;
    const char* replaced;
};
constexpr std::array kVariants = {Variant{"index", "collection.json"}, Variant{"table", "English.json"},
                                  Variant{"chapters", "English_chapters.txt"}};

std::filesystem::path LocalizationFolder(const Variant& variant) {
    return FuzzScratch::Get().Folder() / variant.folder / "localization";
}

void CopyShippedTables() {
    for (const Variant& variant : kVariants) {
        std::filesystem::create_directories(LocalizationFolder(variant));
        std::filesystem::copy(FuzzScratch::DataFolder() / "localization", LocalizationFolder(variant),
                              std::filesystem::copy_options::overwrite_existing);
    }
}

// What screens ask of the collection in every language.
void ReadCollection(LocalizationCollection& collection) {
    // The calls without a language argument depend on ChangeLanguage having run first; the
    // two-argument TranslateThis names its own.
    for (LanguageType language : {LanguageType::English, LanguageType::Russian, LanguageType::Portuguese}) {
        collection.ChangeLanguage(language);
        collection.TranslateThis("play");
        collection.TranslateHTP("htp_1");
        collection.TranslateThis("play", language);
        for (FontType font : {FontType::Black, FontType::Bold, FontType::Regular, FontType::Medium, FontType::Thin}) {
            collection.GetFontFile(font);
            collection.GetFontMaterial(font, FontMaterialType::Normal);
            collection.GetFontMaterial(font, FontMaterialType::DropShadow);
        }
        // The indexes are fixed at 0 to 3 whatever was loaded, so a chapters file with names for
        // two chapters is still asked for 2 and 3.
        for (std::size_t chapter = 0; chapter < 4; ++chapter) {
            collection.GetChapterName(chapter);
        }
    }
    // By now the last language set is Portuguese, and this runs on the collection in that state.
    collection.UpdateWordsInLanguages();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    // The static's initialiser runs CopyShippedTables on the first input only; the comma
    // expression gives it a value to hold.
    static const bool copied = (CopyShippedTables(), true);
    (void)copied;

    // The replaced file is rewritten before each Load, so nothing of the previous input is left in
    // it. A null collection means the load was refused, and there is nothing to read.
    for (const Variant& variant : kVariants) {
        scratch.Write(LocalizationFolder(variant) / variant.replaced, data, size);
        if (std::shared_ptr<LocalizationCollection> collection = LocalizationCollection::Load(LocalizationFolder(variant))) {
            ReadCollection(*collection);
        }
    }

    // One table object serves both formats, so ReadCSV starts from whatever ReadFromJson left in
    // it.
    LanguageData table;
    table.jsonFile = scratch.Write("round/table.json", data, size);
    table.csvFile = scratch.Write("round/table.csv", data, size);
    if (table.ReadFromJson()) {
        table.GenerateJSON(scratch.Folder() / "round");
    }
    if (table.ReadCSV()) {
        // The two indexes are fixed and no row count is checked first, so a short table can be
        // asked to move a row it does not have.
        table.MoveUp(1);
        table.MoveDown(0);
        table.GenerateJSON(scratch.Folder() / "round");
    }
    return 0;
}
