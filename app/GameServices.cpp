#include "app/GameServices.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/App.h"

namespace PTQ {

GameServices::GameServices(engine::App& app, engine::Renderer& renderer, engine::InputSource* source)
    : app(app), ui(&renderer) {
    if (source != nullptr) {
        input.AddSource(*source);
    }
    app.AddService(input);
    app.AddService(ui);
    engine::TweenRunner::Install(app);
    app.AddService(saveHook);
}

GameServices::~GameServices() {
    app.RemoveService(saveHook);
    app.RemoveService(engine::TweenRunner::Instance());
    app.RemoveService(ui);
    app.RemoveService(input);
}

} // namespace PTQ
