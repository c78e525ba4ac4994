#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include "engine/render/FontLibrary.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {

inline std::filesystem::path DataDirectory() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

// The UI drawn offscreen at 540x960 every frame, with the shipped fonts and theme.
struct RenderFixture : UIFixture {
    std::shared_ptr<FontLibrary> fonts = std::make_shared<FontLibrary>(DataDirectory() / "fonts");
    SoftwareRenderer renderer{fonts, {540, 960}};

    RenderFixture() {
        Text::UseFonts(fonts);
        if (auto theme = Theme::Load(DataDirectory() / "config/theme.json"))
            Theme::SetActive(std::move(*theme));
        ui.SetRenderer(&renderer);
        ui.clearColor = Color::Black();
    }
    ~RenderFixture() override {
        ui.SetRenderer(nullptr);
        Text::UseFonts(nullptr);
    }
    // The pixel under a design point (y up).
    Color At(float x, float y) const {
        const Vec2 pixel = Screen(x, y);
        return renderer.PixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
};

} // namespace engine
