#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/core/LifetimeToken.h"

namespace engine {

// The timeline every tween and sequence shares: delay, passes, loop type, ease and callbacks.
// Placed at a time (seconds since it was made, the delay included), it works out the pass and
// the progress within it and lets the subclass draw that progress onto its target.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1; // passes; -1 loops without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve; // when set, used in place of ease
    bool unscaledTime = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // What Tween::Kill(target) matches; null for a tween of plain values.
    const void* target = nullptr;
    // The tween dies silently, without callbacks, once any of these lives ends (its target's
    // among them): nothing is left to draw on, nor anyone to call back.
    std::vector<LifetimeToken> links;

    bool nested = false; // owned by a sequence, which places it
    bool manual = false; // moved by its owner through Tween::Advance, never by the runner
    bool killed = false;
    std::uint64_t addedOrder = 0; // the runner's count when it was added: kills go in this order

    bool LinksAlive() const;
    bool Endless() const { return loops < 0; }
    // Delay plus all passes; infinite when endless.
    float Length() const;
    float Elapsed() const { return elapsed; }
    bool Started() const { return started; }
    bool Complete() const { return complete; }

    void Advance(float seconds) { Goto(elapsed + seconds); }
    void Goto(float time);
    // Jumps to the end of the last pass (of the current one when endless) and completes.
    void Finish();

protected:
    // Takes the start values from the target when the delay has passed.
    virtual void Begin() {}
    // Draws progress 0..1 of pass number pass (already turned round on the way back of a yoyo).
    virtual void Render(float progress, int pass) = 0;
    float Eased(float progress) const;

private:
    void Draw(int pass, float progress, bool done);

    float elapsed = 0.0f;
    bool started = false;
    bool complete = false;
};

} // namespace engine
