#pragma once
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

namespace PTQ {

// Builds the page "chapter" in the 1080x1920 portrait design: room for the HUD along the top
// and, below it, a vertical list of chapter items, each a rounded card with a thumbnail on the
// left and the chapter's name and level range beside it.
class ChapterListLayout {
public:
    static engine::Template Page();
    static engine::Template Item();

private:
    static void Build(engine::GameObject& root);
    static void BuildItem(engine::GameObject& root);
};

} // namespace PTQ
