#pragma once
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

class ChallengeLevelCompleteScreen;

// Builds the page "challenge_level_complete" in the 1080x1920 portrait design: the title ribbon
// that tells a won, complete or lost attempt with its confetti, the points dial with its needle
// and counter, the coins the attempt collected (or the word that none were), and below them the
// multiplier or retry offer and the continue button.
class ChallengeLevelCompleteLayout {
public:
    static engine::Template Page();

private:
    static void Build(engine::GameObject& root);
    static void AddConfetti(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen);
    static void AddTitle(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen);
    static void AddPointsDial(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen);
    static void AddCoins(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen);
    static void AddButtons(const engine::UIBuilder& page, ChallengeLevelCompleteScreen& screen);
};

} // namespace PTQ
