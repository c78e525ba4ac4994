/*
 * Turns an absolute time into a pass number and a progress within that pass, then draws it through
 * the subclass's Render. Goto places the tween and starts it once, Finish forces the end, and both
 * go through Draw, which turns yoyo passes round and fires the update and complete callbacks. A
 * callback may kill the tween, so killed is read again after onStart and onUpdate before going on.
 */
#include "engine/anim/TweenCore.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool TweenCore::LinksAlive() const {
    return std::all_of(links.begin(), links.end(), [](const LifetimeToken& link) { return link.Alive(); });
}

float TweenCore::Length() const {
    if (Endless()) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::Goto(float time) {
    if (killed || !LinksAlive()) return;
    elapsed = std::max(time, 0.0f);
    if (elapsed < delay) {
        // A sequence rewinding past this tween's start puts its target back as it found it.
        if (started) Render(0.0f, 0);
        // started stays true, so moving forward again neither takes new start values nor calls
        // onStart a second time.
        complete = false;
        return;
    }
    if (!started) {
        started = true;
        Begin();
        if (onStart) onStart();
        if (killed) return;
    }

    const float local = elapsed - delay;
    const int passes = std::max(loops, 1);
    int pass = 0;
    float progress = 1.0f;
    bool done = false;
    if (duration <= 0.0f) {
        pass = Endless() ? 0 : passes - 1;
        done = !Endless();
    } else if (!Endless() && local >= duration * static_cast<float>(passes)) {
        pass = passes - 1;
        done = true;
    } else {
        // With delay 1, duration 2 and three loops, time 4.5 gives local 3.5, pass 1 and progress
        // (3.5 - 2) / 2 = 0.75.
        pass = static_cast<int>(std::floor(local / duration));
        progress = std::clamp((local - duration * static_cast<float>(pass)) / duration, 0.0f, 1.0f);
    }
    Draw(pass, progress, done);
}

void TweenCore::Finish() {
    if (killed || !LinksAlive()) return;
    if (!Endless()) {
        Goto(Length());
        return;
    }
    // An endless tween ends where its current pass would.
    if (!started) Goto(delay);
    if (killed) return;
    const float local = std::max(elapsed - delay, 0.0f);
    const int pass = duration <= 0.0f ? 0 : static_cast<int>(std::floor(local / duration));
    Draw(pass, 1.0f, true);
}

void TweenCore::Draw(int pass, float progress, bool done) {
    if (loopType == LoopType::Yoyo && pass % 2 == 1) progress = 1.0f - progress;
    Render(progress, pass);
    if (onUpdate) onUpdate();
    if (killed) return;
    if (!done) {
        complete = false;
        return;
    }
    // Being placed past the end again must not repeat onComplete; only a placement before the end
    // clears the flag.
    if (complete) return;
    complete = true;
    if (onComplete) onComplete();
}

float TweenCore::Eased(float progress) const {
    return curve ? curve->Evaluate(progress) : EvaluateEase(ease, progress);
}

} // namespace engine
