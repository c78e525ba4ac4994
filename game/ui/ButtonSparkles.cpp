/*
 * Attaches a spark emitter to the given object and returns it, so the caller can adjust it
 * further.
 */
#include "game/ui/ButtonSparkles.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

engine::ParticleSystem& ButtonSparkles::Add(const engine::UIBuilder& at, engine::Color from, engine::Color to) {
    engine::ParticleSystem& sparkles = at.Object().AddComponent<engine::ParticleSystem>();
    sparkles.loop = false;
    // With no burst, 14 sparks a second for 3 seconds makes about 42, the last fading within 1.1
    // seconds after that.
    sparkles.duration = 3.0f;
    sparkles.burstCount = 0;
    sparkles.ratePerSecond = 14.0f;
    sparkles.minSpeed = 60.0f;
    sparkles.maxSpeed = 160.0f;
    sparkles.minLifetime = 0.6f;
    sparkles.maxLifetime = 1.1f;
    sparkles.startSize = 16.0f;
    sparkles.endSize = 0.0f;
    sparkles.startColor = from;
    sparkles.endColor = to;
    sparkles.SetRaycastTarget(false);
    return sparkles;
}

} // namespace PTQ
