#pragma once
#include <cstdint>
#include <random>
#include <vector>
#include "engine/core/Vector2.h"
#include "engine/render/TextureId.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Sparks, confetti and glows: particles born at the object's pivot in a burst and then at a
// steady rate while it plays, flying out in a cone, falling, shrinking and changing colour
// over their life. Drawn as soft dots, or as a sprite when one is set. Its randomness is its
// own, so effects never disturb the game's seeded sequence.
class ParticleSystem : public Graphic {
public:
    // Seconds of emission; with loop, emission starts over when they end.
    float duration = 1.0f;
    bool loop = false;
    bool playOnEnable = false;
    int burstCount = 20;
    float ratePerSecond = 0.0f;
    int maxParticles = 200;
    float minLifetime = 0.6f, maxLifetime = 1.2f;
    // Design units per second.
    float minSpeed = 300.0f, maxSpeed = 700.0f;
    // Direction in degrees (90 is up) and the full width of the cone around it.
    float direction = 90.0f;
    float spread = 360.0f;
    // Design units per second squared, pulling down.
    float gravity = 0.0f;
    // Width and height (design units) of the rectangle about the pivot where particles are
    // born; zero for the pivot itself. Stars fill the sky this way.
    Vec2 emitArea{0.0f, 0.0f};
    float startSize = 24.0f, endSize = 0.0f;
    Color startColor = Color::White();
    Color endColor{255, 255, 255, 0};
    TextureId sprite = NoTexture;

    ParticleSystem();

    void Play();
    // Stops emitting; the particles in flight live out their life unless cleared.
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing; }
    // Playing, or particles still in flight.
    bool IsAlive() const { return playing || !particles.empty(); }
    std::size_t ParticleCount() const { return particles.size(); }
    void Seed(std::uint32_t seed) { random.seed(seed); }

    void Draw(DrawList& list, const DrawPlacement& placement, float alpha) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    void OnEnable() override;
    void Update() override;
    void Emit(int count);
    float Between(float low, float high);

    std::vector<Particle> particles;
    std::mt19937 random;
    bool playing = false;
    float elapsed = 0.0f;
    float owed = 0.0f;
};

} // namespace engine
