/*
 * Simulates particles in the object's own space and draws each as a square image or a circle. Play
 * resets the emission clock and emits the burst; Update then ages and moves the living, drops the
 * expired and emits what the rate has earned. Draw derives size and colour from the share of life
 * spent, so neither is stored per particle.
 */
#include "engine/ui/ParticleSystem.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/core/FrameChanges.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::uint8_t Blend(std::uint8_t a, std::uint8_t b, float t) {
    // The difference is a signed int, so fading downwards works: 255 to 0 at 0.25 is 191.25,
    // stored as 191.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

} // namespace

ParticleSystem::ParticleSystem() : random(0x5EED1E5u) {
    raycastTarget = false;
}

void ParticleSystem::OnEnable() {
    if (playOnEnable)
        Play();
}

void ParticleSystem::Play() {
    playing = true;
    elapsed = 0.0f;
    owed = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear && !particles.empty()) {
        particles.clear();
        FrameChanges::Mark();
    }
}

float ParticleSystem::Between(float low, float high) {
    // The distribution needs low <= high; equal or reversed bounds give low and leave the
    // generator untouched.
    if (high <= low)
        return low;
    return std::uniform_real_distribution<float>(low, high)(random);
}

void ParticleSystem::Emit(int count) {
    // The cap is checked before each birth, and births beyond it are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        // Half the cone lies on each side: direction 90 with spread 60 gives 60 to 120 degrees.
        const float angle = (direction + Between(-spread * 0.5f, spread * 0.5f)) * std::numbers::pi_v<float> / 180.0f;
        const float speed = Between(minSpeed, maxSpeed);
        const Vec2 birth{Between(-emitArea.x * 0.5f, emitArea.x * 0.5f), Between(-emitArea.y * 0.5f, emitArea.y * 0.5f)};
        // The lifetime floor of 0.01 keeps the division by it in Draw defined.
        particles.push_back({birth, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.0f,
                             std::max(0.01f, Between(minLifetime, maxLifetime))});
        FrameChanges::Mark();
    }
}

void ParticleSystem::Update() {
    // Particles in flight move, and the last ones must be seen to go.
    if (!particles.empty())
        FrameChanges::Mark();
    const float dt = Time::deltaTime;
    for (Particle& particle : particles) {
        particle.age += dt;
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their places under
    // maxParticles.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!playing)
        return;
    elapsed += dt;
    owed += ratePerSecond * dt;
    // Only whole particles are born and the fraction stays owed: at 30 per second and dt 0.02, 0.6
    // and then 1.2 are owed, so the second frame emits one and keeps 0.2.
    const int due = static_cast<int>(owed);
    owed -= static_cast<float>(due);
    Emit(due);
    if (elapsed >= duration) {
        if (loop)
            Play();
        else
            playing = false;
    }
}

void ParticleSystem::Draw(DrawList& list, const DrawPlacement& placement, float alpha) {
    for (const Particle& particle : particles) {
        const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        const float size = (startSize + (endSize - startSize) * t) * placement.scale;
        if (size <= 0.0f)
            continue;
        const Color tint{Blend(startColor.r, endColor.r, t), Blend(startColor.g, endColor.g, t),
                         Blend(startColor.b, endColor.b, t), Blend(startColor.a, endColor.a, t)};
        // Of the graphic's own colour only the alpha is used; the hue comes from startColor and
        // endColor.
        const Color shown = tint.WithAlphaScaled(color.a / 255.0f);
        const Vec2 centre = placement.ToDraw(particle.position);
        const Rect rect{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
        if (sprite != NoTexture) {
            DrawImage& image = list.Image(sprite, rect, shown);
            image.pose.alpha = alpha;
        } else {
            DrawShape& dot = list.Circle(rect, shown);
            dot.pose.alpha = alpha;
        }
    }
}

} // namespace engine
