#pragma once
#include <string_view>
#include <vector>
#include "engine/core/Routine.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Animator;
class CanvasGroup;
class ParticleSystem;
class Text;
}

namespace PTQ {

class ChapterUnlockItemUI;
class PackInfo;

// The hand-over at a chapter end: the finished chapter and the one it opens side by side, the
// new chapter's background with fireworks and a camera pan, then the level-complete page goes
// on. Its object's animator plays the transition clip as its default; the clip's events reach
// it through the object's AnimationCallback.
class ChapterUnlockTransitionUI : public UIControlBase {
public:
    ChapterUnlockItemUI* activeItem = nullptr;
    ChapterUnlockItemUI* unlockedItem = nullptr;
    engine::Text* txtUnlocked = nullptr;
    engine::CanvasGroup* btnNextCG = nullptr;
    std::vector<engine::ParticleSystem*> confettiFX;
    // Its duration sets how many firework sounds play.
    engine::ParticleSystem* fireworksFX = nullptr;

    // Ends when the clip reports it has finished; the chapters stay in the catalogue meanwhile.
    engine::Routine StartUnlocking(PackInfo& m_activePack, PackInfo& m_unlockedPack);
    // Usable exactly when fully shown.
    void FadeInButton(float alpha, bool instant);

private:
    void Awake() override;
    void OnAnimationEvent(std::string_view eventName);
    void ChapterUnlocked();
    void StartCameraPanUp();
    void AnimationFinished();
    engine::Routine PlayFireworkSounds(int count);

    engine::Animator* animator = nullptr;
    PackInfo* unlockedPack = nullptr;
    bool transitionCompleted = false;
};

} // namespace PTQ
