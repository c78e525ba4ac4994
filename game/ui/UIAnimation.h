#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
}

namespace PTQ {

// The game's own tween: one component per animated property of an object, made by the static
// factories (which hand back the object's live component of that property, or add one) or
// placed on authored objects. Each pass is an engine tween that the component moves in its own
// Update, so a pass begun during a frame moves from the next one. A factory only sets up the play:
//   UIAnimation::ScaleX(RectT(), 1.2f, 0.25f).Play();
class UIAnimation : public engine::Component {
public:
    enum class Type { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Width, Height, Color, Alpha };

    // Groups animations of one object for PlayAllById and StopAllById.
    std::string id;
    Type type = Type::PositionX;
    // Passes in all, -1 without end. Restart plays every pass from the start value (read from
    // the object again when useCurrentFrom is set); Yoyo swaps the start and end values between
    // passes and plays on from the stored values.
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    // The timing of every pass; a curve with keys is used in its place and may overshoot.
    engine::Ease style = engine::Ease::Linear;
    engine::AnimationCurve animationCurve;
    float duration = 0.0f;
    // Waited (scaled time) before every pass.
    float startDelay = 0.0f;
    // Puts the start value on the object as soon as a pass is set going, before any delay.
    bool startOnFirstFrame = false;
    // Reads the start value from the object when played.
    bool useCurrentFrom = false;
    bool playOnStart = false;
    float fromValue = 0.0f;
    float toValue = 0.0f;
    engine::Color fromColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();
    // Removes the component when the last pass ends.
    bool destroyOnFinish = false;
    // Called with the object when the last pass ends; not on Stop.
    std::function<void(engine::GameObject&)> OnAnimationFinished;

    static UIAnimation& PositionX(engine::RectTransform& target, float to, float seconds);
    static UIAnimation& PositionX(engine::RectTransform& target, float from, float to, float seconds);
    static UIAnimation& PositionY(engine::RectTransform& target, float to, float seconds);
    static UIAnimation& PositionY(engine::RectTransform& target, float from, float to, float seconds);
    static UIAnimation& ScaleX(engine::RectTransform& target, float to, float seconds);
    static UIAnimation& ScaleX(engine::RectTransform& target, float from, float to, float seconds);
    static UIAnimation& ScaleY(engine::RectTransform& target, float to, float seconds);
    static UIAnimation& ScaleY(engine::RectTransform& target, float from, float to, float seconds);
    static UIAnimation& RotationZ(engine::RectTransform& target, float to, float seconds);
    static UIAnimation& RotationZ(engine::RectTransform& target, float from, float to, float seconds);
    static UIAnimation& Width(engine::RectTransform& target, float to, float seconds);
    static UIAnimation& Width(engine::RectTransform& target, float from, float to, float seconds);
    static UIAnimation& Height(engine::RectTransform& target, float to, float seconds);
    static UIAnimation& Height(engine::RectTransform& target, float from, float to, float seconds);
    static UIAnimation& Color(engine::Graphic& target, engine::Color to, float seconds);
    static UIAnimation& Color(engine::Graphic& target, engine::Color from, engine::Color to, float seconds);
    static UIAnimation& Alpha(engine::GameObject& target, float to, float seconds);
    static UIAnimation& Alpha(engine::GameObject& target, float from, float to, float seconds);

    // The object's live animation of this property, or a new one with made-up defaults.
    static UIAnimation& GetUIAnimation(engine::GameObject& target, Type type);
    // The first live animation of this property on the object, or nullptr.
    static UIAnimation* GetAnimation(const engine::GameObject& target, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(const engine::GameObject& target, std::string_view id);
    static void PlayAllById(const engine::GameObject& target, std::string_view id);
    static void StopAllById(const engine::GameObject& target, std::string_view id);
    // Removes every UIAnimation of the object.
    static void DestroyAllAnimations(engine::GameObject& target);

    // Starts (or restarts) the play, after the start delay.
    void Play();
    // The property stays where it is; no callback runs.
    void Stop();
    // A pass is moving: set going and past its start delay.
    bool IsPlaying() const { return isPlaying; }
    // A removal was asked for; the factories never hand this one out again.
    bool IsBeingRemoved() const { return isDestroyed || IsDestroyed(); }

    static std::string_view NameOf(Type type);

private:
    void Start() override;
    void Update() override;

    static UIAnimation& Prepare(engine::GameObject& target, Type type, float to, float seconds);
    static UIAnimation& Prepare(engine::GameObject& target, Type type, float from, float to, float seconds);
    // Finds the driven component; false (logged) when the object lacks it.
    bool Init();
    void StartPass();
    engine::Routine BeginAfterDelay();
    void Begin();
    void EndPass();
    float ReadValue() const;
    void WriteValue(float value);
    engine::Color ReadColor() const;
    void WriteColor(engine::Color value);
    void Apply(float eased);
    void RemoveSelf();

    engine::Tween pass;
    engine::RoutineHandle delayRoutine;
    bool isPlaying = false;
    int passesLeft = 0;
    std::int64_t startedFrame = -1;
    bool isDestroyed = false;
    bool canvasGroupAdded = false;
    engine::Graphic* graphic = nullptr;
    engine::LifetimeToken graphicToken;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::LifetimeToken canvasGroupToken;
};

} // namespace PTQ
