/*
 * Checks the pixels a shape mask rasterizes and the Key and Family values that tell masks apart or
 * group them. Gradient pixels must equal a separate calculation done pixel by pixel in
 * GradientPixel. Rounded shapes must carry their antialiasing in alpha alone, leaving the colour
 * untouched.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "engine/render/ShapeMask.h"

namespace engine {
namespace {

// The gradient worked out afresh for every pixel: stops evenly spread, each channel mixed and
// rounded, the colour packed with full coverage.
std::uint32_t GradientPixel(const Gradient& gradient, int x, int y, int width, int height) {
    const bool vertical = gradient.direction == Gradient::Direction::Vertical;
    // Samples at the pixel's centre: in a height of 13, row 6 gives 6.5 / 13 = 0.5. A single pixel
    // also gets 0.5, the middle of the gradient and not its first stop.
    const float t = vertical ? (y + 0.5f) / height : (x + 0.5f) / width;
    // Needs at least two colours; with one, spans is 0 and the index + 1 read below would pass the
    // end.
    const std::size_t spans = gradient.colors.size() - 1;
    const float position = t * spans;
    // With three stops, t 0.75 gives position 1.5, so index 1 and f 0.5. The cap keeps index + 1
    // valid even if position reaches spans.
    const std::size_t index = std::min(static_cast<std::size_t>(position), spans - 1);
    const float f = position - index;
    const Color a = gradient.colors[index];
    const Color b = gradient.colors[index + 1];
    // The channels are mixed as int so that a falling channel gives a negative difference instead
    // of wrapping.
    const auto mix = [f](int from, int to) { return static_cast<std::uint32_t>(std::lround(from + (to - from) * f)); };
    return (mix(a.a, b.a) << 24) | (mix(a.r, b.r) << 16) | (mix(a.g, b.g) << 8) | mix(a.b, b.b);
}

TEST(ShapeMaskTest, GradientMatchesTheColourWorkedOutPerPixel) {
    struct Case {
        std::string name;
        Gradient gradient;
        int width;
        int height;
    };
    const std::vector<Case> cases{
        {"vertical, two stops", {Gradient::Direction::Vertical, {{255, 0, 0, 255}, {0, 0, 255, 255}}}, 5, 13},
        {"vertical, three stops with alpha",
         {Gradient::Direction::Vertical, {{10, 200, 30, 255}, {250, 250, 0, 128}, {0, 40, 90, 20}}}, 3, 17},
        {"horizontal, three stops", {Gradient::Direction::Horizontal, {{0, 0, 0, 255}, {255, 255, 255, 255}, {90, 10, 200, 255}}}, 19, 4},
        {"horizontal, one pixel wide", {Gradient::Direction::Horizontal, {{255, 0, 0, 255}, {0, 255, 0, 255}}}, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeMask mask;
        mask.width = c.width;
        mask.height = c.height;
        mask.gradient = c.gradient;
        const std::vector<std::uint32_t> pixels = mask.Rasterize();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.width * c.height));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                EXPECT_EQ(pixels[y * c.width + x], GradientPixel(c.gradient, x, y, c.width, c.height))
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST(ShapeMaskTest, GradientOnARoundedShapeKeepsItsColourAtTheEdges) {
    // The anti-aliased edge pixels take the same colour as the inside of their row, with less alpha.
    ShapeMask mask;
    mask.kind = DrawShape::Kind::RoundedRectangle;
    mask.width = 24;
    mask.height = 16;
    mask.radius = 6.0f;
    mask.gradient = {Gradient::Direction::Vertical, {{200, 20, 20, 255}, {20, 20, 200, 255}}};
    const std::vector<std::uint32_t> pixels = mask.Rasterize();
    for (int y = 0; y < mask.height; ++y) {
        // The middle column lies on the straight part of the edge, from x 6 to 18, so even the top
        // row has full coverage here.
        const std::uint32_t inside = pixels[y * mask.width + mask.width / 2];
        EXPECT_EQ(inside, GradientPixel(mask.gradient, 0, y, mask.width, mask.height));
        for (int x = 0; x < mask.width; ++x) {
            const std::uint32_t pixel = pixels[y * mask.width + x];
            // A fully transparent pixel shows no colour, so none is demanded of it.
            if ((pixel >> 24) == 0) continue;
            EXPECT_EQ(pixel & 0x00FFFFFFu, inside & 0x00FFFFFFu) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(pixels[0] >> 24, 0u) << "the corner is outside the rounding";
}

TEST(ShapeMaskTest, FamilyJoinsTheSameShapeAtNearbySizes) {
    ShapeMask rest;
    rest.kind = DrawShape::Kind::RoundedRectangle;
    rest.width = 300;
    rest.height = 200;
    rest.radius = 40.0f;
    rest.inset = 6.0f;
    // Everything is scaled by 1.1, so the proportions stay the same while the exact sizes differ.
    ShapeMask grown = rest;
    grown.width = 330;
    grown.height = 220;
    grown.radius = 44.0f;
    grown.inset = 6.6f;
    EXPECT_NE(grown.Key(), rest.Key());
    EXPECT_EQ(grown.Family(), rest.Family());

    ShapeMask squarer = rest;
    // A radius of 90 on a height of 200 is a share of 0.45 against 0.2 at rest, a different shape
    // and not a scaled one.
    squarer.radius = 90.0f;
    ShapeMask ring = rest;
    ring.ring = true;
    ShapeMask shaded = rest;
    shaded.gradient = {Gradient::Direction::Vertical, {Color::White(), Color::Black()}};
    for (const ShapeMask* other : {&squarer, &ring, &shaded}) EXPECT_NE(other->Family(), rest.Family());
}

} // namespace
} // namespace engine
