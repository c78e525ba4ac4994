// The catalogue of three languages with 1,000 level files each: reading it as the game starts
// (the catalogue and the language in force), building it, and parsing every level.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <vector>
#include "game/core/LevelCatalogue.h"

namespace {

using PTQ::LevelCatalogue;
using Tormelin::Localization::LanguageType;

// 40 chapters of 25 make 1,000 levels per language, numbered 0 to 999 across the chapters.
constexpr int kChapters = 40;
constexpr int kLevelsPerChapter = 25;
// Each code names the level folder, the dictionary file and the language entry in the catalogue
// alike.
constexpr std::string_view kCodes[] = {"en", "ru", "pt"};

// Directory iteration has no specified order, so the paths are sorted: the same shipped file then
// lands on the same level number in every run. Files with other names, such as the lists beside
// the levels, are passed over.
std::vector<std::filesystem::path> ShippedLevels(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> levels;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("level_")) {
            levels.push_back(entry.path());
        }
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// In a data folder of its own, per language 40 chapters of 25 level files and a chapter of
// challenges, copied round from that language's shipped levels, and its word list.
class BenchCatalogue {
public:
    // Writes the files the catalogue refers to first, then the catalogue itself, and loads it
    // last. WriteLanguage also creates the levels folder that the catalogue file goes into, which
    // an output stream would not do by itself.
    BenchCatalogue() {
        const std::filesystem::path shipped = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data";
        nlohmann::json languages = nlohmann::json::array();
        for (const std::string_view code : kCodes) {
            WriteLanguage(std::string(code), ShippedLevels(shipped / "levels" / code));
            std::filesystem::create_directories(root / "dictionaries");
            std::filesystem::copy_file(shipped / "dictionaries" / fmt::format("{}.txt", code),
                                       root / "dictionaries" / fmt::format("{}.txt", code),
                                       std::filesystem::copy_options::overwrite_existing);
            // The paths are relative to the levels folder, where the catalogue lies;
            // "../dictionaries/en.txt" leads from there to the dictionaries folder beside it.
            languages.push_back({{"language", code},
                                 {"levels", fmt::format("{}/levels.json", code)},
                                 {"challenges", fmt::format("{}/challenges.json", code)},
                                 {"dictionary", fmt::format("../dictionaries/{}.txt", code)}});
        }
        // One name per chapter, to match the number of chapter lists in each language's
        // levels.json.
        nlohmann::json names = nlohmann::json::array();
        for (int chapter = 0; chapter < kChapters; ++chapter) {
            names.push_back({{"packName", fmt::format("Chapter {}", chapter)},
                             {"names", {{"en", "Chapter"}, {"ru", "Глава"}, {"pt", "Capítulo"}}}});
        }
        // The stream is a temporary that closes at the end of this statement, so the text is
        // completely written before Load opens the file.
        std::ofstream(CatalogueFile())
            << nlohmann::json{{"chapters", names},
                              {"challengePack", {{"packName", "Challenge"}, {"names", {{"en", "Challenge"}}}}},
                              {"languages", languages}}
                   .dump();
        catalogue = *LevelCatalogue::Load(CatalogueFile(), root);
    }
    ~BenchCatalogue() { std::filesystem::remove_all(root); }

    std::filesystem::path CatalogueFile() const { return root / "levels" / "catalogue.json"; }

    // Initialised before the constructor's body runs, which builds all its paths on it. The
    // process id keeps two runs apart.
    std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("glyphstead_bench_{}", ::getpid());
    LevelCatalogue catalogue;

private:
    // Copies the sources round and round until every number has a file. Chapter 2, level 3 is
    // number 2 * 25 + 3 = 53 and becomes chapter_02/level_0053.json; with 30 sources it is a copy
    // of source 53 % 30 = 23. The list of sources must not be empty, since its size is the
    // divisor.
    void WriteLanguage(const std::string& code, const std::vector<std::filesystem::path>& sources) {
        const std::filesystem::path folder = root / "levels" / code;
        nlohmann::json chapters = nlohmann::json::array();
        for (int chapter = 0; chapter < kChapters; ++chapter) {
            nlohmann::json files = nlohmann::json::array();
            for (int level = 0; level < kLevelsPerChapter; ++level) {
                const int number = chapter * kLevelsPerChapter + level;
                const std::string name = fmt::format("chapter_{:02}/level_{:04}.json", chapter, number);
                // Needed before the copy, which does not create folders; repeating it for the same
                // chapter does nothing.
                std::filesystem::create_directories((folder / name).parent_path());
                std::filesystem::copy_file(sources[static_cast<std::size_t>(number) % sources.size()], folder / name,
                                           std::filesystem::copy_options::overwrite_existing);
                files.push_back(name);
            }
            chapters.push_back(files);
        }
        std::ofstream(folder / "levels.json") << nlohmann::json{{"chapters", chapters}}.dump();
        // The challenges point at the first chapter's files again, so no further files are copied
        // for them.
        std::ofstream(folder / "challenges.json") << nlohmann::json{{"chapters", {chapters[0]}}}.dump();
    }
};

// Built on first use and shared by all benchmarks here; its folder is removed when the static is
// destroyed at exit.
BenchCatalogue& Catalogue() {
    static BenchCatalogue catalogue;
    return catalogue;
}

// What the game does as it starts: reads the catalogue and builds the language in force.
void CatalogueAtStart(benchmark::State& state) {
    // This first access stays outside the loop, so that copying 3,000 level files is not timed.
    const std::filesystem::path file = Catalogue().CatalogueFile();
    int levels = 0;
    for (auto _ : state) {
        std::optional<LevelCatalogue> catalogue = LevelCatalogue::Load(file, Catalogue().root);
        catalogue->Build(LanguageType::English);
        // One above the highest level number, which makes it a count for numbers that start at 0.
        levels = catalogue->maxLevelNumber + 1;
        benchmark::DoNotOptimize(levels);
    }
    state.counters["levels"] = levels;
}
BENCHMARK(CatalogueAtStart)->Unit(benchmark::kMillisecond);

void BuildCatalogue(benchmark::State& state) {
    // Works on a copy, as Build changes the catalogue it is called on and the shared one should
    // stay as loaded.
    LevelCatalogue catalogue = Catalogue().catalogue;
    for (auto _ : state) {
        catalogue.Build(LanguageType::English);
        benchmark::DoNotOptimize(catalogue.maxLevelNumber);
    }
    state.counters["levels"] = catalogue.maxLevelNumber + 1;
}
BENCHMARK(BuildCatalogue)->Unit(benchmark::kMillisecond);

void BuildAndParseEveryLevel(benchmark::State& state) {
    LevelCatalogue catalogue = Catalogue().catalogue;
    std::size_t words = 0;
    // Reset every round, so the counter shows the words of one pass and not the sum over all
    // iterations.
    for (auto _ : state) {
        // Part of the timed work, so this result contains the cost that BuildCatalogue measures
        // alone; the rest is the walk over the levels' words.
        catalogue.Build(LanguageType::English);
        words = 0;
        for (const PTQ::PackInfo& pack : catalogue.packInfos) {
            for (const PTQ::LevelData& level : pack.LevelDatas()) {
                words += level.Words().size();
            }
        }
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BuildAndParseEveryLevel)->Unit(benchmark::kMillisecond);

// The same Load as in CatalogueAtStart but without the Build after it, so the two results can be
// set against each other.
void LoadCatalogueFile(benchmark::State& state) {
    const std::filesystem::path file = Catalogue().CatalogueFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelCatalogue::Load(file, Catalogue().root));
    }
}
BENCHMARK(LoadCatalogueFile)->Unit(benchmark::kMillisecond);

} // namespace
