/*
 * Runs the frame loop and fixes the order in which services, components, routines, deferred
 * destruction and scene changes take their turn. RunFrame reads the clock once and sets the shared
 * Time values before any stage runs. Destroy requests collect in a queue that is emptied near the
 * end of the frame. Constructing an App makes it the current one; destroying it brings back the
 * one before.
 */
#include "engine/core/App.h"
#include <algorithm>
#include <exception>
#include <stdexcept>
#include "engine/core/AppService.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameChanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/RealClock.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Each App remembers the one it replaced, so nested Apps must be destroyed in reverse order of
// creation.
App* current = nullptr;

} // namespace

App::App() : App(std::make_unique<RealClock>()) {}

App::App(std::unique_ptr<Clock> clockToUse) : clock(std::move(clockToUse)), scenes(std::make_unique<SceneManager>()) {
    Time::Reset();
    FrameChanges::Mark();
    ScreenSpace::SetWindowSize(ScreenSpace::defaultWindowSize);
    previous = current;
    current = this;
    MainThread::BindToCurrentThread();
    CalendarClock::Follow(clock.get());
    startTime = clock->Now();
    // The first frame's delta is therefore measured from construction.
    lastFrameTime = startTime;
}

App::~App() {
    // Routines stop before the teardown so that none resumes in a half-removed world. The second
    // StopAll catches any that teardown handlers started.
    routines.StopAll();
    scenes->TearDownAll();
    destroyQueue.clear();
    routines.StopAll();
    MainThread::Discard();
    // The calendar holds a plain pointer to the clock, which is freed with the members after this
    // body.
    CalendarClock::Follow(nullptr);
    // Reset last, because components reach the scheduler through App::Current while they are torn
    // down.
    current = previous;
}

App& App::Current() {
    if (current == nullptr) {
        throw std::logic_error("no App is running");
    }
    return *current;
}

bool App::HasCurrent() {
    return current != nullptr;
}

void App::AddService(AppService& service) {
    services.push_back(&service);
}

void App::RemoveService(AppService& service) {
    std::erase(services, &service);
}

template <typename Stage> void App::EachService(Stage stage) {
    // A stage may add or remove services, which would upset a loop over the member itself. A
    // service removed meanwhile is skipped by the check below; one added meanwhile waits for the
    // next stage.
    const std::vector<AppService*> inOrder = services;
    for (AppService* service : inOrder) {
        if (std::find(services.begin(), services.end(), service) == services.end()) {
            continue;
        }
        try {
            stage(*service);
        } catch (const std::exception& error) {
            Log::Exception(std::string("[App] a service threw: ") + error.what());
        }
    }
}

void App::BeginFrameTime(double now) {
    const double unscaledDelta = std::max(0.0, now - lastFrameTime);
    lastFrameTime = now;
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 second hitch
    // advances game time by 0.2, while the unscaled delta stays 0.5.
    const double scaledDelta = std::min(unscaledDelta, static_cast<double>(Time::maximumDeltaTime)) * Time::timeScale;
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(unscaledDelta);
    Time::unscaledTime = now - startTime;
    Time::deltaTime = static_cast<float>(scaledDelta);
    Time::time += scaledDelta;
}

void App::RunFrame() {
    const double frameStart = clock->Now();
    BeginFrameTime(frameStart);
    EachService([](AppService& service) { service.PollEvents(); });
    MainThread::Drain();
    components.StartPending();
    components.UpdateAll();
    routines.Step();
    EachService([](AppService& service) { service.Animate(); });
    components.LateUpdateAll();
    EachService([](AppService& service) { service.Layout(); });
    EachService([](AppService& service) { service.Render(); });
    routines.EndOfFrameStep();
    EachService([](AppService& service) { service.EndFrame(); });
    // Destroyed objects thus stay in place through Render and EndFrame of the frame that destroyed
    // them.
    DestroyPending();
    scenes->Step(Time::frameCount);
    routines.Compact();
    components.Compact();
    WaitForNextFrame(frameStart);
}

void App::WaitForNextFrame(double frameStart) {
    if (targetFrameRate > 0) {
        // The deadline counts from the start of the frame, so work uses up the wait: at 60 frames
        // per second, 5 ms of work leaves about 11.7 ms.
        clock->SleepUntil(frameStart + 1.0 / targetFrameRate);
    }
}

void App::Run(std::int64_t maxFrames) {
    for (std::int64_t frame = 0; !quitRequested && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        RunFrame();
    }
    Shutdown();
}

void App::Shutdown() {
    if (shutDown) {
        return;
    }
    // Set before the handlers run, so a handler that calls Shutdown again returns at once.
    shutDown = true;
    components.QuitAll();
    scenes->TearDownAll();
    destroyQueue.clear();
    EachService([](AppService& service) { service.AfterQuit(); });
}

void App::Pause(bool pause) {
    if (paused == pause) {
        return;
    }
    // Set first, so handlers that ask Paused() see the new state.
    paused = pause;
    components.PauseAll(pause);
    EachService([pause](AppService& service) { service.AfterPause(pause); });
}

void App::Focus(bool focused) {
    components.FocusAll(focused);
}

void App::QueueDestroy(GameObject& object) {
    destroyQueue.push_back({object.Token(), &object, nullptr});
}

void App::QueueDestroy(Component& component) {
    destroyQueue.push_back({component.Token(), nullptr, &component});
}

void App::DestroyPending() {
    // OnDestroy may destroy more; those go in this same step.
    while (!destroyQueue.empty()) {
        // Handlers may queue more while the batch runs; pushing into the vector being looped over
        // would invalidate the loop.
        const std::vector<PendingDestroy> batch = std::move(destroyQueue);
        destroyQueue.clear();
        for (const PendingDestroy& pending : batch) {
            // The token is checked before the pointer is touched, because an earlier entry may
            // have removed the target or queued it twice.
            if (!pending.token.Alive()) {
                continue;
            }
            if (pending.object != nullptr) {
                pending.object->DestroyNow();
            } else {
                pending.component->gameObject().RemoveComponentNow(*pending.component);
            }
        }
    }
}

} // namespace engine
