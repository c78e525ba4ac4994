#pragma once
#include <filesystem>
#include <optional>
#include "game/core/LanguageType.h"

namespace PTQ {

// Where the files of one language lie: its level chapters, its challenge levels and its word
// list, each inside the data folder; none when the catalogue names none or names one outside.
struct LevelLanguageData {
    Tormelin::Localization::LanguageType language = Tormelin::Localization::LanguageType::English;
    std::optional<std::filesystem::path> levels;
    std::optional<std::filesystem::path> challenges;
    std::optional<std::filesystem::path> wordList;
};

} // namespace PTQ
