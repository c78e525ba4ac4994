#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimationCurve.h"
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
// placed on authored objects, and advanced in its Update. A factory only sets up the play:
//   UIAnimation::ScaleX(RectT(), 1.2f, 0.25f).Play();
class UIAnimation : public engine::Component {
public:
    enum class Type { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Width, Height, Color, Alpha };
    enum class LoopType { None, Repeat, Reverse };
    enum class Style { Linear, EaseIn, EaseOut, Custom };

    // Groups animations of one object for PlayAllById and StopAllById.
    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0.0f;
    // Waited (scaled time) before every pass.
    float startDelay = 0.0f;
    // Puts the start value on the object as soon as Play is called, before any delay.
    bool startOnFirstFrame = false;
    // Reads the start value from the object when played.
    bool useCurrentFrom = false;
    bool playOnStart = false;
    engine::AnimationCurve animationCurve;
    float fromValue = 0.0f;
    float toValue = 0.0f;
    engine::Color fromColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();
    // Removes the component when a play without loops ends.
    bool destroyOnFinish = false;
    // Called with the object when a play without loops ends; not on Stop.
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
    void Begin();
    engine::Routine BeginAfterDelay();
    float Mapped(float t) const;
    float ReadValue() const;
    void WriteValue(float value);
    engine::Color ReadColor() const;
    void WriteColor(engine::Color value);
    void Apply(float mapped);
    void Finish();
    void RemoveSelf();

    bool isPlaying = false;
    float elapsedTime = 0.0f;
    bool isDestroyed = false;
    bool canvasGroupAdded = false;
    // A pass begun during a frame advances from the next frame on.
    long long startedFrame = -1;
    engine::Graphic* graphic = nullptr;
    engine::LifetimeToken graphicToken;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::LifetimeToken canvasGroupToken;
    engine::RoutineHandle delayRoutine;
};

} // namespace PTQ
