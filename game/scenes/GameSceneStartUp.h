#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Sits on the gameplay controller's object, before the controller, so it wakes first: by then
// the screen manager has made the pages, and the game page's views go to the controller before
// it sets them up.
class GameSceneStartUp : public engine::Component {
public:
    static constexpr const char* Tag = "[GameScene]";

private:
    void Awake() override;
};

} // namespace PTQ
