/*
 * Plays the welcome gift as one routine that its caller can await. Animate stores the old and new
 * balance and starts AnimateGift, which resets the parts, brings in the banner and the box, opens
 * the box, shows the coin and the amount, and hands over to FlyCoins before fading out. Two flags,
 * set by callbacks, tell the routine that the box is open and that the coins have landed. No coins
 * are credited here: the balances only steer what the counter shows.
 */
#include "game/rewards/TutorialWelcomeBonusGiftUI.h"
#include <fmt/format.h>
#include <string>
#include <vector>
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/CoinController.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/AuthoredPart.h"
#include "game/ui/HudKeys.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[TutorialWelcomeBonusGiftUI]";
constexpr int kCoinsPerFlyingCoin = 10;
constexpr float kFadeInSeconds = 0.1f;
constexpr float kPopSeconds = 0.5f;
constexpr float kBannerSeconds = 1.0f;
constexpr float kTextFadeSeconds = 0.5f;
constexpr float kFadeOutSeconds = 1.0f;

void SetScale(engine::GameObject* object, float scale) {
    if (object != nullptr) {
        object->transform().SetLocalScale({scale, scale});
    }
}

// Passes null through, so callers can test the object once instead of testing the rect first.
engine::GameObject* ObjectOf(engine::RectTransform* rect) {
    return rect != nullptr ? &rect->gameObject() : nullptr;
}

} // namespace

void TutorialWelcomeBonusGiftUI::Awake() {
    // Puts the parts in their hidden pose from the start; AnimateGift does it again for each run.
    ResetGift();
    if (giftBoxAnimCallback != nullptr) {
        // The token guards the captured pointer, since the relay may call after this component is
        // gone.
        giftBoxAnimCallback->onEventCallback = [this, life = Token()](std::string_view eventName) {
            if (life.Alive()) {
                OnGiftAnimCallback(eventName);
            }
        };
    }
}

void TutorialWelcomeBonusGiftUI::OnGiftAnimCallback(std::string_view eventName) {
    if (eventName == "GiftShowComplete") {
        isGiftAnimFinished = true;
    }
}

void TutorialWelcomeBonusGiftUI::ResetGift() {
    if (giftBoxAnim != nullptr) {
        // The clip behind this trigger restores the box and lid inside the gift box; the outer
        // object's scale is set separately below.
        giftBoxAnim->SetTrigger("Reset");
    }
    if (screenCG != nullptr) {
        screenCG->SetAlpha(0.0f);
    }
    SetScale(ObjectOf(coinIconRect), 0.0f);
    SetScale(giftBoxObject, 0.0f);
    if (coinTextCG != nullptr) {
        coinTextCG->SetAlpha(0.0f);
    }
    AuthoredPart::SetActive(particleEffect, false);
    if (topBanner != nullptr) {
        topBanner->SetLocalPosition({0.0f, kBannerStartY});
    }
}

engine::RoutineHandle TutorialWelcomeBonusGiftUI::Animate(int bonus, int balanceBefore, int balanceAfter) {
    // Kept in members because FlyCoins reads them later; the bonus itself travels as an argument
    // and sets only the shown amount and the number of coins.
    rewardCoinsFrom = balanceBefore;
    rewardCoinsTo = balanceAfter;
    return StartRoutine(AnimateGift(bonus));
}

engine::Routine TutorialWelcomeBonusGiftUI::AnimateGift(int bonus) {
    ResetGift();
    if (screenCG != nullptr) {
        engine::Tween::Alpha(screenCG->gameObject(), 1.0f, kFadeInSeconds);
    }
    if (giftBoxObject != nullptr) {
        engine::Tween::Scale(*giftBoxObject, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
    }
    if (topBanner != nullptr) {
        // Read after the reset, so only the height changes, from kBannerStartY to bannerEndPos,
        // and the x stays as it was.
        const engine::Vec2 at = topBanner->LocalPosition();
        engine::Tween::LocalPosition(topBanner->gameObject(), {at.x, bannerEndPos}, kBannerSeconds)
            .SetEase(engine::Ease::OutBack);
    }
    // Fade, pop and banner run side by side, so waiting for the banner, the longest at 1 s, covers
    // the 0.1 s and 0.5 s ones too.
    co_await engine::WaitForSeconds(kBannerSeconds);

    // Cleared before the trigger so that the event of this run is the one waited for; with no
    // animator the wait passes at once.
    isGiftAnimFinished = giftBoxAnim == nullptr;
    if (giftBoxAnim != nullptr) {
        giftBoxAnim->SetTrigger("Open");
    }
    co_await engine::WaitUntil([this] { return isGiftAnimFinished; });

    AuthoredPart::SetActive(particleEffect, true);
    if (confettiParticle != nullptr) {
        confettiParticle->Play();
    }
    SoundHandler::PlaySound(SoundType::REWARDS);
    if (engine::GameObject* icon = ObjectOf(coinIconRect)) {
        engine::Tween::Scale(*icon, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
    }
    co_await engine::WaitForSeconds(kPopSeconds);

    if (coinTextCG != nullptr) {
        if (engine::Text* text = coinTextCG->GetComponentInChildren<engine::Text>()) {
            text->SetText(std::to_string(bonus));
        }
        engine::Tween::Alpha(coinTextCG->gameObject(), 1.0f, kTextFadeSeconds);
    }
    co_await engine::WaitForSeconds(kTextFadeSeconds);

    co_await FlyCoins(bonus);

    if (screenCG != nullptr) {
        // The callback holds the group and the group's own token, not this component, so it still
        // works out whether the group exists if the fade ends late.
        engine::CanvasGroup* group = screenCG;
        engine::Tween::Alpha(group->gameObject(), 0.0f, kFadeOutSeconds).OnComplete([group, life = group->Token()] {
            if (life.Alive()) {
                group->ChangeInteraction(false);
            }
        });
    }
    AuthoredPart::SetActive(particleEffect, false);
    // Lets the fade finish before the caller's await returns, so the page's next parts don't
    // appear under the gift.
    co_await engine::WaitForSeconds(kFadeOutSeconds);
}

// One coin flies for every ten of the bonus (the coin controller flies five at most); with none
// to fly the counter takes the new balance at once.
engine::Routine TutorialWelcomeBonusGiftUI::FlyCoins(int bonus) {
    GameEvents::DisableHudButtons({HudKeys::kCoins}, true);
    GameEvents::ChangeHudButtonsInteractions({HudKeys::kCoins}, false);
    CoinController* coins = CoinController::Instance();
    if (coins == nullptr) {
        Debugger::Log(fmt::format("{} no coin counter to fly the bonus to", kTag));
        co_return;
    }
    // Whole tens only: 57 gives 5 sources and 9 gives none. A bonus of zero or less also gives
    // none, which keeps a negative number out of the size_t cast below.
    const int sources = bonus > 0 ? bonus / kCoinsPerFlyingCoin : 0;
    if (sources == 0 || coinRect == nullptr) {
        coins->SetCoinsText(rewardCoinsTo);
        co_return;
    }
    Debugger::Log(fmt::format("{} coin flight from {} sources, {} to {}", kTag, sources, rewardCoinsFrom, rewardCoinsTo));
    // Cleared before the flight starts, so a landing reported at once isn't lost.
    coinsLanded = false;
    const engine::LifetimeToken coinsLife = coins->Token();
    // The list repeats one rect for each source, so a bonus of 50 passes the same start point five
    // times.
    coins->AnimateCoins(rewardCoinsFrom, rewardCoinsTo,
                        std::vector<engine::RectTransform*>(static_cast<std::size_t>(sources), coinRect),
                        [this, life = Token()] {
                            if (life.Alive()) {
                                coinsLanded = true;
                            }
                        });
    // Also ends when the coin controller is destroyed in mid-flight, as its callback might then
    // never come. The token is a local of this routine, so the reference stays valid while it is
    // suspended.
    co_await engine::WaitUntil([this, &coinsLife] { return coinsLanded || !coinsLife.Alive(); });
}

} // namespace PTQ
