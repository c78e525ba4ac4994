#include <cstdlib>
#include <filesystem>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/ScreenSpace.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/ChapterUnlockItemUI.h"
#include "tests/game/rewards/ChapterUnlockTransitionFixture.h"

namespace PTQ {
namespace {

// The transition's moments drawn offscreen at 540x960. With GLYPHSTEAD_SCREENSHOTS set they are
// saved as PNGs.
class ChapterUnlockTransitionOnScreenTest : public ChapterUnlockTransitionFixture {
protected:
    ChapterUnlockTransitionOnScreenTest() { ui.clearColor = engine::Color::Black(); }

    // Draws the next frame only: drawing every frame of the clip would only slow the test.
    void Snap(const std::string& name) {
        ui.SetRenderer(&renderer);
        app.RunFrames(1);
        ui.SetRenderer(nullptr);
        if (const char* folder = std::getenv("GLYPHSTEAD_SCREENSHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(renderer.SaveScreenshot((std::filesystem::path(folder) / name).string()));
        }
    }
    // The thumbnails' light green-blue, against the page's dark blue, at a design point (y up,
    // from the centre).
    bool ThumbnailAt(float x, float y) const {
        const engine::Vec2 pixel = engine::ScreenSpace::DesignToScreen({540.0f + x, 960.0f + y});
        return renderer.PixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y)).g > 150;
    }

    engine::SoftwareRenderer renderer{fonts, {540, 960}};
};

TEST_F(ChapterUnlockTransitionOnScreenTest, TheCardsComeInSideBySideAndTheNewOneTakesTheMiddle) {
    // Beside each thumbnail's badge, on a card at rest and at the middle card's size.
    const float besideBadge = 120.0f;
    const float thumbnailY = 111.0f;
    engine::RoutineHandle run = Start(Chapter("Morning Meadow", 1, 4), Chapter("Quiet Brook", 5, 9));
    Run(1.4);
    Snap("chapter-transition-1-cards.png");
    EXPECT_TRUE(ThumbnailAt(-250.0f - besideBadge, thumbnailY));
    EXPECT_TRUE(ThumbnailAt(250.0f - besideBadge, thumbnailY));
    Run(0.8);
    Snap("chapter-transition-2-unlocked.png");
    Run(2.4);
    Snap("chapter-transition-3-pan.png");
    EXPECT_FALSE(ThumbnailAt(-250.0f - besideBadge, thumbnailY));
    EXPECT_TRUE(ThumbnailAt(-besideBadge * 1.2f, thumbnailY * 1.2f));
    ASSERT_TRUE(app.RunUntil([&] { return !run.IsRunning(); }, 4.0));
}

} // namespace
} // namespace PTQ
