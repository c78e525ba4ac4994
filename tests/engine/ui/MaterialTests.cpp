/*
 * Checks how a tint multiplies into a colour and how images sharing one Material take on its tint
 * together.
 */
#include <gtest/gtest.h>
#include <memory>
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

TEST(MaterialTest, TintMultipliesEveryChannelAlphaIncluded) {
    EXPECT_EQ((Color{200, 100, 50, 255}.TintedBy(Color::White())), (Color{200, 100, 50, 255}));
    // Channels are scaled by the tint over 255: 200 * 128 / 255 is about 100.4 and becomes 100,
    // while alpha 255 becomes 128.
    EXPECT_EQ((Color{200, 100, 50, 255}.TintedBy({128, 255, 0, 128})), (Color{100, 100, 0, 128}));
    EXPECT_EQ((Color::White().TintedBy(Color::Clear())), Color::Clear());
}

TEST_F(UIFixture, ImagesSharingAMaterialAreRecolouredTogether) {
    UIBuilder root = UIBuilder::Root("Canvas");
    Image& hills = Box(root, "hills", 0, 0, 100, 100).AddImage(Color{200, 200, 200, 255});
    Image& trees = Box(root, "trees", 0, 0, 100, 100).AddImage(Color::White());
    Image& plain = Box(root, "plain", 0, 0, 100, 100).AddImage(Color::White());
    auto far = std::make_shared<Material>("far");
    hills.SetMaterial(far);
    trees.SetMaterial(far);
    EXPECT_EQ(hills.DrawColor(), (Color{200, 200, 200, 255})) << "no tint yet leaves the colour";

    far->SetColor(Material::TintProperty, {255, 0, 128, 255});
    EXPECT_EQ(hills.DrawColor(), (Color{200, 0, 100, 255}));
    EXPECT_EQ(trees.DrawColor(), (Color{255, 0, 128, 255}));
    EXPECT_EQ(plain.DrawColor(), Color::White());
    EXPECT_FALSE(far->HasProperty("glow"));

    // Without the material the image draws in its own colour again, which holds because the tint
    // was applied for drawing and not stored in the image.
    hills.SetMaterial(nullptr);
    EXPECT_EQ(hills.DrawColor(), (Color{200, 200, 200, 255}));
}

} // namespace
} // namespace engine
