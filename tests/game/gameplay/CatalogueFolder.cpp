/*
 * Writes a complete level catalogue into a temporary folder of its own and deletes it again on
 * destruction. The constructor picks the folder, writes the levels, challenge and word list of
 * each language, and finally the catalogue that points to them by relative path. File contents are
 * built as JSON values and pass through one writing helper, which also creates the folders on the
 * way.
 */
#include "tests/game/gameplay/CatalogueFolder.h"
#include <atomic>
#include <iterator>
#include <fstream>
#include <unistd.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace PTQ {

CatalogueFolder::CatalogueFolder() : CatalogueFolder(std::vector<int>{1, 4, 5}) {}

// The root must be set before the body runs, as each write goes below it. Portuguese ignores the
// given sizes and always gets one chapter of two levels.
CatalogueFolder::CatalogueFolder(const std::vector<int>& chapterSizes) : root(MakeFolder()) {
    Language("en", chapterSizes, {"now", "down"}, "apple\nword\nWord\n");
    Language("ru", chapterSizes, {"дом", "мода"}, "ёлка\nдом\n");
    Language("pt", {2}, {"pão", "mão"}, "maçã\ncoração\n");
    nlohmann::json catalogue = {{"chapters", nlohmann::json::array()},
                                {"challengePack", {{"packName", "Challenge"}, {"names", {{"en", "Challenge"}}}}},
                                {"languages", nlohmann::json::array()}};
    const char* names[][2] = {{"Tutorial", "Обучение"}, {"Meadow", "Луг"},      {"Brook", "Ручей"},
                              {"Pines", "Сосны"},       {"Harbour", "Гавань"}, {"Dunes", "Дюны"}};
    // Stops at the shorter of the two lists. Chapters past the sixth would still get level files
    // from Language but no entry here, hence the limit of six.
    for (std::size_t chapter = 0; chapter < chapterSizes.size() && chapter < std::size(names); ++chapter) {
        const auto& name = names[chapter];
        catalogue["chapters"].push_back({{"packName", name[0]}, {"names", {{"en", name[0]}, {"ru", name[1]}}}});
    }
    for (const char* code : {"en", "ru", "pt"}) {
        catalogue["languages"].push_back({{"language", code},
                                          {"levels", fmt::format("{}/levels.json", code)},
                                          {"challenges", fmt::format("{}/challenges.json", code)},
                                          {"dictionary", fmt::format("{}.txt", code)}});
    }
    Write("catalogue.json", catalogue.dump());
}

// The error_code overload reports failure without throwing, so a folder that cannot be removed
// does not end the test run from a destructor.
CatalogueFolder::~CatalogueFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The process id separates test processes running side by side and the counter separates folders
// within one process. Only the path is made here; the folder appears with the first Write.
std::filesystem::path CatalogueFolder::MakeFolder() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() / fmt::format("glyphstead-gameplay-{}-{}", ::getpid(), counter++);
}

void CatalogueFolder::Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = root / relative;
    // An ofstream does not create directories, so without this the write would fail without a
    // word.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The last word supplies the letters and is the one that pays, so the list must not be empty and
// its last word must contain the letters of the others. For {"now", "down"} the letters are
// "down", and awardCoins is false for now and true for down.
std::string CatalogueFolder::Level(const std::string& id, const std::vector<std::string>& words) {
    nlohmann::json level = {{"id", id}, {"type", 1}, {"letters", words.back()}, {"rowCount", 0}, {"colCount", 0},
                            {"words", nlohmann::json::array()}};
    for (std::size_t i = 0; i < words.size(); ++i) {
        level["words"].push_back({{"word", words[i]}, {"awardCoins", i + 1 == words.size()}});
    }
    return level.dump();
}

void CatalogueFolder::Language(const std::string& code, const std::vector<int>& chapterSizes,
                               const std::vector<std::string>& words, const std::string& dictionary) {
    nlohmann::json levels = {{"chapters", nlohmann::json::array()}};
    // Counts on across chapters. With sizes {1, 4, 5}, chapter_00 holds level_0000, chapter_01
    // holds level_0001 to level_0004, and chapter_02 starts at level_0005.
    int number = 0;
    for (std::size_t chapter = 0; chapter < chapterSizes.size(); ++chapter) {
        nlohmann::json files = nlohmann::json::array();
        for (int i = 0; i < chapterSizes[chapter]; ++i, ++number) {
            const std::string file = fmt::format("chapter_{:02}/level_{:04}.json", chapter, number);
            Write(code + "/" + file, Level(fmt::format("{}_{:04}", code, number), words));
            // Listed without the language code, so the paths in levels.json are relative to the
            // language's folder.
            files.push_back(file);
        }
        levels["chapters"].push_back(files);
    }
    Write(code + "/levels.json", levels.dump());
    Write(code + "/challenge/challenge_000.json", Level(code + "_c000", words));
    Write(code + "/challenges.json", nlohmann::json{{"chapters", {{"challenge/challenge_000.json"}}}}.dump());
    Write(code + ".txt", dictionary);
}

} // namespace PTQ
