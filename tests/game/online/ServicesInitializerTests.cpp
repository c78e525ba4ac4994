/*
 * Checks how the online services come up from a splash scene that holds the initializer and the
 * crash-reporting starter. The names of the root objects, read from the active and the persistent
 * scene, show which services exist and on which frame they appeared, and counters in the fake
 * backend and social clients show how often each was started. Several tests load the splash a
 * second time to see that the first set of services lives on and the copies go.
 */
#include "game/online/ServicesInitializer.h"
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/TimerHandler.h"
#include "game/online/CrashlyticsInit.h"
#include "game/online/FacebookSDKInitialize.h"
#include "game/online/FirebaseAuthService.h"
#include "game/online/FirebaseDBManager.h"
#include "game/online/GPGAchievementsHandler.h"
#include "game/online/GameAnalyticsHandler.h"
#include "platform/backend/BackendServices.h"
#include "platform/social/SocialClient.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/online/FakeAnalyticsClient.h"

namespace PTQ {
namespace {

// Listed in creation order: the first test uses the index as a frame offset. The names are
// compared exactly, so the spelling has to match the objects'.
const std::vector<std::string> kServices{"@SignInHandler",   "@AchievementsHandler",   "@FirebaseDatabase",
                                         "@TimerHandler",    "@GameAnalyitcsHandler", "@FacebookInitialize"};

// Leaves the dependency check unanswered, so the backend becomes ready only when a test raises the
// event itself.
class CountingBackend : public platform::BackendClient {
public:
    void CheckAndFixDependencies(engine::LifetimeToken, std::function<void(platform::DependencyStatus)>) override {}
    void DefaultApp() override { ++defaultApps; }
    int defaultApps = 0;
};

// Initialises at once when told to answer, else never answers.
class FakeSocialClient : public platform::SocialClient {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(engine::LifetimeToken owner, std::function<void()> done) override {
        ++inits;
        if (!answers) {
            return;
        }
        // Set before the callback, so code that asks from inside it already sees the client as
        // initialised.
        initialized = true;
        if (owner.Alive()) {
            done();
        }
    }
    void ActivateApp() override { ++activations; }

    bool answers = true;
    bool initialized = false;
    int inits = 0;
    int activations = 0;
};

class ServicesInitializerTest : public ::testing::Test {
protected:
    ServicesInitializerTest() {
        GameConstants::Reset();
        GameEvents::Clear();
        platform::BackendServices::Use(&backend, nullptr);
        platform::SocialClient::Use(&social);
        // The builder runs on each load, so a second splash really creates a second initializer
        // and a second starter.
        engine::SceneManager::Register("Splash", [](engine::Scene& scene) {
            scene.CreateObject("ServicesInitializer").AddComponent<ServicesInitializer>();
            scene.CreateObject("CrashlyticsInit").AddComponent<CrashlyticsInit>();
        });
        engine::SceneManager::Register("Game", [](engine::Scene& scene) { scene.CreateObject("Board"); });
    }
    ~ServicesInitializerTest() override {
        app.Shutdown();
        platform::BackendServices::Use(nullptr, nullptr);
        platform::SocialClient::Use(nullptr);
        GameEvents::Clear();
        GameConstants::Reset();
    }

    static std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        // A service kept across scene loads is a root of the persistent scene, so looking at the
        // active scene alone would miss it.
        for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()}) {
            for (const engine::GameObject* root : scene->RootObjects()) {
                names.push_back(root->Name());
            }
        }
        return names;
    }
    // Runs a frame after the request, so the new scene's objects are there when this returns.
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        app.RunFrames(1);
    }

    engine::TestApp app;
    TempSettingsStore store;
    FakeAnalyticsClient analytics;
    CountingBackend backend;
    FakeSocialClient social;
};

TEST_F(ServicesInitializerTest, MakesTheSixServicesOnSixConsecutiveFramesInOrder) {
    engine::SceneManager::LoadScene("Splash");
    std::map<std::string, std::int64_t> firstSeen;
    for (int frame = 0; frame < 10; ++frame) {
        app.RunFrames(1);
        for (const std::string& name : RootNames()) {
            // emplace leaves an existing entry alone, so the map keeps the first frame on which
            // each name was seen.
            firstSeen.emplace(name, engine::Time::frameCount);
        }
    }
    ASSERT_TRUE(firstSeen.contains(kServices.front()));
    for (std::size_t step = 0; step < kServices.size(); ++step) {
        ASSERT_TRUE(firstSeen.contains(kServices[step])) << kServices[step];
        // With the first service on frame f, "@TimerHandler" at index 3 must appear on f + 3; two
        // services made on one frame would fail.
        EXPECT_EQ(firstSeen[kServices[step]], firstSeen[kServices.front()] + static_cast<std::int64_t>(step)) << kServices[step];
    }
    EXPECT_NE(FirebaseAuthService::Instance(), nullptr);
    // The instance is reached through its base type, so the cast checks which implementation was
    // created.
    EXPECT_NE(dynamic_cast<GPGAchievementsHandler*>(AchievementsHandler::Instance()), nullptr);
    EXPECT_NE(FirebaseDBManager::Instance(), nullptr);
    EXPECT_NE(TimerHandler::Instance(), nullptr);
    EXPECT_NE(GameAnalyticsHandler::Instance(), nullptr);
    EXPECT_NE(FacebookSDKInitialize::Instance(), nullptr);
    EXPECT_EQ(social.inits, 1);
    EXPECT_EQ(social.activations, 1);
}

TEST_F(ServicesInitializerTest, ASecondSplashKeepsOneCopyOfEachServiceWithOneSetOfHandlers) {
    Load("Splash");
    app.RunFrames(8);
    Load("Game");
    // The surviving services lose their subscriptions here, so the second splash has to connect
    // them again, and only once: the single "level_start" line below rules out both none and two.
    GameEvents::Clear();  // as the game scene's end does
    Load("Splash");
    app.RunFrames(8);

    const std::vector<std::string> names = RootNames();
    for (const std::string& name : kServices) {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GameAnalyticsHandler>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<FacebookSDKInitialize>().size(), 1u);
    EXPECT_EQ(social.inits, 1) << "the second copy initialises nothing";

    GameConstants::IsInternetConnected = true;
    GameEvents::FirebaseInitialized();
    GameEvents::LogAnalyticsEvent("level_start");
    app.RunFrames(2);
    EXPECT_EQ(analytics.Lines(), std::vector<std::string>{"level_start"});
    EXPECT_EQ(backend.defaultApps, 1) << "the splash's crash-reporting starter, once per backend-ready event";
}

TEST_F(ServicesInitializerTest, CrashReportingStartsOnlyOnceTheBackendIsReady) {
    Load("Splash");
    EXPECT_EQ(backend.defaultApps, 0);
    GameEvents::FirebaseInitialized();
    EXPECT_EQ(backend.defaultApps, 1);
    Load("Game");
    // No event is raised after this load. The count goes from 1 to 2 because the new starter sees
    // the earlier readiness for itself.
    Load("Splash");
    EXPECT_EQ(backend.defaultApps, 2) << "a new starter finds the backend ready";
}

TEST_F(ServicesInitializerTest, AFailedSocialStartIsTriedAgainOnResumeOnly) {
    // The request is counted but never completed, so no activation may be reported until a later
    // attempt succeeds.
    social.answers = false;
    Load("Splash");
    app.RunFrames(8);
    app.Pause(true);
    EXPECT_EQ(social.inits, 1) << "a pause does nothing";
    social.answers = true;
    app.Pause(false);
    EXPECT_EQ(social.inits, 2);
    // Only the attempt that completed leads to an activation; the unanswered one added none.
    EXPECT_EQ(social.activations, 1);
    app.Pause(true);
    app.Pause(false);
    EXPECT_EQ(social.inits, 2) << "initialised: a resume only reports the activation";
    EXPECT_EQ(social.activations, 2);
}

} // namespace
} // namespace PTQ
