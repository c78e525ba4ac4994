/*
 * Moves one property of an object from a start to an end value, pass after pass, and keeps a
 * single live component per property so that a new play takes over an older one. A factory fills
 * in the fields and Play counts the passes. StartPass then finds the driven component, settles the
 * start value and goes to Begin, directly or through the delay routine. Update pushes the tween
 * on, the tween calls Apply with its eased progress, and its completion lands in EndPass, which
 * either goes back to StartPass or closes the play.
 */
#include "game/ui/UIAnimation.h"
#include <array>
#include <utility>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace PTQ {

// The type's number is the index, so the names must stay in the order of the Type enum, and a new
// type needs its name at the same place.
std::string_view UIAnimation::NameOf(Type type) {
    static constexpr std::array<std::string_view, 9> kNames{
        "PositionX", "PositionY", "ScaleX", "ScaleY", "RotationZ", "Width", "Height", "Color", "Alpha"};
    return kNames[static_cast<std::size_t>(type)];
}

// Reusing the live component is what keeps two plays of one property from writing against each
// other.
UIAnimation& UIAnimation::GetUIAnimation(engine::GameObject& target, Type type) {
    if (UIAnimation* live = GetAnimation(target, type)) {
        return *live;
    }
    UIAnimation& added = target.AddComponent<UIAnimation>();
    // A fresh component starts as PositionX, so until its type is set GetAnimation would take it
    // for one of those.
    added.type = type;
    return added;
}

UIAnimation* UIAnimation::GetAnimation(const engine::GameObject& target, Type type) {
    for (UIAnimation* animation : target.GetComponents<UIAnimation>()) {
        // A component marked by RemoveSelf can still be listed on the object, so it is passed over
        // here; otherwise a new play could be set up on one that is about to go.
        if (animation->type == type && !animation->IsBeingRemoved()) {
            return animation;
        }
    }
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(const engine::GameObject& target, std::string_view id) {
    std::vector<UIAnimation*> found;
    for (UIAnimation* animation : target.GetComponents<UIAnimation>()) {
        if (animation->id == id && !animation->IsBeingRemoved()) {
            found.push_back(animation);
        }
    }
    return found;
}

void UIAnimation::PlayAllById(const engine::GameObject& target, std::string_view id) {
    for (UIAnimation* animation : GetAnimationsById(target, id)) {
        animation->Play();
    }
}

void UIAnimation::StopAllById(const engine::GameObject& target, std::string_view id) {
    for (UIAnimation* animation : GetAnimationsById(target, id)) {
        animation->Stop();
    }
}

// Components already marked for removal are listed too, and RemoveSelf returns at once for them.
void UIAnimation::DestroyAllAnimations(engine::GameObject& target) {
    for (UIAnimation* animation : target.GetComponents<UIAnimation>()) {
        animation->RemoveSelf();
    }
}

// Only these fields are set; loops, style, delay, id and callback keep what an earlier use of the
// same component gave them. On a running pass the new end value counts from the next Apply, while
// the new duration waits for the next Begin.
UIAnimation& UIAnimation::Prepare(engine::GameObject& target, Type type, float to, float seconds) {
    UIAnimation& animation = GetUIAnimation(target, type);
    animation.useCurrentFrom = true;
    animation.toValue = to;
    animation.duration = seconds;
    animation.destroyOnFinish = false;
    return animation;
}

// The shorter overload turns useCurrentFrom on, so it has to run before the lines that turn it off
// and store the start value.
UIAnimation& UIAnimation::Prepare(engine::GameObject& target, Type type, float from, float to, float seconds) {
    UIAnimation& animation = Prepare(target, type, to, seconds);
    animation.useCurrentFrom = false;
    animation.fromValue = from;
    return animation;
}

UIAnimation& UIAnimation::PositionX(engine::RectTransform& target, float to, float seconds) {
    return Prepare(target.gameObject(), Type::PositionX, to, seconds);
}
UIAnimation& UIAnimation::PositionX(engine::RectTransform& target, float from, float to, float seconds) {
    return Prepare(target.gameObject(), Type::PositionX, from, to, seconds);
}
UIAnimation& UIAnimation::PositionY(engine::RectTransform& target, float to, float seconds) {
    return Prepare(target.gameObject(), Type::PositionY, to, seconds);
}
UIAnimation& UIAnimation::PositionY(engine::RectTransform& target, float from, float to, float seconds) {
    return Prepare(target.gameObject(), Type::PositionY, from, to, seconds);
}
UIAnimation& UIAnimation::ScaleX(engine::RectTransform& target, float to, float seconds) {
    return Prepare(target.gameObject(), Type::ScaleX, to, seconds);
}
UIAnimation& UIAnimation::ScaleX(engine::RectTransform& target, float from, float to, float seconds) {
    return Prepare(target.gameObject(), Type::ScaleX, from, to, seconds);
}
UIAnimation& UIAnimation::ScaleY(engine::RectTransform& target, float to, float seconds) {
    return Prepare(target.gameObject(), Type::ScaleY, to, seconds);
}
UIAnimation& UIAnimation::ScaleY(engine::RectTransform& target, float from, float to, float seconds) {
    return Prepare(target.gameObject(), Type::ScaleY, from, to, seconds);
}
UIAnimation& UIAnimation::RotationZ(engine::RectTransform& target, float to, float seconds) {
    return Prepare(target.gameObject(), Type::RotationZ, to, seconds);
}
UIAnimation& UIAnimation::RotationZ(engine::RectTransform& target, float from, float to, float seconds) {
    return Prepare(target.gameObject(), Type::RotationZ, from, to, seconds);
}
UIAnimation& UIAnimation::Width(engine::RectTransform& target, float to, float seconds) {
    return Prepare(target.gameObject(), Type::Width, to, seconds);
}
UIAnimation& UIAnimation::Width(engine::RectTransform& target, float from, float to, float seconds) {
    return Prepare(target.gameObject(), Type::Width, from, to, seconds);
}
UIAnimation& UIAnimation::Height(engine::RectTransform& target, float to, float seconds) {
    return Prepare(target.gameObject(), Type::Height, to, seconds);
}
UIAnimation& UIAnimation::Height(engine::RectTransform& target, float from, float to, float seconds) {
    return Prepare(target.gameObject(), Type::Height, from, to, seconds);
}
UIAnimation& UIAnimation::Alpha(engine::GameObject& target, float to, float seconds) {
    return Prepare(target, Type::Alpha, to, seconds);
}
UIAnimation& UIAnimation::Alpha(engine::GameObject& target, float from, float to, float seconds) {
    return Prepare(target, Type::Alpha, from, to, seconds);
}

// Repeats the steps of Prepare because the end value is a colour, which Prepare's float cannot
// carry.
UIAnimation& UIAnimation::Color(engine::Graphic& target, engine::Color to, float seconds) {
    UIAnimation& animation = GetUIAnimation(target.gameObject(), Type::Color);
    animation.useCurrentFrom = true;
    animation.toColor = to;
    animation.duration = seconds;
    animation.destroyOnFinish = false;
    return animation;
}

UIAnimation& UIAnimation::Color(engine::Graphic& target, engine::Color from, engine::Color to, float seconds) {
    UIAnimation& animation = Color(target, to, seconds);
    animation.useCurrentFrom = false;
    animation.fromColor = from;
    return animation;
}

void UIAnimation::Start() {
    if (playOnStart) {
        Play();
    }
}

void UIAnimation::Play() {
    // The count is refilled here and not in StartPass, since EndPass also goes through StartPass
    // for each further pass and the loops would never run out.
    passesLeft = loops;
    StartPass();
}

// A play is either waiting in the delay routine or moving in the tween, so both are ended. The
// pass count and the values stay as they are.
void UIAnimation::Stop() {
    StopRoutine(delayRoutine);
    pass.Kill();
    isPlaying = false;
}

// Keeps the found component between passes and looks again only when it is gone. The token is
// asked before the pointer is followed, as the pointer may outlive its component. A missing
// Graphic refuses the play, while a missing CanvasGroup is simply added; the other types need only
// the object's transform.
bool UIAnimation::Init() {
    engine::GameObject& object = gameObject();
    if (type == Type::Color) {
        if (!graphicToken.Alive() || graphic == nullptr || graphic->IsDestroyed()) {
            graphic = object.GetComponent<engine::Graphic>();
            graphicToken = graphic != nullptr ? graphic->Token() : engine::LifetimeToken();
        }
        if (graphic == nullptr) {
            engine::Log::Error("[UIAnimation] Cannot play " + std::string(NameOf(type)) + " animation on " +
                               object.Name() + ": it has no Graphic");
            return false;
        }
    }
    if (type == Type::Alpha && (!canvasGroupToken.Alive() || canvasGroup == nullptr || canvasGroup->IsDestroyed())) {
        canvasGroup = object.GetComponent<engine::CanvasGroup>();
        if (canvasGroup == nullptr) {
            canvasGroup = &object.AddComponent<engine::CanvasGroup>();
            // Remembered so that RemoveSelf takes away the group it brought along, and not one
            // that was on the object before.
            canvasGroupAdded = true;
        }
        canvasGroupToken = canvasGroup->Token();
    }
    return true;
}

// Init comes first because reading and writing a colour or alpha go through the component it
// finds.
void UIAnimation::StartPass() {
    if (!Init()) {
        return;
    }
    // The start value must be settled before Apply(0) below, which writes it to the object.
    if (useCurrentFrom) {
        if (type == Type::Color) {
            fromColor = ReadColor();
        } else {
            fromValue = ReadValue();
        }
    }
    if (startOnFirstFrame) {
        Apply(0.0f);
    }
    // Ends the wait or tween of an earlier play. Without this, a Play during the start delay would
    // leave the older routine to begin a pass of its own.
    Stop();
    if (startDelay > 0.0f) {
        delayRoutine = StartRoutine(BeginAfterDelay());
    } else {
        Begin();
    }
}

engine::Routine UIAnimation::BeginAfterDelay() {
    co_await engine::WaitForSeconds(startDelay);
    Begin();
}

void UIAnimation::Begin() {
    // The tween hands over eased progress only: the values are read as it goes, so a factory
    // call on a running play steers it. Linked to this component, it never calls back a gone one.
    pass = engine::Tween::Value(0.0f, 1.0f, duration, [this](float eased) { Apply(eased); })
               .SetManualUpdate()
               .SetLink(Token())
               .OnComplete([this] { EndPass(); });
    if (animationCurve.Empty()) {
        pass.SetEase(style);
    } else {
        pass.SetEase(animationCurve);
    }
    isPlaying = true;
    // The current frame's deltaTime covers time before the pass existed, so Update leaves this
    // frame out.
    startedFrame = engine::Time::frameCount;
}

// The tween is set to manual update, so this Advance is what moves it. When it completes the pass,
// EndPass may begin the next one right here, and the new frame mark holds that one until the
// following frame.
void UIAnimation::Update() {
    if (isPlaying && startedFrame != engine::Time::frameCount) {
        pass.Advance(engine::Time::deltaTime);
    }
}

void UIAnimation::EndPass() {
    isPlaying = false;
    // A negative loops leaves the counter alone and goes on until Stop or removal. With loops = 3
    // the counter falls to 2 and 1, each starting another pass, then to 0, which ends the play
    // after three passes.
    if (loops < 0 || --passesLeft > 0) {
        if (loopType == engine::LoopType::Yoyo) {
            // StartPass would otherwise read the start value from the object again and overwrite
            // the swapped one. A play from 0 to 1 goes on from 1 to 0, and the fields keep the
            // swapped values after the play.
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
        }
        StartPass();
        return;
    }
    engine::GameObject& object = gameObject();
    if (destroyOnFinish) {
        RemoveSelf();
    }
    if (OnAnimationFinished) {
        // The callback may start another play on this component, so it runs from a copy.
        const auto finished = OnAnimationFinished;
        finished(object);
    }
}

// With a start of 10 and an end of 30, progress 0.25 writes 15 and an overshooting 1.1 writes 32.
// Start and end are read on every call, so changing them in mid-pass shows at the next step.
void UIAnimation::Apply(float eased) {
    if (type == Type::Color) {
        WriteColor(engine::Color::Lerp(fromColor, toColor, eased));
        return;
    }
    // Not clamped: a curve may overshoot.
    WriteValue(fromValue + (toValue - fromValue) * eased);
}

void UIAnimation::RemoveSelf() {
    if (isDestroyed) {
        return;
    }
    // Set before anything else, so a second call does nothing and the lookups skip this component
    // from now on.
    isDestroyed = true;
    Stop();
    if (canvasGroupAdded && canvasGroupToken.Alive() && canvasGroup != nullptr) {
        Destroy(*canvasGroup);
    }
    Destroy(*this);
}

// Color has no single number and goes through ReadColor instead; its case falls out to the 0 at
// the end.
float UIAnimation::ReadValue() const {
    const engine::RectTransform& rect = transform();
    switch (type) {
    case Type::PositionX: return rect.AnchoredPosition().x;
    case Type::PositionY: return rect.AnchoredPosition().y;
    case Type::ScaleX: return rect.LocalScale().x;
    case Type::ScaleY: return rect.LocalScale().y;
    case Type::RotationZ: return rect.Rotation();
    case Type::Width: return rect.SizeDelta().x;
    case Type::Height: return rect.SizeDelta().y;
    // Without a group the object counts as fully opaque.
    case Type::Alpha: return canvasGroupToken.Alive() && canvasGroup != nullptr ? canvasGroup->Alpha() : 1.0f;
    case Type::Color: break;
    }
    return 0.0f;
}

// Each type writes one axis and puts the other back as it reads now, so ScaleX and ScaleY, or
// Width and Height, can run on one object at the same time.
void UIAnimation::WriteValue(float value) {
    engine::RectTransform& rect = transform();
    switch (type) {
    case Type::PositionX: rect.SetAnchoredPosition({value, rect.AnchoredPosition().y}); break;
    case Type::PositionY: rect.SetAnchoredPosition({rect.AnchoredPosition().x, value}); break;
    case Type::ScaleX: rect.SetLocalScale({value, rect.LocalScale().y}); break;
    case Type::ScaleY: rect.SetLocalScale({rect.LocalScale().x, value}); break;
    case Type::RotationZ: rect.SetRotation(value); break;
    case Type::Width: rect.SetSizeDelta({value, rect.SizeDelta().y}); break;
    case Type::Height: rect.SetSizeDelta({rect.SizeDelta().x, value}); break;
    case Type::Alpha:
        if (canvasGroupToken.Alive() && canvasGroup != nullptr) {
            canvasGroup->SetAlpha(value);
        }
        break;
    case Type::Color: break;
    }
}

engine::Color UIAnimation::ReadColor() const {
    return graphicToken.Alive() && graphic != nullptr ? graphic->GetColor() : engine::Color::White();
}

// When the Graphic goes away during a pass the write is dropped, and the pass still runs to its
// end.
void UIAnimation::WriteColor(engine::Color value) {
    if (graphicToken.Alive() && graphic != nullptr) {
        graphic->SetColor(value);
    }
}

} // namespace PTQ
