// The catalogue of one language with 1,000 level files: building it (files untouched until a
// level is used) and parsing every level.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include "game/core/LevelCatalogue.h"

namespace {

using PTQ::LevelCatalogue;
using Tormelin::Localization::LanguageType;

constexpr int kChapters = 40;
constexpr int kLevelsPerChapter = 25;

// 40 chapters of 25 level files, copied round from the shipped English levels.
class BenchCatalogue {
public:
    BenchCatalogue() {
        const std::filesystem::path shipped = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data" / "levels" / "en";
        std::vector<std::filesystem::path> sources;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
            if (entry.path().filename().string().starts_with("level_")) {
                sources.push_back(entry.path());
            }
        }
        std::sort(sources.begin(), sources.end());
        nlohmann::json chapters = nlohmann::json::array();
        nlohmann::json names = nlohmann::json::array();
        for (int chapter = 0; chapter < kChapters; ++chapter) {
            nlohmann::json files = nlohmann::json::array();
            for (int level = 0; level < kLevelsPerChapter; ++level) {
                const std::string name = fmt::format("{:02}/{:04}.json", chapter, chapter * kLevelsPerChapter + level);
                std::filesystem::create_directories((root / "en" / name).parent_path());
                std::filesystem::copy_file(sources[static_cast<std::size_t>(chapter * kLevelsPerChapter + level) % sources.size()],
                                           root / "en" / name, std::filesystem::copy_options::overwrite_existing);
                files.push_back(name);
            }
            chapters.push_back(files);
            names.push_back({{"packName", fmt::format("Chapter {}", chapter)}, {"names", {{"en", "Chapter"}}}});
        }
        std::ofstream(root / "en" / "levels.json") << nlohmann::json{{"chapters", chapters}}.dump();
        std::ofstream(root / "en" / "challenges.json") << nlohmann::json{{"chapters", {chapters[0]}}}.dump();
        const nlohmann::json english{{"language", "en"},
                                     {"levels", "en/levels.json"},
                                     {"challenges", "en/challenges.json"},
                                     {"dictionary", (shipped / ".." / ".." / "dictionaries" / "en.txt").string()}};
        std::ofstream(root / "catalogue.json")
            << nlohmann::json{{"chapters", names}, {"languages", nlohmann::json::array({english})}}.dump();
        catalogue = *LevelCatalogue::Load(root / "catalogue.json");
    }
    ~BenchCatalogue() { std::filesystem::remove_all(root); }

    std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("glyphstead_bench_{}", ::getpid());
    LevelCatalogue catalogue;
};

BenchCatalogue& Catalogue() {
    static BenchCatalogue catalogue;
    return catalogue;
}

void BuildCatalogue(benchmark::State& state) {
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
    for (auto _ : state) {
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

void LoadCatalogueFile(benchmark::State& state) {
    const std::filesystem::path file = Catalogue().root / "catalogue.json";
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelCatalogue::Load(file));
    }
}
BENCHMARK(LoadCatalogueFile)->Unit(benchmark::kMillisecond);

} // namespace
