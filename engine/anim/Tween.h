#pragma once
#include <functional>
#include <memory>
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"

namespace engine {

class GameObject;
class Graphic;
class Image;
class TweenCore;

// A handle on one running tween. The factories start it at once (it moves from the next
// "tweens and clip animations" step) and the setters shape it in the same statement:
//   Tween::Alpha(gameObject(), 0.4f, 0.5f).SetLoops(-1, LoopType::Yoyo);
// Default ease OutQuad, one pass, scaled time. Start values are read when the delay has passed.
// A tween made on a scene object is killed with it, silently: no complete or kill callback runs.
// Copies share the tween; an empty handle ignores every call.
class Tween {
public:
    Tween() = default;

    // Plain values through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
    static Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
        engine::Color endValue, float duration);
    // From one number to another, handing each step to onValue.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // The object's RectTransform. Position is the pivot in world units.
    static Tween Position(GameObject& target, Vec2 endValue, float duration);
    static Tween LocalPosition(GameObject& target, Vec2 endValue, float duration);
    static Tween AnchoredPosition(GameObject& target, Vec2 endValue, float duration);
    static Tween AnchoredPositionX(GameObject& target, float endValue, float duration);
    static Tween AnchoredPositionY(GameObject& target, float endValue, float duration);
    static Tween Scale(GameObject& target, Vec2 endValue, float duration);
    static Tween Scale(GameObject& target, float endValue, float duration);
    // Degrees about z, counter-clockwise; RotationY turns about the vertical axis (card flips).
    static Tween Rotation(GameObject& target, float endDegrees, float duration);
    static Tween RotationY(GameObject& target, float endDegrees, float duration);
    static Tween Size(GameObject& target, Vec2 endSizeDelta, float duration);

    // UI, each killed with the graphic's object. Alpha of an object fades its CanvasGroup, added
    // when it has none; alpha of a graphic fades its colour's alpha.
    static Tween Color(Graphic& target, engine::Color endValue, float duration);
    static Tween Alpha(GameObject& target, float endValue, float duration);
    static Tween Alpha(Graphic& target, float endValue, float duration);
    static Tween Fill(Image& target, float endAmount, float duration);

    // Shakes about the start value and settles back on it: vibrato swings per second, each
    // turned from the last by half a turn give or take randomness degrees, fading out if asked.
    static Tween ShakePosition(GameObject& target, float duration, Vec2 strength, int vibrato = 10,
        float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(GameObject& target, float duration, float strength, int vibrato = 10,
        float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(GameObject& target, float duration, Vec2 strength, int vibrato = 10,
        float randomness = 90.0f, bool fadeOut = true);
    // Pushes towards start + punch and springs back with vibrato half-swings, dying away; the
    // swings past the start are elasticity (0..1) times as far.
    static Tween PunchPosition(GameObject& target, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchScale(GameObject& target, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchRotation(GameObject& target, float punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // Kills every tween made on target (or given it by SetTarget); with complete they first
    // jump to their end and run their complete callbacks. Returns how many were killed.
    static int Kill(const GameObject& target, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const GameObject& target);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // A timing curve over 0..1 in place of the ease; it may leave 0..1 to overshoot.
    Tween& SetEase(AnimationCurve curve);
    // loops passes in all, -1 without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real time, on while the game's timeScale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Leaves the runner: only Advance moves it, so its owner decides the stage of the frame it
    // moves in (a component stepping it in its own Update, say), and Kill(target) does not reach
    // it. Callbacks and links work as ever.
    Tween& SetManualUpdate();
    // Killed by Tween::Kill(target) and silently when target is destroyed.
    Tween& SetTarget(GameObject& target);
    // Dies silently when owner's life ends, e.g. the component whose callbacks it runs.
    Tween& SetLink(LifetimeToken owner);
    // OnStart runs when the delay has passed; OnUpdate after each step; OnComplete when the last
    // pass ends; OnKill when it leaves the runner, by completing or by Kill.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Kill(bool complete = false);
    // Moves a manually updated tween on; the runner moves every other one.
    void Advance(float seconds);
    // Running or waiting out its delay: not yet completed, killed or gone with its target.
    bool IsActive() const;
    bool IsComplete() const;
    // One pass, without the delay.
    float Duration() const;
    // Seconds since it was made, its delay included.
    float Elapsed() const;
    explicit operator bool() const { return core != nullptr; }

protected:
    friend class Sequence;
    explicit Tween(std::shared_ptr<TweenCore> core) : core(std::move(core)) {}
    std::shared_ptr<TweenCore> core;
};

} // namespace engine
