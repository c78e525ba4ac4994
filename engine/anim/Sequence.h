#pragma once
#include <functional>
#include "engine/anim/Tween.h"

namespace engine {

class SequenceCore;

// Tweens and callbacks laid out on one timeline, played as one tween (default ease Linear).
// Members are handed over when added and must be fresh: made in the same step, not yet moving.
// A member's own delay, ease and loops count inside the sequence; its scaled or unscaled time
// gives way to the sequence's. If a member's target or link goes, the whole sequence goes with
// it, silently. Tween::Kill(target) reaches a sequence only through its own SetTarget.
class Sequence : public Tween {
public:
    static Sequence Create();

    // After everything added so far.
    Sequence& Append(const Tween& member);
    // At the same time as the member added last.
    Sequence& Join(const Tween& member);
    Sequence& Insert(float atSeconds, const Tween& member);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // Callbacks run when the playhead passes them going forward, once per pass.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    Sequence() = default;
    SequenceCore* Timeline() const;
    void Take(float atSeconds, const Tween& member);
};

} // namespace engine
