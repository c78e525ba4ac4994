/*
 * Checks when the attribution client is started and which events reach it as scenes change.
 * Loading Splash creates the handler, which forwards and starts nothing until Game is loaded. From
 * there a successful response reports first_open once per player, and the client starts at most
 * once per run. A fake client records the calls and lets a test play the server's response.
 */
#include "game/online/AppsFlyerHandler.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestApp.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "platform/attribution/AttributionClient.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

constexpr const char* kKey = "gQ4tBz7LmR2vXc9NpK3wYd";

class FakeAttributionClient : public platform::AttributionClient {
public:
    void Init(const std::string& developerKey) override { keys.push_back(developerKey); }
    void Start() override { ++starts; }
    void SendEvent(const std::string& name, const std::optional<Values>& values) override {
        std::string line = name;
        // Missing values give the bare name, while an empty set would give "name{}", so the two
        // can be told apart.
        if (values) {
            line += "{";
            for (const auto& [key, value] : *values) {
                line += key + "=" + value + ";";
            }
            line += "}";
        }
        events.push_back(line);
    }
    void LogAdRevenue(const AdRevenue&) override {}
    void SetResponseListener(engine::LifetimeToken owner, std::function<void(int)> listener) override {
        listenerOwner = std::move(owner);
        this->listener = std::move(listener);
    }
    void Respond(int statusCode) {
        // The owner is checked at the time of the response, because the handler behind the
        // listener may have been destroyed since it was set.
        if (listener && listenerOwner.Alive()) {
            listener(statusCode);
        }
    }

    std::vector<std::string> keys;
    int starts = 0;
    std::vector<std::string> events;
    engine::LifetimeToken listenerOwner;
    std::function<void(int)> listener;
};

class AppsFlyerHandlerTest : public ::testing::Test {
protected:
    AppsFlyerHandlerTest() {
        GameConstants::Reset();
        GameEvents::Clear();
        platform::AttributionClient::Use(&client);
        // The builder runs on each load, so going back to Splash creates a second handler beside
        // one that outlived the scene change.
        engine::SceneManager::Register("Splash", [](engine::Scene& scene) {
            scene.CreateObject("AppsFlyerHandler").AddComponent<AppsFlyerHandler>(kKey);
        });
        engine::SceneManager::Register("Game", [](engine::Scene& scene) { scene.CreateObject("Board"); });
    }
    ~AppsFlyerHandlerTest() override {
        // Shut down while the fake is still installed, so objects that are going away can still
        // reach it.
        app.Shutdown();
        platform::AttributionClient::Use(nullptr);
        GameEvents::Clear();
        GameConstants::Reset();
    }

    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        // The frame lets the requested scene become the active one before the test goes on.
        app.RunFrames(1);
    }
    // Passes through Splash because that is where the handler is created, then asks for the start
    // in Game, where it is listening.
    void StartInGame() {
        Load("Splash");
        Load("Game");
        GameEvents::InitializeAppsFlyerSDK();
    }

    engine::TestApp app;
    TempSettingsStore store;
    FakeAttributionClient client;
};

TEST_F(AppsFlyerHandlerTest, TwoSuccessfulResponsesReportTheFirstOpenOnce) {
    StartInGame();
    ASSERT_EQ(client.keys, std::vector<std::string>{kKey});
    EXPECT_EQ(client.starts, 1);

    client.Respond(200);
    // The repeat must find the first open already spent.
    client.Respond(200);

    EXPECT_EQ(client.events, std::vector<std::string>{"first_open"});
    EXPECT_FALSE(Preferences::IsAppOpenedFirstTime());
    store.Reopen();
    EXPECT_FALSE(Preferences::IsAppOpenedFirstTime()) << "on disk at once";
}

TEST_F(AppsFlyerHandlerTest, AFailedRequestLeavesTheFirstOpenForTheNextSuccess) {
    StartInGame();

    client.Respond(500);
    EXPECT_TRUE(client.events.empty());
    // The flag is cleared by a success and not by the attempt, so a failed start loses no first
    // open.
    EXPECT_TRUE(Preferences::IsAppOpenedFirstTime());

    client.Respond(200);
    EXPECT_EQ(client.events, std::vector<std::string>{"first_open"});
}

TEST_F(AppsFlyerHandlerTest, NothingIsForwardedOrStartedWhileTheSplashIsLoaded) {
    Load("Splash");
    GameEvents::SendAFEvent("level_start", GameEvents::TextParameters{{"level", "3"}});
    GameEvents::SendAFEvent("coin_shop_pressed");
    EXPECT_TRUE(client.events.empty());
    EXPECT_TRUE(client.keys.empty());

    Load("Game");
    GameEvents::InitializeAppsFlyerSDK();
    GameEvents::SendAFEvent("level_start", GameEvents::TextParameters{{"level", "3"}, {"chapter", "1"}});
    GameEvents::SendAFEvent("coin_shop_pressed");
    // The parameters keep the order they were given in; sorted by key, chapter would come before
    // level.
    EXPECT_EQ(client.events, (std::vector<std::string>{"level_start{level=3;chapter=1;}", "coin_shop_pressed"}));

    Load("Splash");
    GameEvents::SendAFEvent("coin_shop_pressed");
    EXPECT_EQ(client.events.size(), 2u) << "handlers go with the game scene";
}

// The ad service raises the start during the splash, before anyone listens.
TEST_F(AppsFlyerHandlerTest, AReturningPlayersConsentStartsTheClientOnTheGameLoadOncePerRun) {
    Load("Splash");
    // Nothing reaches the client yet, but the request must outlast the splash: the game load below
    // starts the client without a second call.
    GameEvents::InitializeAppsFlyerSDK();
    EXPECT_TRUE(client.keys.empty());

    Load("Game");
    EXPECT_EQ(client.keys.size(), 1u);
    EXPECT_EQ(client.starts, 1);

    Load("Splash");
    Load("Game");
    // Asked for again in the same run, by event as well as by scene load, and still neither a key
    // nor a start is added.
    GameEvents::InitializeAppsFlyerSDK();
    EXPECT_EQ(client.keys.size(), 1u);
    EXPECT_EQ(client.starts, 1);

    GameEvents::SendAFEvent("game_start");
    // Two live handlers would have sent the event twice.
    EXPECT_EQ(client.events, std::vector<std::string>{"game_start"}) << "the second splash's copy removed itself";
}

TEST_F(AppsFlyerHandlerTest, AFreshPlayerWithoutConsentDoesNotStartTheClient) {
    Load("Splash");
    // The counterpart of the returning player: the same scene loads, but with no start requested,
    // so the load alone must not start the client.
    Load("Game");
    EXPECT_TRUE(client.keys.empty());
    EXPECT_EQ(client.starts, 0);
}

} // namespace
} // namespace PTQ
