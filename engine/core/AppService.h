#pragma once

namespace engine {

// How the layers engine/core does not link (input, tweens and clips, layout, rendering, the
// settings store) plug into the frame, the pause and the quit. Register with App::AddService;
// each stage calls the services in the order they were added. The frame:
//   PollEvents -> MainThread queue -> Update -> routines -> Animate -> LateUpdate -> Layout ->
//   Render -> end-of-frame routines -> EndFrame -> deferred destruction -> scene loads ->
//   frame-rate cap.
class AppService {
public:
    virtual ~AppService() = default;

    // Input and window events, which may pause or quit the app.
    virtual void PollEvents() {}
    // Tweens and clip animations.
    virtual void Animate() {}
    virtual void Layout() {}
    virtual void Render() {}
    // After the end-of-frame routines: whatever the frame did is known.
    virtual void EndFrame() {}
    // After every component's OnApplicationPause: where the settings store is saved.
    virtual void AfterPause(bool paused) { (void)paused; }
    // After the quit handlers and the teardown of every scene: the last save.
    virtual void AfterQuit() {}
};

} // namespace engine
