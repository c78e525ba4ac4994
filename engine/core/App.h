#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class AppService;
class Component;
class GameObject;

// The frame loop and the owner of the running world: scenes, components and routines. One App
// runs at a time (App::Current). The stages of a frame are listed on AppService.
class App {
public:
    // The game's loop on the machine's clock.
    App();
    explicit App(std::unique_ptr<Clock> clock);
    // Tears down whatever is still loaded (OnDisable and OnDestroy; no quit handlers).
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();

    // Not owned; it must outlive the App or be removed first.
    void AddService(AppService& service);
    void RemoveService(AppService& service);

    void RunFrame();
    // Runs frames until Quit, or until maxFrames frames (0: no limit); then the quit sequence.
    void Run(std::int64_t maxFrames = 0);
    // The loop stops after the current frame.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Quit handlers in creation order, the scenes torn down, then the services' AfterQuit. Once.
    void Shutdown();

    // OnApplicationPause on every active component in creation order, then AfterPause on the
    // services (the save). A repeat of the current state is ignored.
    void Pause(bool paused);
    bool Paused() const { return paused; }
    void Focus(bool focused);

    // Frames per second the loop holds to; 0 or less runs as fast as it can.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate; }

    Clock& GetClock() { return *clock; }
    ComponentRegistry& Components() { return components; }
    RoutineScheduler& Routines() { return routines; }
    SceneManager& Scenes() { return *scenes; }

    // Queued by Destroy; done at the end of the frame.
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

protected:
    // The frame-rate cap; a test app runs flat out.
    virtual void WaitForNextFrame(double frameStart);

private:
    struct PendingDestroy {
        LifetimeToken token;
        GameObject* object;
        Component* component;
    };

    void BeginFrameTime(double now);
    void DestroyPending();
    template <typename Stage> void EachService(Stage stage);

    std::unique_ptr<Clock> clock;
    ComponentRegistry components;
    RoutineScheduler routines;
    std::unique_ptr<SceneManager> scenes;
    std::vector<AppService*> services;
    std::vector<PendingDestroy> destroyQueue;
    double startTime = 0.0;
    double lastFrameTime = 0.0;
    int targetFrameRate = 60;
    bool quitRequested = false;
    bool shutDown = false;
    bool paused = false;
    App* previous = nullptr;
};

} // namespace engine
