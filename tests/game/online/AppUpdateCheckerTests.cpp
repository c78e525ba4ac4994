/*
 * Checks how version texts are ordered, when an update is offered or forced, and how a finished
 * update is reported. Install writes an app config and loads it into the device, and Launch then
 * replaces the checker, so a pair of calls plays one start of a given build. Versions decide the
 * offer, while the reports rest on the version code kept in Preferences between launches.
 */
#include "game/online/AppUpdateChecker.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/menus/AppUpdatePopup.h"
#include "game/online/AppVersionNumber.h"
#include "game/ui/PopupIDs.h"
#include "tests/game/online/OneParameterEvents.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

struct VersionCase {
    const char* smaller;
    const char* larger;
};

class AppVersionOrderTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AppVersionOrderTest, ComparesPartByPart) {
    const AppVersionNumber smaller = AppVersionNumber::Parse(GetParam().smaller);
    const AppVersionNumber larger = AppVersionNumber::Parse(GetParam().larger);
    // Both directions are checked, so an ordering that calls the two equal fails as well.
    EXPECT_LT(smaller, larger);
    EXPECT_GT(larger, smaller);
}

// Parts compare as numbers: "1.9.5" is below "1.10" because 9 is less than 10, although as text it
// would sort after it. The twenty-digit part is too big for a 64-bit integer and must still leave
// its version below "2", without wrapping or throwing.
INSTANTIATE_TEST_SUITE_P(Versions, AppVersionOrderTest,
                         ::testing::Values(VersionCase{"1.2.10", "1.3.0"}, VersionCase{"1.9.5", "1.10"},
                                           VersionCase{"", "0.0.1"}, VersionCase{"v2.0-rc1", "2.0.1"},
                                           VersionCase{"1.99999999999999999999", "2"}));

TEST(AppVersionNumberTest, ReadsTheFirstRunOfDigitsAndDotsWithMissingPartsAsZero) {
    EXPECT_EQ(AppVersionNumber::Parse("1.4"), AppVersionNumber::Parse("1.4.0"));
    EXPECT_EQ(AppVersionNumber::Parse("v2.0-rc1"), AppVersionNumber::Parse("2.0"));
    // Reading stops at the space after 3.1, so the 7 in brackets does not become a third part.
    EXPECT_EQ(AppVersionNumber::Parse("build 3.1 (7)"), AppVersionNumber::Parse("3.1"));
    EXPECT_TRUE(AppVersionNumber::Parse("").IsZero());
    EXPECT_TRUE(AppVersionNumber::Parse("none").IsZero());
    EXPECT_FALSE(AppVersionNumber::Parse("0.0.1").IsZero());
}

// An installed build of a given version, the update popup and the checker.
struct AppUpdateCheckerTest : ManagersFixture {
    AppUpdateCheckerTest() {
        GameConstants::Reset();
        PopupManager::RegisterTemplate(std::string(PopupIDs::appUpdatePopup), AppUpdatePopup::MakeTemplate());
        popups = &MakePopupManager();
    }
    ~AppUpdateCheckerTest() override {
        app.Shutdown();
        engine::Device::Reset();
        GameConstants::Reset();
        // The error code overload does not throw when the removal fails, as a destructor must not.
        std::error_code ignored;
        std::filesystem::remove(appJson, ignored);
    }

    void Install(const std::string& version, int code) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadConfig reads it.
        std::ofstream(appJson) << R"({"packageId": "com.ptq.glyphstead", "supportMail": "support@ptqgames.com", )"
                               << R"("title": "Glyphstead", "windowWidth": 540, "windowHeight": 960, "targetFrameRate": 60, )"
                               << R"("version": ")" << version << R"(", "versionCode": )" << code << "}";
        ASSERT_TRUE(engine::Device::LoadConfig(appJson));
    }
    // One launch: a fresh checker; the old one goes as the process would.
    AppUpdateChecker& Launch() {
        if (checker != nullptr) {
            engine::GameObject::Destroy(checker->gameObject());
            app.RunFrames(1);
        }
        checker = &engine::GameObject::Create("AppUpdateChecker").AddComponent<AppUpdateChecker>();
        app.RunFrames(1);
        return *checker;
    }
    bool PopupShown() const { return !popups->ActivePopups().empty(); }
    // Valid only while a popup is active, as front on an empty list is undefined; check PopupShown
    // first.
    const AppUpdatePopup& Popup() const { return *static_cast<const AppUpdatePopup*>(popups->ActivePopups().front()); }

    OneParameterEvents analytics;
    PopupManager* popups = nullptr;
    AppUpdateChecker* checker = nullptr;
    // The process id keeps test processes that run side by side from overwriting each other's
    // config.
    std::filesystem::path appJson =
        std::filesystem::temp_directory_path() / ("glyphstead_app_" + std::to_string(::getpid()) + ".json");
};

struct ForceCase {
    const char* installed;
    const char* latest;
    const char* minimum;
    bool forceUpdate;
    bool offered;
    bool forced;
};

class AppUpdateForceTest : public AppUpdateCheckerTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(AppUpdateForceTest, OffersAnOlderBuildTheUpdateForcedOnlyBelowTheMinimum) {
    const ForceCase& row = GetParam();
    Install(row.installed, 3);
    AppUpdateChecker& updates = Launch();
    // Set by hand in the order latest, minimum, force, after the launch and before the check that
    // reads it.
    updates.updateData = {row.latest, row.minimum, row.forceUpdate};
    GameConstants::checkingUpdate = true;

    GameEvents::CheckForUpdate();
    app.RunFrames(30);

    // Asserted because Popup below needs an active popup.
    ASSERT_EQ(PopupShown(), row.offered);
    EXPECT_EQ(GameConstants::checkingUpdate, row.offered) << "the popup ends the wait when it closes";
    if (row.offered) {
        EXPECT_EQ(Popup().btnClose->ActiveSelf(), !row.forced);
    }
}

// Forcing takes the flag and a build under the minimum: 1.4.0 is forced under 1.4.5 but not under
// 1.3.0. An empty minimum with the flag set forces any older build. Without a newer version
// nothing is offered, even to a build under the minimum, and "none" reads as zero, so it is not
// newer than 1.0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppUpdateForceTest,
    ::testing::Values(ForceCase{"1.4.0", "1.5.0", "1.4.5", true, true, true},
                      ForceCase{"1.4.0", "1.5.0", "1.3.0", true, true, false},
                      ForceCase{"1.4.0", "1.5.0", "1.4.5", false, true, false},
                      ForceCase{"1.4.0", "1.5.0", "", true, true, true},
                      ForceCase{"1.4.0", "1.4.0", "1.4.5", true, false, false},
                      ForceCase{"1.2.10", "1.3.0", "", false, true, false},
                      ForceCase{"1.10", "1.9.5", "", true, false, false},
                      ForceCase{"1.0.0", "none", "", true, false, false}));

TEST_F(AppUpdateCheckerTest, ReportsACompletedUpdateOnceOverThreeLaunches) {
    Install("1.0.0", 4);
    Launch();
    // A first launch has no earlier code to compare with, so it stores 4 and reports nothing.
    EXPECT_EQ(Preferences::LastSessionVersion(), 4);

    Install("1.1.0", 5);
    Preferences::SetHasClickedUpdateButton(true);
    Launch();
    // The same code as last time, so this launch must stay quiet.
    Install("1.1.0", 5);
    Launch();

    EXPECT_EQ(analytics.Named("app_update_success"), std::vector<std::string>{"app_update_success coming_from=update_button"});
    EXPECT_FALSE(Preferences::HasClickedUpdateButton());
    EXPECT_EQ(Preferences::LastSessionVersion(), 5);
}

TEST_F(AppUpdateCheckerTest, AnUpdateWithoutTheButtonIsOrganic) {
    Install("1.0.0", 4);
    Launch();
    Install("1.0.1", 6);
    Launch();
    EXPECT_EQ(analytics.Named("app_update_success"), std::vector<std::string>{"app_update_success coming_from=organic"});
}

} // namespace
} // namespace PTQ
