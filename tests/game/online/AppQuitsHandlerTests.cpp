/*
 * Checks that a run killed while paused is reported as app_quit by the next launch, and that one
 * killed in the foreground is not. Launch replaces the handler and reopens the settings, so what
 * Pause saved is what passes from one run to the next. The report is held until
 * FirebaseInitialized is raised.
 */
#include "game/online/AppQuitsHandler.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/online/OneParameterEvents.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

struct AppQuitsHandlerTest : ManagersFixture {
    AppQuitsHandlerTest() {
        ScreenManager::RegisterTemplate("main", Page("main", {}, {}));
        MakeScreenManager().Show("main");
        app.RunFrames(5);
    }
    ~AppQuitsHandlerTest() override { app.Shutdown(); }

    // A fresh run on the same settings: the last one was killed where it stood.
    AppQuitsHandler& Launch() {
        if (handler != nullptr) {
            engine::GameObject::Destroy(handler->gameObject());
            // The frame lets the destruction finish, so the old handler cannot answer events
            // alongside the new one.
            app.RunFrames(1);
        }
        settings.Reopen();
        handler = &engine::GameObject::Create("AppQuitsHandler").AddComponent<AppQuitsHandler>();
        app.RunFrames(1);
        return *handler;
    }

    // As the app's save hook does after each pause and resume.
    void Pause(bool paused) {
        app.Pause(paused);
        settings.Store().Save();
    }

    OneParameterEvents analytics;
    AppQuitsHandler* handler = nullptr;
};

TEST_F(AppQuitsHandlerTest, APauseOnMainThenAKillIsReportedOnceAtTheNextLaunchWhenTheBackendIsReady) {
    Launch();
    Pause(true);
    EXPECT_EQ(Preferences::ForegroundedFromScreen(), "main");

    Launch();
    EXPECT_TRUE(analytics.Named("app_quit").empty()) << "waits for the backend";
    GameEvents::FirebaseInitialized();
    // Raised twice to show that the first one uses up the stored screen.
    GameEvents::FirebaseInitialized();
    EXPECT_EQ(analytics.Named("app_quit"), std::vector<std::string>{"app_quit screen_name=main"});

    Launch();
    GameEvents::FirebaseInitialized();
    EXPECT_EQ(analytics.Named("app_quit").size(), 1u) << "a run killed in the foreground is no quit";
}

TEST_F(AppQuitsHandlerTest, AResumeBeforeTheKillReportsNothing) {
    Launch();
    Pause(true);
    // The resume has to empty the stored screen, or the next launch would take this run for a
    // quit.
    Pause(false);

    Launch();
    GameEvents::FirebaseInitialized();
    EXPECT_TRUE(analytics.Named("app_quit").empty());
    EXPECT_EQ(Preferences::ForegroundedFromScreen(), "");
}

} // namespace
} // namespace PTQ
