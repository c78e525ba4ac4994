/*
 * Construction clears the shared input; each poll pumps the sources first, so their events count
 * that frame.
 */
#include "engine/input/InputService.h"
#include "engine/input/Input.h"

namespace engine {

InputService::InputService() {
    Input::Reset();
}

void InputService::PollEvents() {
    for (InputSource* source : sources) {
        source->Pump();
    }
    Input::BeginFrame();
}

} // namespace engine
