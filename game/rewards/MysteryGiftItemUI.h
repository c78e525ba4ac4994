#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include "engine/anim/Tween.h"
#include "engine/core/Routine.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace PTQ {

class AnimationCallback;

// One closed gift box of the mystery gift page: it shakes when the page asks, tells the page
// when it is tapped, and opens on its own clip. Its own fading group (CG) fades it out of the
// row when another box is picked.
class MysteryGiftItemUI : public UIControlBase {
public:
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 15.0f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    // Authored: triggers "Reset" (closed, idle) and "Open", which reports "GiftShowComplete"
    // through the relay on the box's own object.
    engine::Animator* giftAnimator = nullptr;
    engine::Button* giftButton = nullptr;

    int giftIndex = 0;
    // What the box holds ("coin" -> coins); kept as it was given.
    std::map<std::string, int, std::less<>> rewards;
    // Called with giftIndex at the box's first tap after its set-up.
    std::function<void(int)> OnGiftClicked;
    bool hasClicked = false;
    AnimationCallback* giftBoxAnimCallback = nullptr;
    bool isGiftAnimFinished = false;

    void SetupGift(std::map<std::string, int, std::less<>> table, int index);
    void SelectGift();
    void Highlight();
    // A shake still running settles at once where it started.
    void StopHighlight();
    void PlayIdleAnimation();
    // Opens the box; ends when its clip has reported the end of the opening.
    engine::Routine PlayRevealAnimation();
    void OnAnimFinishCallback(std::string_view eventName);

private:
    void Awake() override;

    engine::Tween shaking;
};

} // namespace PTQ
