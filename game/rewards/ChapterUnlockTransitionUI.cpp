/*
 * Runs the hand-over as a routine that waits while the animation clip directs the show.
 * StartUnlocking fills the page and starts the clip; the clip's events return through the
 * AnimationCallback hooked up in Awake to OnAnimationEvent, which unlocks, pans and finally sets
 * transitionCompleted, the flag the routine waits on. The pack stored by StartUnlocking is what
 * the unlock event reads, so the clip must not run before it.
 */
#include "game/rewards/ChapterUnlockTransitionUI.h"
#include <string>
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"
#include "game/core/PackInfo.h"
#include "game/rewards/ChapterUnlockItemUI.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/BackgroundService.h"
#include "game/ui/BannerService.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {

constexpr const char* kTag = "[ChapterUnlockTransitionUI]";
constexpr float kButtonFadeSeconds = 0.5f;
constexpr float kSecondsBetweenFireworks = 1.0f;

} // namespace

void ChapterUnlockTransitionUI::Awake() {
    animator = GetComponent<engine::Animator>();
    if (AnimationCallback* relay = GetComponent<AnimationCallback>()) {
        // The relay may call after this object is gone, so the token is checked before any member
        // is touched.
        relay->onEventCallback = [this, life = Token()](std::string_view eventName) {
            if (life.Alive()) {
                OnAnimationEvent(eventName);
            }
        };
    }
}

engine::Routine ChapterUnlockTransitionUI::StartUnlocking(PackInfo& m_activePack, PackInfo& m_unlockedPack) {
    GameEvents::DisableHudButtons({HudKeys::kCoins}, false);
    SoundHandler::PlaySound(SoundType::CHAPTER_TRANSITION);
    unlockedPack = &m_unlockedPack;
    // Cleared before the clip starts; a flag left from an earlier run would end the wait at once.
    transitionCompleted = false;
    BannerService::SetBannerVisibility(false);

    FadeInButton(0.0f, true);
    txtUnlocked->SetText(GetLocalizedString("txt_level_completed"));
    activeItem->SetupChapter(m_activePack);
    unlockedItem->SetupChapter(m_unlockedPack);
    if (animator == nullptr) {
        // Without its clip nothing would ever end the transition.
        Debugger::LogError(std::string(kTag) + " no clip to play; the transition ends at once");
        co_return;
    }
    animator->PlayDefault();
    co_await engine::WaitUntil([this] { return transitionCompleted; });
}

void ChapterUnlockTransitionUI::FadeInButton(float alpha, bool instant) {
    // A fade still running would keep writing its own alpha over the new one.
    engine::Tween::Kill(btnNextCG->gameObject());
    if (instant) {
        btnNextCG->SetAlpha(alpha);
    } else {
        engine::Tween::Alpha(btnNextCG->gameObject(), alpha, kButtonFadeSeconds);
    }
    // Decided from the target alpha at the call, not from the running tween, and only for exactly
    // 1.0f.
    btnNextCG->ChangeInteraction(alpha == 1.0f);
}

void ChapterUnlockTransitionUI::OnAnimationEvent(std::string_view eventName) {
    if (eventName == "ChapterUnlocked") {
        ChapterUnlocked();
    } else if (eventName == "StartCameraPanUp") {
        StartCameraPanUp();
    } else if (eventName == "AnimationFinished") {
        AnimationFinished();
    } else {
        Debugger::LogWarning(std::string(kTag) + " unknown clip event " + std::string(eventName));
    }
}

void ChapterUnlockTransitionUI::ChapterUnlocked() {
    txtUnlocked->SetText(GetLocalizedString("txt_unlocked"));
    if (unlockedPack == nullptr) {
        Debugger::LogError(std::string(kTag) + " the clip unlocked a chapter before the transition began");
        return;
    }
    BackgroundService::ChangeBG(unlockedPack->packName, unlockedPack->bgPrefab);
    BackgroundService::CameraPan(false);

    // Whole seconds of fireworks, one bang each.
    const int bangs = fireworksFX != nullptr ? static_cast<int>(fireworksFX->duration) : 0;
    // The cast drops fractions: 3.0 seconds give three bangs, 2.9 would give two, and under one
    // second there is no sound.
    if (bangs > 0) {
        StartRoutine(PlayFireworkSounds(bangs));
    }
}

engine::Routine ChapterUnlockTransitionUI::PlayFireworkSounds(int count) {
    for (int bang = 0; bang < count; ++bang) {
        // The wait comes before every bang but the first, so three sound at 0, 1 and 2 seconds
        // after the unlock.
        if (bang > 0) {
            co_await engine::WaitForSeconds(kSecondsBetweenFireworks);
        }
        SoundHandler::PlaySound(SoundType::FIREWORKS_USE);
    }
}

void ChapterUnlockTransitionUI::StartCameraPanUp() {
    for (engine::ParticleSystem* confetti : confettiFX) {
        confetti->Play();
    }
    BackgroundService::CameraPan(true);
}

void ChapterUnlockTransitionUI::AnimationFinished() {
    // Read by the WaitUntil in StartUnlocking, which then returns to its caller.
    transitionCompleted = true;
}

} // namespace PTQ
