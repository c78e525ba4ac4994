/*
 * Checks when the local backend starts crash reporting, which server folder wins, and how a
 * platform file's version overrides app.json. The tests share no fixture: each builds its
 * behaviour from a status or from JSON text and looks at the result. Device state is process-wide,
 * so the version test resets it before each case and at the end.
 */
#include "platform/backend/LocalBackendClient.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/device/Device.h"
#include "platform/common/DeviceBehaviour.h"

namespace platform {
namespace {

BackendBehaviour Answering(DependencyStatus status) {
    BackendBehaviour behaviour;
    behaviour.dependencyStatus = status;
    return behaviour;
}

// Two things are needed: a dependency check that succeeded, and a use of the default app after it.
// Each case uses the app once before the check and twice after.
TEST(LocalBackendClientTest, CrashReportingStartsOnTheFirstDefaultAppAfterASuccessfulCheck) {
    struct Case {
        const char* name;
        DependencyStatus status;
        bool checked;
        bool started;
    };
    const std::vector<Case> cases{
        {"no check yet", DependencyStatus::Available, false, false},
        {"the check failed", DependencyStatus::UnavailableMissing, true, false},
        {"the check succeeded", DependencyStatus::Available, true, true},
    };
    for (const Case& testCase : cases) {
        engine::TestApp app;
        engine::Lifetime owner;
        engine::LogCapture log;
        LocalBackendClient backend(Answering(testCase.status));
        // Comes too early to start anything, even in the case whose check succeeds.
        backend.DefaultApp();
        if (testCase.checked) {
            backend.CheckAndFixDependencies(owner.Token(), [](DependencyStatus) {});
            app.Advance(1.0);
        }
        backend.DefaultApp();
        backend.DefaultApp();
        EXPECT_EQ(backend.DefaultAppUses(), 3) << testCase.name;
        EXPECT_EQ(backend.CrashReportingStarted(), testCase.started) << testCase.name;
        // A count of 1 after two later uses shows that the second does not start it again.
        EXPECT_EQ(log.Count("[LocalBackend] crash reporting started"), testCase.started ? 1u : 0u) << testCase.name;
    }
}

// The order of precedence is the file's folder, then the run's, then "server" under the user's
// folder.
TEST(LocalBackendClientTest, TheServerFolderIsTheUsersUnlessTheFileOrTheRunNamesAnother) {
    const PlatformFile none;
    EXPECT_EQ(BackendBehaviour::From(none, "/home/player").serverFolder, std::filesystem::path("/home/player/server"));
    EXPECT_EQ(BackendBehaviour::From(none, "/home/player", "/tmp/world").serverFolder, std::filesystem::path("/tmp/world"));

    const auto platform = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-server.json");
    std::ofstream(platform) << R"({"backend": {"serverFolder": "shared-server"}})";
    const PlatformFile file = PlatformFile::Load(platform);
    // The file can go before From runs, since the loaded object still knows which folder relative
    // paths start from.
    std::filesystem::remove(platform);
    EXPECT_EQ(BackendBehaviour::From(file, "/home/player", "/tmp/world").serverFolder,
              platform.parent_path() / "shared-server")
        << "the file's folder wins, read against the file";
}

TEST(DeviceBehaviourTest, TheDeviceSectionReportsItsVersionOverAppJsons) {
    struct Case {
        const char* section;
        std::string version;
        int versionCode;
        // How many members are present but unusable; a missing member falls back without a
        // warning.
        std::size_t warnings;
    };
    // Members fall back one by one: "2.0-rc1" without a code keeps 140 from app.json. An empty or
    // non-text version and a negative or fractional code are refused, two warnings in each of the
    // last two cases.
    const std::vector<Case> cases{
        {R"({})", "1.4.0", 140, 0},
        {R"({"version": "1.0.0", "versionCode": 100})", "1.0.0", 100, 0},
        {R"({"version": "2.0-rc1"})", "2.0-rc1", 140, 0},
        {R"({"version": "", "versionCode": -3})", "1.4.0", 140, 2},
        {R"({"version": 7, "versionCode": 1.5})", "1.4.0", 140, 2},
    };
    const auto appJson = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-app.json");
    std::ofstream(appJson) << R"({"packageId": "p", "supportMail": "m", "version": "1.4.0", "versionCode": 140})";
    for (const Case& testCase : cases) {
        engine::LogCapture log;
        engine::Device::Reset();
        const auto platform = nlohmann::ordered_json::parse(std::string(R"({"device": )") + testCase.section + "}");
        // Applied before app.json is loaded, so the override has to survive the load.
        DeviceBehaviour::From(PlatformFile(platform)).Apply();
        // Read after the override too, as the game binary reads app.json once its services stand.
        ASSERT_TRUE(engine::Device::LoadConfig(appJson));
        EXPECT_EQ(engine::Device::AppVersion(), testCase.version) << testCase.section;
        EXPECT_EQ(engine::Device::VersionCode(), testCase.versionCode) << testCase.section;
        EXPECT_EQ(log.Count("the default is kept"), testCase.warnings) << testCase.section;
        DeviceBehaviour::Clear();
        // Lifting the override brings app.json's version back without loading it again.
        EXPECT_EQ(engine::Device::AppVersion(), "1.4.0");
    }
    std::filesystem::remove(appJson);
    engine::Device::Reset();
}

} // namespace
} // namespace platform
