/*
 * Exercises theme loading from the shipped file and from small inline documents. Load and Parse
 * both return something that tests false on failure, so each test checks it before reading styles
 * from it. Where messages matter, a LogCapture is created just before the calls it should hear.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include "engine/core/LogCapture.h"
#include "engine/ui/Theme.h"

namespace engine {
namespace {

TEST(Theme, ShippedThemeLoadsAndComposesStyles) {
    const auto theme = Theme::Load(std::filesystem::path(std::getenv("GLYPHSTEAD_DATA_DIR")) / "config/theme.json");
    ASSERT_TRUE(theme);
    const TextStyle title = theme->TextStyleOf("title");
    EXPECT_EQ(title.face, theme->FaceOf("title").face);
    EXPECT_EQ(title.weight, FontWeight::Bold);
    EXPECT_FLOAT_EQ(title.size, theme->TextSize("title"));
    EXPECT_TRUE(title.shadow);
    EXPECT_TRUE(theme->GradientOf("background").Active());
    EXPECT_GE(theme->TouchTarget(), 96.0f);
}

TEST(Theme, MissingNameIsMagentaAndLoggedOnce) {
    const auto theme = Theme::Parse(R"({"palette": {"text": "#102030"}})", "test");
    ASSERT_TRUE(theme);
    // Two hex digits per channel: 10, 20 and 30 are 16, 32 and 48, and six digits leave alpha at
    // 255.
    EXPECT_EQ(theme->Palette("text"), (Color{16, 32, 48, 255}));
    LogCapture log;
    EXPECT_EQ(theme->Palette("nope"), (Color{255, 0, 255, 255}));
    // The repeat lookup must add no second message, so the count below stays at 1.
    theme->Palette("nope");
    EXPECT_EQ(log.Count("No colour named \"nope\""), 1u);
}

TEST(Theme, RefusesMalformedFiles) {
    // The last document is well formed, but its style names a face, size and colour that it does
    // not define.
    const char* cases[] = {
        "not json",
        R"([1, 2])",
        R"({"palette": {"text": "blue"}})",
        R"({"palette": {"text": 7}})",
        R"({"gradients": {"g": {"colors": ["#FFFFFF"]}}})",
        R"({"faces": {"body": {"face": "Comfortaa", "weight": "Heavy"}}})",
        R"({"radii": {"small": "big"}})",
        R"({"textStyles": {"body": {"face": "body", "size": "body", "color": "text"}}})",
    };
    for (const char* json : cases) {
        LogCapture log;
        EXPECT_FALSE(Theme::Parse(json, "case")) << json;
        EXPECT_TRUE(log.Contains("[Theme] case is not a valid theme")) << json;
    }
}

TEST(Theme, MissingFileIsReported) {
    LogCapture log;
    EXPECT_FALSE(Theme::Load("/nonexistent/theme.json"));
    EXPECT_TRUE(log.Contains("[Theme] Cannot open"));
}

} // namespace
} // namespace engine
