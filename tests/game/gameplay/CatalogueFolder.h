#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "game/core/LevelCatalogue.h"

namespace PTQ {

// A catalogue of three chapters with 1, 4 and 5 levels in English and Russian (and one chapter
// in Portuguese), a challenge level each, and a short word list per language. Every level is a
// list level whose longer word pays coins.
class CatalogueFolder {
public:
    CatalogueFolder() : root(MakeFolder()) {
        const int chapterSizes[] = {1, 4, 5};
        Language("en", chapterSizes, {"now", "down"}, "apple\nword\nWord\n");
        Language("ru", chapterSizes, {"дом", "мода"}, "ёлка\nдом\n");
        const int portuguese[] = {2};
        Language("pt", portuguese, {"pão", "mão"}, "maçã\ncoração\n");
        nlohmann::json catalogue = {{"chapters", nlohmann::json::array()},
                                    {"challengePack", {{"packName", "Challenge"}, {"names", {{"en", "Challenge"}}}}},
                                    {"languages", nlohmann::json::array()}};
        const char* names[][2] = {{"Tutorial", "Обучение"}, {"Meadow", "Луг"}, {"Brook", "Ручей"}};
        for (const auto& name : names) {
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
    ~CatalogueFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    LevelCatalogue Load() const { return *LevelCatalogue::Load(root / "catalogue.json"); }
    const std::filesystem::path& Root() const { return root; }

private:
    static std::filesystem::path MakeFolder() {
        static std::atomic<int> counter{0};
        return std::filesystem::temp_directory_path() /
               fmt::format("glyphstead-gameplay-{}-{}", ::getpid(), counter++);
    }

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::string Level(const std::string& id, const std::vector<std::string>& words) {
        nlohmann::json level = {{"id", id}, {"type", 1}, {"letters", words.back()}, {"rowCount", 0}, {"colCount", 0},
                                {"words", nlohmann::json::array()}};
        for (std::size_t i = 0; i < words.size(); ++i) {
            level["words"].push_back({{"word", words[i]}, {"awardCoins", i + 1 == words.size()}});
        }
        return level.dump();
    }

    template <std::size_t N>
    void Language(const std::string& code, const int (&chapterSizes)[N], const std::vector<std::string>& words,
                  const std::string& dictionary) {
        nlohmann::json levels = {{"chapters", nlohmann::json::array()}};
        int number = 0;
        for (std::size_t chapter = 0; chapter < N; ++chapter) {
            nlohmann::json files = nlohmann::json::array();
            for (int i = 0; i < chapterSizes[chapter]; ++i, ++number) {
                const std::string file = fmt::format("chapter_{:02}/level_{:04}.json", chapter, number);
                Write(code + "/" + file, Level(fmt::format("{}_{:04}", code, number), words));
                files.push_back(file);
            }
            levels["chapters"].push_back(files);
        }
        Write(code + "/levels.json", levels.dump());
        Write(code + "/challenge/challenge_000.json", Level(code + "_c000", words));
        Write(code + "/challenges.json", nlohmann::json{{"chapters", {{"challenge/challenge_000.json"}}}}.dump());
        Write(code + ".txt", dictionary);
    }

    std::filesystem::path root;
};

} // namespace PTQ
