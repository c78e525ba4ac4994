#pragma once
#include "engine/core/Template.h"
#include "game/menus/LevelPreviewData.h"

namespace engine {
class GameObject;
}

namespace PTQ {

// Builds the page "level" in the 1080x1920 portrait design: room for the HUD along the top and,
// below it, the chapter's levels as a grid of tiles three wide, each with its letters on a
// circle and its number underneath.
class LevelListLayout {
public:
    static engine::Template Page(LevelPreviewData preview);
    static engine::Template Tile(LevelPreviewData preview);

private:
    static void Build(engine::GameObject& root, const LevelPreviewData& preview);
    static void BuildTile(engine::GameObject& root, const LevelPreviewData& preview);
};

} // namespace PTQ
