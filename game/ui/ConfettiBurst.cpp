/*
 * Attaches a one-shot particle burst to the given object, coloured from the active theme, and
 * returns it for further adjustment.
 */
#include "game/ui/ConfettiBurst.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

engine::ParticleSystem& ConfettiBurst::Add(const engine::UIBuilder& at) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::ParticleSystem& confetti = at.Object().AddComponent<engine::ParticleSystem>();
    confetti.loop = false;
    confetti.duration = 0.2f;
    // The whole effect is this burst, since the steady rate is zero; the cap of 160 leaves room
    // for all 140.
    confetti.burstCount = 140;
    confetti.ratePerSecond = 0.0f;
    confetti.maxParticles = 160;
    confetti.direction = 90.0f;
    confetti.spread = 160.0f;
    confetti.minSpeed = 500.0f;
    confetti.maxSpeed = 1300.0f;
    // A piece thrown straight up at 1300 peaks after about 0.8 seconds (1300 / 1600), so it falls
    // back within even the shortest lifetime of 1.4.
    confetti.gravity = 1600.0f;
    confetti.minLifetime = 1.4f;
    confetti.maxLifetime = 2.2f;
    confetti.startSize = 16.0f;
    confetti.endSize = 10.0f;
    confetti.startColor = theme.Palette("accent");
    confetti.endColor = theme.Palette("secondary");
    confetti.SetRaycastTarget(false);
    return confetti;
}

} // namespace PTQ
