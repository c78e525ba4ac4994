/*
 * Loads settings objects through their singleton accessor, once from a JSON file named after the
 * type and once with no file present. The folder has to be set before the first Instance call,
 * because the object made then is the one later calls return.
 */
#include "game/core/SingletonDataAsset.h"
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "game/core/JsonField.h"

namespace PTQ {
namespace {

struct AdsTestSettings : SingletonDataAsset<AdsTestSettings> {
    std::string appKey = "none";
    int retries = 1;
};
void from_json(const nlohmann::json& json, AdsTestSettings& settings) {
    JsonField::Read(json, "appKey", settings.appKey);
    JsonField::Read(json, "retries", settings.retries);
}

struct MissingTestSettings : SingletonDataAsset<MissingTestSettings> {
    int value = 7;
};
void from_json(const nlohmann::json&, MissingTestSettings&) {}

TEST(SingletonDataAssetTest, ReadsTheFileNamedLikeItsTypeOnceOrMakesADefaultOne) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("glyphstead-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Instance reads it.
    std::ofstream(folder / "AdsTestSettings.json") << R"({"appKey": "key-1", "retries": "3"})";
    DataAssetUtilities::SetResourcesFolder(folder);

    engine::LogCapture log;
    EXPECT_EQ(AdsTestSettings::Instance().appKey, "key-1");
    EXPECT_EQ(AdsTestSettings::Instance().retries, 1) << "a mistyped member keeps its default";
    EXPECT_EQ(&AdsTestSettings::Instance(), &AdsTestSettings::Instance());
    EXPECT_EQ(MissingTestSettings::Instance().value, 7);
    EXPECT_TRUE(log.Contains("Creating Resources/MissingTestSettings.asset"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace PTQ
