/*
 * Turns the result of an attempt into an animator trigger and a set of objects switched on or off.
 * The clip then calls back through OnAnimationEvent, which starts the confetti at the moment the
 * animation chooses.
 */
#include "game/challenge/ChallengeEndscreenTitleUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ParticleSystem.h"

namespace PTQ {

namespace {

void SetAllActive(const std::vector<engine::GameObject*>& objects, bool active) {
    for (engine::GameObject* object : objects) {
        if (object != nullptr) {
            object->SetActive(active);
        }
    }
}

} // namespace

void ChallengeEndscreenTitleUI::ShowTitle(bool hasFailed, int remainingWords) {
    // Failure is tested first, so the word count matters only without it: 3 words left gives
    // COMPLETE, 0 gives WON.
    if (hasFailed) {
        SetTrigger("LOST");
        SetAllActive(lostObjects, false);
    } else if (remainingWords > 0) {
        SetTrigger("COMPLETE");
        SetAllActive(lostObjects, false);
    } else {
        SetTrigger("WON");
        SetAllActive(wonObjects, true);
    }
}

void ChallengeEndscreenTitleUI::ResetTitle() {
    SetTrigger("Reset");
}

void ChallengeEndscreenTitleUI::PlayFX() {
    for (engine::ParticleSystem* effect : confettiFX) {
        if (effect != nullptr) {
            effect->Play();
        }
    }
}

void ChallengeEndscreenTitleUI::OnAnimationEvent(std::string_view eventName) {
    // Other events of the clips are ignored.
    if (eventName == kPlayFXEvent) {
        PlayFX();
    }
}

void ChallengeEndscreenTitleUI::SetTrigger(std::string_view trigger) {
    if (anim != nullptr) {
        anim->SetTrigger(trigger);
    }
}

} // namespace PTQ
