/*
 * Checks the two tests a file name from the data has to pass. Resolve places the name under a base
 * folder and returns a path only if it stays inside the data folder, while LeadsDown judges the
 * name alone and is stricter.
 */
#include "engine/core/DataPath.h"
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace engine {
namespace {

TEST(DataPathTest, DataNamesOnlyFilesInsideItsFolder) {
    const std::filesystem::path data = "/games/glyphstead/data";
    const std::filesystem::path levels = data / "levels";
    // Climbing is allowed as long as the result stays inside, so "../dictionaries/en.txt" passes.
    // The folder "data-other" only shares its first letters with "data" and is outside: whole path
    // parts must match.
    const struct {
        const char* named;
        bool inside;
    } cases[] = {
        {"en/levels.json", true},
        {"../dictionaries/en.txt", true},
        {"en/../ru/./levels.json", true},
        {"../../outside/evil.json", false},
        {"../../../../../../etc/passwd", false},
        {"/etc/passwd", false},
        {"../../data-other/levels.json", false},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so a refusal logged for an earlier name can't count for this
        // one.
        LogCapture log;
        const auto resolved = DataPath::Resolve(data, levels, c.named, "[Test]");
        EXPECT_EQ(resolved.has_value(), c.inside) << c.named;
        EXPECT_EQ(log.Contains("lies outside the data folder"), !c.inside) << c.named;
    }
    EXPECT_TRUE(DataPath::IsInside("/games/data/", "/games/data/fonts/a.ttf"));
}

// Whatever leads down from a folder inside the data stays inside it; anything in doubt does not pass.
TEST(DataPathTest, NamesThatOnlyLeadDown) {
    // Only a whole part made of two dots climbs, so "..level.json" passes. Backslashes and drive
    // letters are refused on every platform.
    const struct {
        const char* named;
        bool down;
    } cases[] = {
        {"en/levels.json", true},
        {"chapter_01/./level_0001.json", true},
        {"..level.json", true},
        {"", true},
        {"..", false},
        {"../en/levels.json", false},
        {"en/../../evil.json", false},
        {"en/..", false},
        {"/etc/passwd", false},
        {"en\\..\\..\\evil.json", false},
        {"C:evil.json", false},
    };
    const std::filesystem::path data = "/games/glyphstead/data";
    for (const auto& c : cases) {
        EXPECT_EQ(DataPath::LeadsDown(c.named), c.down) << c.named;
        // This holds in one direction only: Resolve also accepts some names that climb.
        if (c.down) {
            EXPECT_TRUE(DataPath::Resolve(data, data / "levels", c.named, "[Test]").has_value()) << c.named;
        }
    }
}

} // namespace
} // namespace engine
