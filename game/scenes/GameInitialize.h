#pragma once
#include "engine/core/Component.h"
#include "game/core/GameStates.h"

namespace PTQ {

// The "Game" scene's start-up glue: marks the start-up as running, asks for the progress check
// on its first frame and acts on the start-up states. When the scene ends it empties the hub.
class GameInitialize : public engine::Component {
private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnGameStateChanged(GameStates state);
};

} // namespace PTQ
