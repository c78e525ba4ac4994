#pragma once

namespace engine {
class Scene;
}

namespace PTQ {

// Composes the "Splash" scene.
class SplashScene {
public:
    static void Build(engine::Scene& scene);
};

} // namespace PTQ
