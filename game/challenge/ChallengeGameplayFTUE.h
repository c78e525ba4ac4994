#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace PTQ {

// The explanation laid over the board the first time a challenge is played. The clock waits
// under it; the first touch anywhere closes it for good and starts the clock.
class ChallengeGameplayFTUE : public engine::Component {
public:
    // Authored parts.
    engine::Text* txtFTUE = nullptr;
    engine::GameObject* gridOverlay = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* nextButton = nullptr;

    void ShowGridBG();

private:
    void Awake() override;
    void OnDestroy() override;
    void OnAnyInput(bool fingerDown);
    void CloseFTUE();

    int ftueCounter = 0;
};

} // namespace PTQ
