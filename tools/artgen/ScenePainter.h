#pragma once
#include <vector>
#include "tools/artgen/ChapterStyle.h"
#include "tools/artgen/SceneLayer.h"

namespace PTQ::Tools {

// Draws a chapter's background as the layers its template stacks (at half the design size, the
// template scales them up) and the thumbnail of its chapter tile. The scenery is seeded by the
// chapter's name: the same chapter always gets the same picture.
class ScenePainter {
public:
    // Design units per image pixel.
    static constexpr int kScale = 2;
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;
    static constexpr int kThumbnailWidth = 480;
    static constexpr int kThumbnailHeight = 270;

    // In drawing order. The sky is left clear: the scene's own sky, sun and stars show through.
    static std::vector<SceneLayer> Layers(const ChapterStyle& style);
    enum class TimeOfDay { Dawn, Day, Dusk, Night };

    // The whole background at half size under a sky of its palette, every layer tinted as the
    // day cycle tints it at that time.
    static Canvas Composed(const ChapterStyle& style, const std::vector<SceneLayer>& layers, TimeOfDay time);
    // The scene by day, cut to the land.
    static Canvas Thumbnail(const ChapterStyle& style, const std::vector<SceneLayer>& layers);
    // Dawn, day, dusk and night side by side, for judging a palette.
    static Canvas Preview(const ChapterStyle& style, const std::vector<SceneLayer>& layers);
};

} // namespace PTQ::Tools
