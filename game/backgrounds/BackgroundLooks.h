#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace PTQ {

// What lies behind every chapter background (data/config/backgrounds.json): the sky's images
// and the setters that colour them over the day, the sun and the stars. Places are in design
// units from the top-left of the 1080x1920 design screen, y down.
struct BackgroundLooks {
    struct SkyImage {
        std::string name;
        // Nothing fills the whole screen, however tall.
        std::optional<engine::Rect> place;
        // A plain colour, which its material tints; or a fixed gradient (not tinted) laid over.
        engine::Color color = engine::Color::White();
        engine::Gradient gradient;
        std::string material;
    };
    struct SkySetter {
        std::string colorName;
        std::vector<std::string> materials;
        engine::Gradient gradient;
    };
    struct Sun {
        // The point the sun turns about, and where its disc sits from there at no rotation.
        engine::Vec2 pivot{540.0f, 1620.0f};
        engine::Vec2 offset{-593.0f, -677.0f};
        float size = 240.0f;
        engine::Color color{255, 236, 170, 255};
        float glowSize = 520.0f;
        engine::Color glowColor{255, 236, 170, 70};
    };
    struct Stars {
        engine::Vec2 centre{540.0f, 450.0f};
        engine::Vec2 area{1080.0f, 900.0f};
        float ratePerSecond = 8.0f;
        float minLifetime = 2.0f, maxLifetime = 4.0f;
        float startSize = 14.0f, endSize = 4.0f;
        engine::Color startColor{255, 255, 255, 255};
        engine::Color endColor{255, 255, 255, 0};
        int maxParticles = 60;
    };

    std::vector<SkyImage> sky;
    std::vector<SkySetter> skySetters;
    Sun sun;
    Stars stars;

    // A file that cannot be read keeps a plain sky and the defaults, logged; a bad member keeps
    // its default, logged.
    static BackgroundLooks Load(const std::filesystem::path& file);
    // A light blue sky, for a game without the file.
    static BackgroundLooks Defaults();
};

} // namespace PTQ
