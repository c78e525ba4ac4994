#include "tools/levelgen/DifficultyCurve.h"
#include <algorithm>
#include <array>

namespace PTQ::Tools {

namespace {

struct Band {
    std::size_t lastChapter;
    std::size_t letters;
    std::size_t minWords;
    std::size_t maxWords;
};

constexpr std::array<Band, 9> kBands{{
    {1, 4, 3, 3},
    {3, 4, 3, 5},
    {6, 5, 4, 6},
    {10, 5, 5, 7},
    {14, 6, 5, 8},
    {20, 6, 6, 9},
    {26, 6, 7, 10},
    {33, 7, 10, 12},
    {9999, 7, 10, 14},
}};

// The list board shows up to three columns of five words; seven-letter rows fit two columns.
constexpr std::size_t kListMostWords = 15;
constexpr std::size_t kListMostWordsOfSeven = 10;

} // namespace

LevelPlan DifficultyCurve::Tutorial() {
    return {3, 3, 3, false, 0};
}

LevelPlan DifficultyCurve::Regular(std::size_t chapter, std::size_t level) {
    const Band& band = *std::find_if(kBands.begin(), kBands.end(), [&](const Band& b) { return chapter <= b.lastChapter; });
    LevelPlan plan{band.letters, band.minWords, band.maxWords, false, 0};
    if (chapter == 1 && level < 5) {
        plan.letters = 3;  // the first levels have three letters where three words can be made
    }
    if (chapter >= 2) {
        plan.list = level % 5 == 2;
        plan.coinWords = chapter < 20 ? 1 : 2;
    }
    if (plan.list) {
        const std::size_t most = plan.letters >= 7 ? kListMostWordsOfSeven : kListMostWords;
        plan.maxWords = std::min(plan.maxWords, most);
        plan.minWords = std::min(plan.minWords, plan.maxWords);
        plan.coinWords = 1;
    }
    return plan;
}

LevelPlan DifficultyCurve::Challenge(std::size_t) {
    return {6, 6, 8, false, 1};
}

} // namespace PTQ::Tools
