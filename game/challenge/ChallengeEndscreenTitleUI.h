#pragma once
#include <string_view>
#include <vector>
#include "engine/anim/AnimationEventReceiver.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}

namespace PTQ {

// The title of the challenge end page: its clips show the attempt as won, complete (time ran out
// with words left) or lost, and the won and complete ones call for the confetti.
class ChallengeEndscreenTitleUI : public engine::AnimationEventReceiver {
public:
    // The clips' event that calls for the confetti.
    static constexpr std::string_view kPlayFXEvent = "PlayFX";

    // Triggers "Reset", "LOST", "COMPLETE", "WON".
    engine::Animator* anim = nullptr;
    std::vector<engine::GameObject*> wonObjects;
    std::vector<engine::GameObject*> lostObjects;
    // Shown by the "COMPLETE" clip.
    engine::GameObject* completeObject = nullptr;
    std::vector<engine::ParticleSystem*> confettiFX;

    void ShowTitle(bool hasFailed, int remainingWords);
    void ResetTitle();
    void PlayFX();

private:
    void OnAnimationEvent(std::string_view eventName) override;
    void SetTrigger(std::string_view trigger);
};

} // namespace PTQ
