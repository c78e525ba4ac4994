/*
 * Checks that an icon lookup by id is case-sensitive: "hint" finds its entry, while "Hint" gives
 * null and a log line rather than the default icon that the record also carries.
 */
#include "game/core/IconsData.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "tests/game/core/ReadJsonRecord.h"

namespace PTQ {
namespace {

TEST(IconsDataTest, IconLookupLogsAMissingId) {
    const auto icons = ReadJsonRecord<IconsData>(R"({"data": [{"id": "hint", "icon": "icon_hint"}], "defaultIcon": "icon_coin"})");
    ASSERT_NE(icons.GetSpriteData("hint"), nullptr);
    EXPECT_EQ(icons.GetSpriteData("hint")->icon, "icon_hint");
    engine::LogCapture log;
    EXPECT_EQ(icons.GetSpriteData("Hint"), nullptr);
    EXPECT_TRUE(log.Contains("Icon for:Hint not found."));
}

} // namespace
} // namespace PTQ
