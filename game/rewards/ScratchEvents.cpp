#include "game/rewards/ScratchEvents.h"
#include "engine/core/Log.h"
#include "engine/ui/ScratchImage.h"

namespace PTQ {

// The cover keeps the finger for the whole stroke, so its stroke is the drag.
void ScratchEvents::Awake() {
    auto* cover = GetComponent<engine::ScratchImage>();
    if (cover == nullptr) {
        engine::Log::Warning("[ScratchEvents] no scratch cover on " + gameObject().Name());
        return;
    }
    cover->onStrokeStarted.AddListener(Token(), [this] { OnDragStarted.Invoke(); });
    cover->onStrokeStopped.AddListener(Token(), [this] { OnDragEnded.Invoke(); });
}

} // namespace PTQ
