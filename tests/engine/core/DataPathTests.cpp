#include "engine/core/DataPath.h"
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace engine {
namespace {

TEST(DataPathTest, DataNamesOnlyFilesInsideItsFolder) {
    const std::filesystem::path data = "/games/glyphstead/data";
    const std::filesystem::path levels = data / "levels";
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
        LogCapture log;
        const auto resolved = DataPath::Resolve(data, levels, c.named, "[Test]");
        EXPECT_EQ(resolved.has_value(), c.inside) << c.named;
        EXPECT_EQ(log.Contains("lies outside the data folder"), !c.inside) << c.named;
    }
    EXPECT_TRUE(DataPath::IsInside("/games/data/", "/games/data/fonts/a.ttf"));
}

} // namespace
} // namespace engine
