#pragma once
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

class TutorialLevelCompleteScreen;

// Builds the page "tutorial_level_complete" in the 1080x1920 portrait design: the title badge,
// the points dial with its needle and counter, the welcome bonus line, the play button and,
// over them all, the gift box panel with its banner, coin, glow and confetti. Its clips are
// authored here.
class TutorialLevelCompleteLayout {
public:
    static engine::Template Page();

private:
    static void Build(engine::GameObject& root);
    static void AddTitle(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen);
    static void AddPointsPanel(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen);
    static void AddWelcomePanel(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen);
    static void AddPlayButton(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen);
    static void AddGiftPanel(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen);
};

} // namespace PTQ
