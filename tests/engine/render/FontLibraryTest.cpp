/*
 * Looks up fonts by face, weight and size, first in the data directory's fonts folder and then in
 * a temporary folder holding broken or missing font lists. Returned TTF_Font pointers are compared
 * directly, so equal pointers mean that one opened font was handed out twice. Failures are
 * expected to show as a null or substitute font plus a captured log message, not as an exception.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "RendererFixture.h"
#include "engine/core/LogCapture.h"

namespace engine::testing {
namespace {

TEST(FontLibraryTest, ResolvesFacesAndWeights) {
    FontLibrary fonts(FontsDirectory());
    EXPECT_EQ(fonts.Faces(), (std::vector<std::string>{"Comfortaa", "Icons"}));
    TTF_Font* regular = fonts.Get("Comfortaa", FontWeight::Regular, 30);
    TTF_Font* bold = fonts.Get("Comfortaa", FontWeight::Bold, 30);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_EQ(fonts.Get("Comfortaa", FontWeight::Regular, 30), regular) << "opened once per size";
    EXPECT_EQ(fonts.Get("Comfortaa", FontWeight::Medium, 30), regular) << "nearest weight";
    EXPECT_EQ(fonts.Get("Icons", FontWeight::Bold, 30), fonts.Get("Icons", FontWeight::Regular, 30));
    // The code point lies in Unicode's private use area, where an icon font places its own glyphs.
    EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Get("Icons", FontWeight::Regular, 30), 0xE263));

    LogCapture log;
    // An unknown face falls back to Comfortaa at the weight asked for. It is asked for twice
    // because the message must be logged once, not per lookup.
    EXPECT_EQ(fonts.Get("NoSuchFace", FontWeight::Bold, 30), bold);
    EXPECT_EQ(fonts.Get("NoSuchFace", FontWeight::Bold, 30), bold);
    EXPECT_EQ(log.Count("[Fonts] No face \"NoSuchFace\", using Comfortaa"), 1u);
    EXPECT_EQ(fonts.Get("Comfortaa", FontWeight::Regular, 0), nullptr);
}

TEST(FontLibraryTest, TextScalingThroughManySizesKeepsFewOpen) {
    FontLibrary fonts(FontsDirectory());
    TTF_Font* steady = fonts.Get("Comfortaa", FontWeight::Bold, 40);
    // Runs through three times as many sizes as may be open, so fonts must be closed along the
    // way.
    for (int size = 41; size < 41 + 3 * static_cast<int>(FontLibrary::kMostOpen); ++size) {
        TTF_Font* font = fonts.Get("Comfortaa", FontWeight::Regular, size, size % 3);
        ASSERT_NE(font, nullptr);
        int width = 0;
        int height = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, "Уровень", &width, &height), 0);
        EXPECT_GT(width, size);
        // A size in steady use is never the one closed.
        EXPECT_EQ(fonts.Get("Comfortaa", FontWeight::Bold, 40), steady);
        ASSERT_LE(fonts.OpenCount(), FontLibrary::kMostOpen);
    }
}

TEST(FontLibraryTest, MissingOrBadListLeavesNoFacesAndSaysWhy) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "glyphstead_fonts_test";
    std::filesystem::create_directories(folder);
    struct Case {
        std::string manifest; // empty: no fonts.json at all
        std::string logged;
    };
    const std::vector<Case> cases{
        {"", "[Fonts] No font list at"},
        {"{ \"faces\": [ {\"name\": \"A\"", "[Fonts] Bad font list"},
        {"{ \"faces\": [ {\"name\": \"A\", \"weight\": \"Heavy\", \"file\": \"a.ttf\"} ] }", "[Fonts] Unknown weight \"Heavy\" for A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Clears the previous case's list, so that an empty manifest really means no file.
        std::filesystem::remove(folder / "fonts.json");
        // The temporary stream closes at the end of the statement, so the list is on disk before
        // the library reads it.
        if (!c.manifest.empty()) std::ofstream(folder / "fonts.json") << c.manifest;
        LogCapture log;
        FontLibrary fonts(folder);
        EXPECT_TRUE(fonts.Faces().empty());
        EXPECT_EQ(fonts.Get("A", FontWeight::Regular, 20), nullptr);
        EXPECT_TRUE(log.Contains(c.logged));
    }

    std::ofstream(folder / "fonts.json") << R"({ "faces": [ {"name": "A", "weight": "Regular", "file": "missing.ttf"} ] })";
    LogCapture log;
    FontLibrary fonts(folder);
    EXPECT_EQ(fonts.Get("A", FontWeight::Regular, 20), nullptr);
    EXPECT_TRUE(log.Contains("[Fonts] Cannot open"));
    // The checks above are all EXPECT, so a failed one still reaches this cleanup.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine::testing
