#pragma once
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"
#include "game/menus/MainScreenSettings.h"

namespace PTQ {

class UIMainScreen;

// Builds the page "main" in the 1080x1920 portrait design: the title badge in the upper part,
// the points panel with its dial and needle in the middle and the play button below it, over
// the page's own background (the chapter's background shows through once it is switched in).
class MainScreenLayout {
public:
    static engine::Template Page(MainScreenSettings settings);

private:
    static void Build(engine::GameObject& root, const MainScreenSettings& settings);
    static void AddTitle(const engine::UIBuilder& page, UIMainScreen& screen);
    static void AddPointsPanel(const engine::UIBuilder& page, UIMainScreen& screen);
    static void AddPlayButton(const engine::UIBuilder& page, UIMainScreen& screen);
};

} // namespace PTQ
