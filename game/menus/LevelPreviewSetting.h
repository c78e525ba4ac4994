#pragma once

namespace PTQ {

// How a level tile sets out a preview of so many letters.
struct LevelPreviewSetting {
    int letterCount = 0;
    float radius = 0.0f;
    int fontSize = 0;
    // The preview's height on the tile; authored beside the rest, the tile keeps its own.
    float yPos = 0.0f;
};

} // namespace PTQ
