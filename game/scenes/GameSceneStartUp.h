#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Sits on the gameplay controller's object, before the controller, so it wakes first: by then
// the screen manager has made the pages, and the game page's views go to the controller before
// it sets them up. Until the scene has a main screen, it also starts play on the first frame as
// that screen's play button would, so a player lands in a level, and allows saving as the
// start-up progress check would once it ends.
class GameSceneStartUp : public engine::Component {
public:
    static constexpr const char* Tag = "[GameScene]";

private:
    void Awake() override;
    void Start() override;
};

} // namespace PTQ
