/*
 * Checks when scenes are built, woken, swapped and destroyed, and which objects survive a load.
 * Registered builders fill a scene when it is loaded, and Marker components log their life-cycle
 * calls to a shared trace, whose order the tests compare. Loads take effect while frames run, so a
 * test requests one, runs frames and then looks at the active scene. Objects handed to
 * DontDestroyOnLoad move to the persistent scene and outlast the swap.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestApp.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using Trace = std::vector<std::string>;

class Marker : public engine::Component {
public:
    Marker(std::shared_ptr<Trace> trace, std::string name) : trace(std::move(trace)), name(std::move(name)) {}

protected:
    void Awake() override { trace->push_back(name + ":Awake"); }
    void Start() override { trace->push_back(name + ":Start"); }
    void OnDestroy() override { trace->push_back(name + ":OnDestroy"); }

private:
    // Shared ownership keeps the trace valid for OnDestroy even when the fixture has already
    // released its own pointer.
    std::shared_ptr<Trace> trace;
    std::string name;
};

struct SceneFixture : ::testing::Test {
    engine::TestApp app;
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();

    void SetUp() override {
        for (const std::string name : {"Splash", "Game"}) {
            // The name is captured by copy because the builder runs long after the loop variable
            // is gone.
            SceneManager::Register(name, [this, name](engine::Scene& scene) {
                GameObject& root = scene.CreateObject(name + "Root");
                root.AddComponent<Marker>(trace, name);
                // Logged after the component is added, so an Awake line after "built" proves that
                // waking waits for the builder to finish.
                trace->push_back(name + ":built");
            });
        }
    }
};

TEST_F(SceneFixture, LoadSceneSwapsAtTheEndOfTheFrameAndWakesAfterTheWholeSceneIsBuilt) {
    std::vector<std::string> loaded;
    GameObject& listenerHost = GameObject::Create("host");
    listenerHost.AddComponent<Marker>(trace, "host");
    // The listener below is bound to the host's token, so the host must survive the swap or the
    // listener would be gone before the scene is loaded.
    SceneManager::DontDestroyOnLoad(listenerHost);
    SceneManager::AddSceneLoadedListener(listenerHost.Token(), [&](engine::Scene& scene) {
        loaded.push_back(scene.Name());
        trace->push_back("loaded " + scene.Name());
    });
    // Drops what was logged during preparation, including the host's Awake; its Start is still to
    // come in the first frame.
    trace->clear();

    SceneManager::LoadScene("Splash");
    // LoadScene only queues the change: the unnamed starting scene stays active until the frame
    // has run.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "");
    app.RunFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Splash");
    app.RunFrames(1);
    EXPECT_EQ(*trace, (Trace{"host:Start", "Splash:built", "Splash:Awake", "loaded Splash", "Splash:Start"}));
    EXPECT_EQ(loaded, (Trace{"Splash"}));
}

TEST_F(SceneFixture, DontDestroyOnLoadKeepsAnObjectAcrossLoadsWhileTheSceneGoes) {
    SceneManager::LoadScene("Splash");
    app.RunFrames(1);
    GameObject& service = GameObject::Create("service");
    service.AddComponent<Marker>(trace, "service");
    GameObject& child = service.CreateChild("child");
    SceneManager::DontDestroyOnLoad(child);  // keeps its root, with a warning
    // Tokens are taken before the load because they can be asked after the object is destroyed,
    // when a reference to it could no longer be used.
    const engine::LifetimeToken serviceToken = service.Token();
    const engine::LifetimeToken splashToken = SceneManager::ActiveScene().FindRoot("SplashRoot")->Token();

    SceneManager::LoadScene("Game");
    app.RunFrames(1);
    EXPECT_TRUE(serviceToken.Alive());
    EXPECT_FALSE(splashToken.Alive());
    // Only the child was passed in, but its root is what is found in the persistent scene, so the
    // whole tree was moved.
    EXPECT_EQ(SceneManager::PersistentScene().FindRoot("service"), &service);
    EXPECT_NE(std::find(trace->begin(), trace->end(), "Splash:OnDestroy"), trace->end());
    EXPECT_EQ(std::find(trace->begin(), trace->end(), "service:OnDestroy"), trace->end());
}

TEST_F(SceneFixture, AServiceKeptWhileItsSceneIsBuiltStillWakesAndSurvivesTheNextLoad) {
    SceneManager::Register("Services", [this](engine::Scene& scene) {
        GameObject& service = scene.CreateObject("service");
        service.AddComponent<Marker>(trace, "service");
        // The object leaves the scene while that is still being built, before the wake-up pass. It
        // must still get its Awake and Start.
        SceneManager::DontDestroyOnLoad(service);
    });
    SceneManager::LoadScene("Services");
    app.RunFrames(2);
    SceneManager::LoadScene("Game");
    app.RunFrames(1);
    // Game:Start is missing because a single frame runs after the second load and the swap comes
    // at its end. No service:OnDestroy appears either, so the service outlived its scene.
    EXPECT_EQ(*trace, (Trace{"service:Awake", "service:Start", "Game:built", "Game:Awake"}));
    EXPECT_NE(SceneManager::PersistentScene().FindRoot("service"), nullptr);
}

// Long-lived services keep themselves from their own Awake; every root after them still wakes.
class KeepsItselfOnAwake : public Marker {
public:
    using Marker::Marker;

protected:
    // Moves the object out of the scene in the middle of the wake-up pass over that scene's roots.
    void Awake() override {
        Marker::Awake();
        SceneManager::DontDestroyOnLoad(gameObject());
    }
};

TEST_F(SceneFixture, RootsThatKeepThemselvesWhileWakingDoNotHideTheRootsAfterThem) {
    SceneManager::Register("Services", [this](engine::Scene& scene) {
        // Three in a row matter: once "first" leaves, a walk by position over the shrinking list
        // would step over "second". The plain "screen" root at the end shows that the pass reaches
        // the last one.
        for (const std::string name : {"first", "second", "third"}) {
            scene.CreateObject(name).AddComponent<KeepsItselfOnAwake>(trace, name);
        }
        scene.CreateObject("screen").AddComponent<Marker>(trace, "screen");
    });
    SceneManager::LoadScene("Services");
    app.RunFrames(2);
    EXPECT_EQ(*trace, (Trace{"first:Awake", "second:Awake", "third:Awake", "screen:Awake", "first:Start",
                             "second:Start", "third:Start", "screen:Start"}));
}

TEST_F(SceneFixture, AnAsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Splash");
    app.RunFrames(1);
    const auto operation = SceneManager::LoadSceneAsync("Game");
    // Set before any frame runs, so the load cannot activate on its own.
    operation->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    app.RunFrames(30);
    // However many frames pass, progress stops at 0.9; the last tenth stands for the activation,
    // and the old scene stays active until then.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Splash");

    operation->allowSceneActivation = true;
    // The background part is already done, so one frame is enough to swap.
    app.RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Game");
}

TEST_F(SceneFixture, AnAllowedAsyncLoadStillTakesAFrameInTheBackground) {
    const auto operation = SceneManager::LoadSceneAsync("Game");
    app.RunFrames(1);
    // Activation is allowed by default, yet the first frame ends at 0.9 and the swap takes a
    // second one.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    app.RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(SceneFixture, UnknownScenesAreLoggedAndChangeNothing) {
    engine::LogCapture log;
    SceneManager::LoadScene("Missing");
    const auto operation = SceneManager::LoadSceneAsync("Missing");
    app.RunFrames(2);
    // A failed load also counts as done, so code that waits for IsDone does not wait forever;
    // Failed tells the two outcomes apart.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Failed());
    // One message from each of the two calls, and the starting scene is still active.
    EXPECT_EQ(log.Count("no scene named 'Missing'"), 2u);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "");
}

} // namespace
