#include "game/core/CommonUtils.h"
#include <filesystem>
#include <gtest/gtest.h>
#include "engine/device/Device.h"

namespace PTQ {
namespace {

TEST(CommonUtilsTest, TheVersionCodeIsTheInstalledBuilds) {
    ASSERT_TRUE(engine::Device::LoadConfig(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/app.json"));
    EXPECT_EQ(CommonUtils::GetAppVersionCode(), engine::Device::VersionCode());
    EXPECT_GT(CommonUtils::GetAppVersionCode(), 0);
    engine::Device::Reset();
}

} // namespace
} // namespace PTQ
