#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>
#include "game/core/CongratulatoryTextData.h"
#include "game/core/CongratulatorySpriteData.h"

namespace PTQ {

// The authored praise words (data/config/praise.json): which ids a streak of each length may
// show, the ids of the tutorial words in order, and every id's lettering per language.
struct PraiseTable {
    // One entry per streak length, the last one for every longer streak.
    std::vector<CongratulatoryTextData> congratulatoryTexts;
    // Only the first entry is used: one id per tutorial word.
    std::vector<CongratulatoryTextData> tutorialTexts;
    std::vector<CongratulatorySpriteData> localizedTexts;

    // Nothing (logged with the file and the reason) when the file cannot be read, is not JSON,
    // or an entry is empty, a language is unknown or repeated, or an id that a streak or the
    // tutorial uses lacks lettering in one of the game's languages.
    static std::optional<PraiseTable> Load(const std::filesystem::path& file);
    static std::optional<PraiseTable> Parse(std::string_view json, std::string_view source);
};

} // namespace PTQ
