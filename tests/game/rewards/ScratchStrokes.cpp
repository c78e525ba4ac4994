/*
 * Turns a number of rows into injected pointer strokes, running a frame after each event so that
 * the cover sees every position in turn.
 */
#include "tests/game/rewards/ScratchStrokes.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"

namespace PTQ {

void ScratchRows(engine::TestApp& app, const engine::RectTransform& cover, int rows) {
    const engine::Rect area = cover.GetRect();
    for (int row = 0; row < rows; ++row) {
        // Each stroke runs through the middle of its band, starting from the highest y: with 5
        // rows the heights are 0.9, 0.7, 0.5, 0.3 and 0.1 of the cover.
        const float y = area.y + area.height * (1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(rows));
        const engine::Vec2 from = cover.LocalToScreen({area.x + 4.0f, y});
        const engine::Vec2 to = cover.LocalToScreen({area.x + area.width - 4.0f, y});
        engine::Input::InjectPointerDown(from);
        app.RunFrames(1);
        for (int step = 1; step <= 8; ++step) {
            engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(step) / 8.0f));
            app.RunFrames(1);
        }
        engine::Input::InjectPointerUp(to);
        app.RunFrames(1);
    }
}

} // namespace PTQ
