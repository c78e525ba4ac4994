// levelgen: writes every level file of the game from the word lists and a seed.
//   levelgen [--seed N] [--data DIR] [--words DIR] [--languages en,ru,pt] [--quiet]
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/JsonText.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/WordList.h"

namespace {

using PTQ::Tools::LevelGenerator;

constexpr std::uint64_t kDefaultSeed = 20261226;

// Holds the defaults for whatever the command line leaves out. The folders start from a source
// path fixed at compile time, so the defaults do not depend on the working directory.
struct Options {
    std::uint64_t seed = kDefaultSeed;
    std::filesystem::path data = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data";
    std::filesystem::path wordLists = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "tools/levelgen/words";
    std::vector<std::string> languages{"en", "ru", "pt"};
    bool quiet = false;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the argument after the flag and moves i past it, so the loop does not read the
        // value as a flag. It may be called once per flag, and just for flags that take a value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::runtime_error(flag + " needs a value");
            }
            return argv[++i];
        };
        if (flag == "--seed") {
            // Text that does not start with a number, or holds one too large, throws and ends the
            // run through main's handler.
            options.seed = std::stoull(value());
        } else if (flag == "--data") {
            options.data = value();
        } else if (flag == "--words") {
            options.wordLists = value();
        } else if (flag == "--languages") {
            // The flag replaces the default list rather than adding to it: "en,pt" leaves those
            // two, in that order.
            options.languages.clear();
            std::stringstream list(value());
            for (std::string code; std::getline(list, code, ',');) {
                options.languages.push_back(code);
            }
        } else if (flag == "--quiet") {
            options.quiet = true;
        } else {
            throw std::runtime_error("unknown option " + flag);
        }
    }
    return options;
}

std::size_t ChapterCount(const std::filesystem::path& catalogue) {
    std::ifstream stream(catalogue);
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(stream);
    // The order of the tests matters: the lookup with [] on a const node needs the key to exist,
    // so contains comes first. A discarded parse is not an object and fails the first test.
    if (!node.is_object() || !node.contains("chapters") || !node["chapters"].is_array()) {
        throw std::runtime_error("cannot read the chapters of " + catalogue.string());
    }
    return node["chapters"].size();
}

void PrintSummary(const std::string& language, const LevelGenerator::Summary& summary, std::size_t dictionarySize) {
    std::size_t levels = 0;
    std::size_t lists = 0;
    for (const auto& chapter : summary.chapters) {
        for (const auto& level : chapter) {
            ++levels;
            lists += level.list ? 1 : 0;
        }
    }
    // The level total includes the tutorial level, while the chapter count leaves chapter 0 out.
    fmt::print("{}: {} chapters besides the tutorial, {} levels ({} grid, {} list), {} challenge levels, "
               "{} dictionary words\n",
               language, summary.chapters.size() - 1, levels, levels - lists, lists, summary.challenges.size(),
               dictionarySize);
    for (std::size_t chapter = 0; chapter < summary.chapters.size(); ++chapter) {
        // Levels with 8, 12 and 10 words bring these start values to 8 and 12, printed as "8-12
        // words".
        std::size_t fewest = 99;
        std::size_t most = 0;
        for (const auto& level : summary.chapters[chapter]) {
            fewest = std::min(fewest, level.words.size());
            most = std::max(most, level.words.size());
        }
        fmt::print("  chapter {:2}: {:2} levels, {}-{} words\n", chapter, summary.chapters[chapter].size(), fewest, most);
    }
}

void PrintSamples(const LevelGenerator::Summary& summary) {
    // Picks the first level of chapter 1, the second of the middle chapter and the first of the
    // last: with 21 chapters, chapters 1, 10 and 20. It needs a chapter after the tutorial and two
    // levels in the middle one.
    const std::vector<std::pair<std::size_t, std::size_t>> samples{
        {1, 0}, {summary.chapters.size() / 2, 1}, {summary.chapters.size() - 1, 0}};
    for (const auto& [chapter, level] : samples) {
        const auto& sample = summary.chapters[chapter][level];
        fmt::print("  {} (chapter {}, letters {}, {} words, {}x{}):\n", sample.id, chapter, sample.letters,
                   sample.words.size(), sample.rows, sample.cols);
        std::istringstream lines(sample.drawing);
        for (std::string line; std::getline(lines, line);) {
            fmt::print("    {}\n", line);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ReadOptions(argc, argv);
        const auto started = std::chrono::steady_clock::now();
        // Read once before the loop, so each language is generated with the same number of
        // chapters.
        const std::size_t chapters = ChapterCount(options.data / "levels" / "catalogue.json");
        for (const std::string& language : options.languages) {
            const auto list = PTQ::Tools::WordList::Load(options.data / "dictionaries" / (language + ".txt"),
                                                         options.wordLists / (language + "-common.txt"),
                                                         options.wordLists / (language + "-blocked.txt"), language);
            // The generator keeps a reference to the list, so the list has to outlive it.
            LevelGenerator generator(list, options.seed);
            const LevelGenerator::Summary summary = generator.Generate(chapters);
            // A language is written before the next one is loaded, so an exception in a later
            // language leaves the files of the earlier ones in place.
            generator.Write(summary, options.data / "levels");
            if (!options.quiet) {
                PrintSummary(language, summary, list.DictionarySize());
                PrintSamples(summary);
            }
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        if (!options.quiet) {
            fmt::print("levelgen took {:.1f} s\n", took.count());
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelgen: %s\n", error.what());
        return 1;
    }
}
