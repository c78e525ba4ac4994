/*
 * Listens to the animation relay on the same object and swaps the gift's glyph on each event.
 * Without a relay it logs a warning and leaves the picture alone.
 */
#include "game/ui/GiftBoxAnimation.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimationCallback.h"

namespace PTQ {

void GiftBoxAnimation::Awake() {
    AnimationCallback* relay = GetComponent<AnimationCallback>();
    if (relay == nullptr) {
        engine::Log::Warning(fmt::format("[GiftBoxAnimation] {} has no animation relay; its picture stays as it is",
                                         gameObject().Name()));
        return;
    }
    relay->AddListener(Token(), [this](std::string_view eventName) { OnAnimationEvent(eventName); });
}

void GiftBoxAnimation::OnAnimationEvent(std::string_view eventName) {
    if (giftImage == nullptr) {
        return;
    }
    // Any other event name selects the closed glyph, so an unrelated event after "Opened" shuts
    // the gift again.
    const bool opened = eventName == "GiftShowComplete" || eventName == "Opened";
    giftImage->SetText(opened ? openedSprite : closedSprite);
}

} // namespace PTQ
