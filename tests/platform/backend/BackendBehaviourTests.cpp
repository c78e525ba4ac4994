/*
 * Checks how a BackendBehaviour is read from the "backend" section of a platform file, both from
 * disk through Load and from parsed JSON through FromPlatformJson. Values that can be used are
 * taken over; a file that cannot be read or parsed, or a part with a bad value, leaves the
 * defaults of a healthy backend and a log line. The tests compare with a default-constructed
 * behaviour where they can, so that a changed default does not break them.
 */
#include "platform/backend/BackendBehaviour.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/LogCapture.h"

namespace platform {
namespace {

// The process id in the name keeps test processes running side by side off each other's files. The
// stream is a temporary that closes at the end of its statement, so the text is on disk before the
// path is returned. The caller removes the file.
std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path;
}

TEST(BackendBehaviourTest, ReadsEveryPartOfTheBackendSection) {
    const auto file = WriteFile("platform.json", R"({
        "ads": {"fillRate": 0.5},
        "backend": {
            "dependencyStatus": "UnavailableUpdateRequired",
            "latencySeconds": 1.5,
            "remoteConfig": {
                "fetch": "throttled",
                "throttleSeconds": 60,
                "values": {"store_data": {"itemsList": []}, "coins_per_level": 40, "title": "Hi", "flag": true}
            }
        }})");
    const BackendBehaviour behaviour = BackendBehaviour::Load(file);
    std::filesystem::remove(file);
    EXPECT_EQ(behaviour.dependencyStatus, DependencyStatus::UnavailableUpdateRequired);
    EXPECT_DOUBLE_EQ(behaviour.latencySeconds, 1.5);
    EXPECT_EQ(behaviour.fetchOutcome, BackendBehaviour::FetchOutcome::Throttled);
    EXPECT_DOUBLE_EQ(behaviour.throttleSeconds, 60);
    // A server value becomes text in one of two ways: a JSON string gives its bare characters, so
    // "Hi" arrives without quotes, while other kinds are written as compact JSON, so 40 becomes
    // "40" and true becomes "true".
    const std::vector<std::pair<std::string, std::string>> expected{
        {"store_data", "{\"itemsList\":[]}"}, {"coins_per_level", "40"}, {"title", "Hi"}, {"flag", "true"}};
    EXPECT_EQ(behaviour.serverValues, expected) << "file order, records and numbers as JSON text";
}

TEST(BackendBehaviourTest, EachFetchOutcomeHasItsName) {
    for (const auto& [name, outcome] : std::vector<std::pair<std::string, BackendBehaviour::FetchOutcome>>{
             {"success", BackendBehaviour::FetchOutcome::Success},
             {"pending", BackendBehaviour::FetchOutcome::Pending},
             {"throttled", BackendBehaviour::FetchOutcome::Throttled},
             {"error", BackendBehaviour::FetchOutcome::Error}}) {
        const nlohmann::ordered_json file = {{"backend", {{"remoteConfig", {{"fetch", name}}}}}};
        EXPECT_EQ(BackendBehaviour::FromPlatformJson(file).fetchOutcome, outcome) << name;
    }
}

TEST(BackendBehaviourTest, MissingOrBadFilesAndPartsBehaveAsAHealthyBackend) {
    engine::LogCapture log;
    const BackendBehaviour healthy;
    // An empty path must give the healthy defaults just as a missing file does.
    EXPECT_EQ(BackendBehaviour::Load("").dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(BackendBehaviour::Load("/nonexistent/platform.json").fetchOutcome, healthy.fetchOutcome);
    EXPECT_TRUE(log.Contains("cannot read the platform file"));

    const auto broken = WriteFile("broken.json", "{\"backend\": ");
    EXPECT_EQ(BackendBehaviour::Load(broken).dependencyStatus, DependencyStatus::Available);
    std::filesystem::remove(broken);
    EXPECT_TRUE(log.Contains("is not valid JSON"));

    // The JSON itself is valid here, so the parts are judged one by one: an unknown status, a
    // negative latency, an unknown fetch name and a list where an object of values belongs.
    const BackendBehaviour bad = BackendBehaviour::FromPlatformJson(nlohmann::ordered_json::parse(R"({"backend": {
        "dependencyStatus": "Fine", "latencySeconds": -1,
        "remoteConfig": {"fetch": "sometimes", "values": [1]}}})"));
    EXPECT_EQ(bad.dependencyStatus, DependencyStatus::Available);
    EXPECT_DOUBLE_EQ(bad.latencySeconds, healthy.latencySeconds);
    EXPECT_EQ(bad.fetchOutcome, BackendBehaviour::FetchOutcome::Success);
    EXPECT_TRUE(bad.serverValues.empty());
    // One line for each of the four bad parts, which also shows that the first bad part does not
    // end the reading.
    EXPECT_EQ(log.Count("the default is kept"), 4u);
}

TEST(BackendBehaviourTest, AFileNestedPastTheLimitIsRefusedInOneLine) {
    // The file's object, "backend", "remoteConfig", "values", then lists down to the limit and one past it.
    const std::size_t lists = engine::JsonText::kMaxDepth - 4 + 1;
    const auto deep = WriteFile("deep.json", R"({"backend": {"latencySeconds": 3, "remoteConfig": {"values": {"k": )" +
                                                 std::string(lists, '[') + std::string(lists, ']') + "}}}}");
    engine::LogCapture log;
    const BackendBehaviour behaviour = BackendBehaviour::Load(deep);
    std::filesystem::remove(deep);
    // The latency of 3 in the file is valid by itself, but must not get through: a file that is
    // too deep is refused as a whole, not up to the place where it went wrong.
    EXPECT_DOUBLE_EQ(behaviour.latencySeconds, BackendBehaviour{}.latencySeconds);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("is not valid JSON"));
    EXPECT_TRUE(log.Contains("nested deeper than 64 levels"));
}

} // namespace
} // namespace platform
