#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include "engine/render/FontLibrary.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine::testing {

inline std::string FontsDirectory() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return std::string(data ? data : GLYPHSTEAD_SOURCE_DIR "/data") + "/fonts";
}

// An offscreen renderer at half the design size, so one pixel is two design units.
class RendererFixture : public ::testing::Test {
protected:
    std::shared_ptr<FontLibrary> fonts = std::make_shared<FontLibrary>(FontsDirectory());
    SoftwareRenderer renderer{fonts, {540, 960}};

    void Render(const DrawList& list, Color clear = Color::Black()) {
        renderer.BeginFrame(clear);
        renderer.Draw(list);
        renderer.EndFrame();
    }
    // The pixel under a design-unit position.
    Color At(float x, float y) const {
        const Vec2 pixel = renderer.Viewport().ToPixels(Vec2{x, y});
        return renderer.PixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
};

} // namespace engine::testing
