#pragma once

namespace engine {
class RectTransform;
class TestApp;
}

namespace PTQ {

// A finger rubs the cover in `rows` left-to-right strokes, one frame per step.
void ScratchRows(engine::TestApp& app, const engine::RectTransform& cover, int rows);

} // namespace PTQ
