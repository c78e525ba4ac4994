#pragma once

namespace engine {
class Scene;
}

namespace PTQ {

// Composes the "Game" scene.
class GameScene {
public:
    static void Build(engine::Scene& scene);
};

} // namespace PTQ
