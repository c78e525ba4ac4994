/*
 * Runs one gift box from its set-up through the tap to the opening. SetupGift has to come before
 * both: it arms the tap again and ties the clip's event to isGiftAnimFinished. SelectGift then
 * passes the first tap to the page, and PlayRevealAnimation waits on the flag that
 * OnAnimFinishCallback raises.
 */
#include "game/rewards/MysteryGiftItemUI.h"
#include <utility>
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Debugger.h"
#include "game/ui/AnimationCallback.h"

namespace PTQ {

void MysteryGiftItemUI::Awake() {
    if (giftButton != nullptr) {
        giftButton->onClick.AddListener(Token(), [this] { SelectGift(); });
    }
}

void MysteryGiftItemUI::SetupGift(std::map<std::string, int, std::less<>> table, int index) {
    giftIndex = index;
    rewards = std::move(table);
    hasClicked = false;
    giftBoxAnimCallback = GetComponent<AnimationCallback>();
    if (giftBoxAnimCallback != nullptr) {
        giftBoxAnimCallback->onEventCallback = [this, life = Token()](std::string_view eventName) {
            // The relay holds this callback, so the token is checked before the box is touched.
            if (life.Alive()) {
                OnAnimFinishCallback(eventName);
            }
        };
    }
    isGiftAnimFinished = false;
}

void MysteryGiftItemUI::OnAnimFinishCallback(std::string_view eventName) {
    if (eventName == "GiftShowComplete") {
        isGiftAnimFinished = true;
    }
}

void MysteryGiftItemUI::SelectGift() {
    Debugger::Log("[MysterGift]SelectingGIFT:" + Debugger::ToText(hasClicked));
    if (hasClicked) {
        return;
    }
    // Set before the call, so a tap made from inside OnGiftClicked already returns above.
    hasClicked = true;
    if (OnGiftClicked) {
        OnGiftClicked(giftIndex);
    }
}

void MysteryGiftItemUI::Highlight() {
    // Settle the old shake first, or the new one would take a shaken position as its rest.
    shaking.Kill(true);
    shaking = engine::Tween::ShakePosition(gameObject(), kShakeSeconds, {kShakeStrength, kShakeStrength}, kShakeVibrato,
                                           kShakeRandomness, true);
}

void MysteryGiftItemUI::StopHighlight() {
    shaking.Kill(true);
}

void MysteryGiftItemUI::PlayIdleAnimation() {
    if (giftAnimator != nullptr) {
        giftAnimator->SetTrigger("Reset");
    }
}

engine::Routine MysteryGiftItemUI::PlayRevealAnimation() {
    // Cleared before the trigger, so an earlier opening cannot end this wait. Without an animator
    // no event would come, so the flag starts true.
    isGiftAnimFinished = giftAnimator == nullptr;
    if (giftAnimator != nullptr) {
        giftAnimator->SetTrigger("Open");
    }
    co_await engine::WaitUntil([this] { return isGiftAnimFinished; });
}

} // namespace PTQ
