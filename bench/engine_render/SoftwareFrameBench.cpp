/*
 * Times whole frames of the software renderer over a fixed busy screen, once with nothing changing
 * and once with ten labels new in each frame. Screen builds the draw list, and RenderFrames draws
 * it between BeginFrame and EndFrame, warming the renderer with one untimed frame first. Besides
 * the time, it reports how many textures each frame makes, which shows whether cached work is
 * reused.
 */
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "engine/render/FontLibrary.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

using namespace engine;

std::string FontsDirectory() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return std::string(data ? data : GLYPHSTEAD_SOURCE_DIR "/data") + "/fonts";
}

// Latin, accented and Cyrillic words, so glyphs beyond ASCII are needed; over 100 labels each of
// the ten is used ten times.
const std::vector<std::string> Words{"Level 12", "Уровень 7", "Água viva", "Coins 1200", "ÇÃO", "Ёлка",
                                     "Bonus", "ПРИВЕТ", "Play", "Settings"};

// 300 items as a busy screen has them: 100 labels, 100 rounded panels, 50 circles, 50 sprites.
DrawList Screen(TextureId sprite, int changingLabels, std::int64_t frame) {
    DrawList list;
    list.Rect({0, 0, 1080, 1920}, {30, 40, 70, 255}).gradient.colors = {{30, 40, 70, 255}, {80, 40, 90, 255}};
    // 99 panels, not 100: the background rectangle above makes up the hundred. Nine columns 116
    // apart put panel 98 in column 8, row 10, at x 948, y 1720.
    for (int i = 0; i < 99; ++i) {
        const float x = 20.0f + (i % 9) * 116.0f;
        const float y = 20.0f + (i / 9) * 170.0f;
        DrawShape& panel = list.RoundedRect({x, y, 104, 150}, 20, {255, 255, 255, 220});
        if (i % 3 == 0) panel.outlineWidth = 4;
    }
    for (int i = 0; i < 50; ++i) {
        list.Circle({40.0f + (i % 10) * 100.0f, 1300.0f + (i / 10) * 100.0f, 80, 80}, {250, 200, 40, 255});
    }
    for (int i = 0; i < 50; ++i) {
        list.Image(sprite, {30.0f + (i % 10) * 100.0f, 1800.0f - (i / 10) * 60.0f, 64, 64});
    }
    TextStyle style;
    style.size = 40;
    style.color = {60, 40, 20, 255};
    style.horizontal = TextStyle::HorizontalAlign::Center;
    style.vertical = TextStyle::VerticalAlign::Middle;
    for (int i = 0; i < 100; ++i) {
        const float x = 20.0f + (i % 9) * 116.0f;
        const float y = 20.0f + (i / 9) * 170.0f;
        std::string text = Words[i % Words.size()];
        // Numbers don't repeat between frames while at most ten labels change: frame 3 shows 30 to
        // 39, frame 4 shows 40 to 49. With more than ten the ranges would overlap, and a text
        // could be met again.
        if (i < changingLabels) text = std::to_string(frame * 10 + i);
        // The box reaches 30 past the 104-wide panel on both sides, hence 164, which keeps the
        // text centred on it.
        list.Text(text, {x - 30, y + 50, 164, 50}, style);
    }
    return list;
}

void RenderFrames(benchmark::State& state, int changingLabels) {
    auto fonts = std::make_shared<FontLibrary>(FontsDirectory());
    SoftwareRenderer renderer(fonts, {540, 960});
    const std::vector<std::uint8_t> pixels(32 * 32 * 4, 200);
    const TextureId sprite = renderer.CreateTexture(32, 32, pixels);
    std::int64_t frame = 0;
    // Built once ahead of the loop, so the unchanged case times drawing alone, while the changing
    // case also pays for building its list every frame.
    const DrawList still = Screen(sprite, 0, 0);
    const auto draw = [&] {
        renderer.BeginFrame(Color::Black());
        if (changingLabels == 0) {
            renderer.Draw(still);
        } else {
            renderer.Draw(Screen(sprite, changingLabels, frame));
        }
        renderer.EndFrame();
        ++frame;
    };
    draw(); // the first frame fills the caches
    // Read after the warm-up frame, so the textures made there are left out of the count.
    const std::size_t texturesBefore = renderer.Stats().texturesCreated;
    for (auto _ : state) draw();
    // kAvgIterations divides the total by the iterations: 50 new textures over 10 frames show as
    // 5.
    state.counters["textures_made_per_frame"] = benchmark::Counter(
        static_cast<double>(renderer.Stats().texturesCreated - texturesBefore), benchmark::Counter::kAvgIterations);
}

void BM_SoftwareFrameNothingChanged(benchmark::State& state) { RenderFrames(state, 0); }
void BM_SoftwareFrameTenLabelsChanging(benchmark::State& state) { RenderFrames(state, 10); }

BENCHMARK(BM_SoftwareFrameNothingChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameTenLabelsChanging)->Unit(benchmark::kMillisecond);

} // namespace
