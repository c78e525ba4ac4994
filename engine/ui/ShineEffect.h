#pragma once
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A bright band that sweeps once across its object's rectangle each time it is played, from the
// left edge until it has left by the right one, clipped to the rectangle. Put it on the object
// of the image it shines on, after the image, so it draws over it. The graphic's colour is the
// band's middle; its sides fade to clear. Idle, it draws nothing and never takes the pointer.
class ShineEffect : public Graphic {
public:
    // Across the band, in the object's own units.
    float bandWidth = 120.0f;
    // The band's lean from upright in degrees; positive puts its top ahead of its foot.
    float slantDegrees = 20.0f;

    ShineEffect();

    // One sweep over seconds of scaled time; a play during a sweep starts it over, and a length
    // of 0 or less only stops it.
    void Play(float seconds);
    void Stop();
    bool IsPlaying() const { return playing; }
    // How far the sweep has gone, 0 at its start to 1 at its end; 0 when idle.
    float Progress() const;

    void Draw(DrawList& list, const DrawPlacement& placement, float alpha) override;

private:
    void OnDisable() override;
    Routine Sweep();

    RoutineHandle sweeping;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool playing = false;
};

} // namespace engine
