#include "game/core/IconsData.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

template <typename T>
T Read(std::string_view text) {
    T record;
    from_json(nlohmann::json::parse(text), record);
    return record;
}

TEST(IconsDataTest, IconLookupLogsAMissingId) {
    const auto icons = Read<IconsData>(R"({"data": [{"id": "hint", "icon": "icon_hint"}], "defaultIcon": "icon_coin"})");
    ASSERT_NE(icons.GetSpriteData("hint"), nullptr);
    EXPECT_EQ(icons.GetSpriteData("hint")->icon, "icon_hint");
    engine::LogCapture log;
    EXPECT_EQ(icons.GetSpriteData("Hint"), nullptr);
    EXPECT_TRUE(log.Contains("Icon for:Hint not found."));
}

} // namespace
} // namespace PTQ
