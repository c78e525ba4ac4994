#pragma once
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

class LevelCompleteScreen;

// Builds the page "level_complete" in the 1080x1920 portrait design: the title badge, the
// chapter's name and progress bar ending in the chapter's reward card, the points dial with its
// needle and counter, the coins the level paid, and below them the continue and multiplier
// buttons of a first completion or the home and next buttons of a replay; over them, at a
// chapter's end, the scratch card and the chapter unlock transition.
class LevelCompleteLayout {
public:
    static engine::Template Page();

private:
    static void Build(engine::GameObject& root);
    static void AddTitle(const engine::UIBuilder& elements, LevelCompleteScreen& screen);
    static void AddChapterProgress(const engine::UIBuilder& elements, LevelCompleteScreen& screen);
    static void AddPointsDial(const engine::UIBuilder& elements, LevelCompleteScreen& screen);
    static void AddCoinsPanel(const engine::UIBuilder& elements, LevelCompleteScreen& screen);
    static void AddRegularPanel(const engine::UIBuilder& elements, LevelCompleteScreen& screen);
    static void AddReplayPanel(const engine::UIBuilder& elements, LevelCompleteScreen& screen);
};

} // namespace PTQ
