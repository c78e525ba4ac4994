/*
 * Registers with the current app on construction, runs the stored call at each EndFrame, and
 * unregisters on destruction.
 */
#include "engine/core/FrameEndCall.h"
#include <utility>
#include "engine/core/App.h"

namespace engine {

FrameEndCall::FrameEndCall(std::function<void()> call) : call(std::move(call)) { App::Current().AddService(*this); }

FrameEndCall::~FrameEndCall() {
    // The app may be gone before this object is.
    if (App::HasCurrent()) {
        App::Current().RemoveService(*this);
    }
}

void FrameEndCall::EndFrame() { call(); }

} // namespace engine
