/*
 * Makes tweens and shapes them through a shared handle. A factory wraps a getter, a setter and a
 * shape function in a ValueTween, notes the target and its lifetime link where there is one, and
 * adds the core to the TweenRunner. The shape turns the start value and eased progress into the
 * value to set: a Lerp for plain tweens, start plus an offset for shakes and punches. The setters
 * then write to that same core, so they affect a tween already registered, and copies of the
 * handle see the change.
 */
#include "engine/anim/Tween.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>
#include "engine/anim/TweenCore.h"
#include "engine/anim/TweenRunner.h"
#include "engine/anim/ValueTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Not clamped, so an overshooting ease passes the end: from 10 to 20 at 1.1 gives 21. The
// overloads let MakeTo pick a Lerp by value type.
float Lerp(float from, float to, float t) { return from + (to - from) * t; }
Vec2 Lerp(Vec2 from, Vec2 to, float t) { return Vec2::Lerp(from, to, t); }

engine::Color Lerp(engine::Color from, engine::Color to, float t) { return engine::Color::Lerp(from, to, t); }

template <typename T>
std::shared_ptr<TweenCore> MakeCore(std::function<T()> getter, std::function<void(const T&)> setter,
    typename ValueTween<T>::Shape shape, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(shape));
    // A negative duration becomes 0.
    core->duration = std::max(duration, 0.0f);
    return core;
}

template <typename T>
std::shared_ptr<TweenCore> MakeTo(std::function<T()> getter, std::function<void(const T&)> setter, T endValue,
    float duration) {
    // Only the end value is captured. The start arrives as an argument, since it is not known
    // until the delay has passed.
    return MakeCore<T>(std::move(getter), std::move(setter),
        [endValue](const T& start, float eased) { return Lerp(start, endValue, eased); }, duration);
}

std::shared_ptr<TweenCore> Start(std::shared_ptr<TweenCore> core) {
    TweenRunner::Instance().Add(core);
    return core;
}

std::shared_ptr<TweenCore> StartOn(GameObject& target, std::shared_ptr<TweenCore> core) {
    // Target and link are set before the core is added, so the runner has both from the start; a
    // later change has to go through Retarget. The factories' lambdas hold raw pointers into the
    // target, and the link is what ends the tween when the object goes.
    core->target = &target;
    core->links.push_back(target.Token());
    return Start(std::move(core));
}

// Offsets a shake passes through, from rest back to rest.
std::vector<Vec2> ShakePath(float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    // At least two swings, however short the shake. With vibrato 10 and 0.5 seconds there are 5,
    // so the path has 7 points including the rest at both ends.
    const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::vector<Vec2> path{{0.0f, 0.0f}};
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < swings; ++i) {
        // With 5 swings the strengths are 1, 0.8, 0.6, 0.4 and 0.2; the closing rest point takes
        // it to zero.
        const float strengthLeft = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
        const float radians = angle * pi / 180.0f;
        path.push_back({std::cos(radians) * strength.x * strengthLeft, std::sin(radians) * strength.y * strengthLeft});
        // Half a turn sends the next swing to the opposite side, and the random part keeps the
        // shake from staying on one line.
        angle += 180.0f + Random::Range(-randomness, randomness);
    }
    // Ending on a zero offset brings the target back to its start value.
    path.push_back({0.0f, 0.0f});
    return path;
}

Vec2 AlongPath(const std::vector<Vec2>& path, float progress) {
    // Progress is spread evenly over the segments: with 7 points, 0.25 gives place 1.5, halfway
    // between points 1 and 2.
    const float place = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
    // At progress 1 the place is the last point, which has no successor, so the index stops one
    // segment earlier and the fraction becomes 1. This needs a path of two points or more;
    // ShakePath returns at least four.
    const std::size_t index = std::min(static_cast<std::size_t>(place), path.size() - 2);
    return Vec2::Lerp(path[index], path[index + 1], place - static_cast<float>(index));
}

// How far along the punch the target is: out, back past the start and out again, dying away.
float PunchSwing(float progress, int vibrato, float elasticity) {
    // Each half-swing lasts 1 / vibrato of the progress. With vibrato 4, progress 0.125 is the
    // first peak: 1 * 0.875 = 0.875.
    float swing = std::sin(progress * static_cast<float>(std::max(vibrato, 1)) * pi);
    // Only swings past the start are damped: with vibrato 4 and elasticity 0.5, progress 0.375
    // gives -0.5 * 0.625 = -0.3125.
    if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    return swing * (1.0f - progress);
}

// Shakes and punches carry their own rhythm in their path; an ease would bunch it up.
std::shared_ptr<TweenCore> Unshaped(std::shared_ptr<TweenCore> core) {
    // This replaces the core's ease at creation only; a later SetEase on the handle still applies.
    core->ease = Ease::Linear;
    return core;
}

} // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    // The extra lambda adapts a setter taking its value by copy to the const reference ValueTween
    // expects. No target or link is set, so the caller must add one if the callbacks use an object
    // that may go first.
    return Tween(Start(MakeTo<float>(std::move(getter), [set = std::move(setter)](const float& v) { set(v); },
        endValue, duration)));
}

Tween Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration) {
    return Tween(Start(MakeTo<Vec2>(std::move(getter), [set = std::move(setter)](const Vec2& v) { set(v); },
        endValue, duration)));
}

Tween Tween::To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
    engine::Color endValue, float duration) {
    return Tween(Start(MakeTo<engine::Color>(std::move(getter),
        [set = std::move(setter)](const engine::Color& v) { set(v); }, endValue, duration)));
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The constant getter makes from the start value whenever it is read.
    return Tween(Start(MakeTo<float>([from] { return from; },
        [set = std::move(onValue)](const float& v) { set(v); }, to, duration)));
}

Tween Tween::Position(GameObject& target, Vec2 endValue, float duration) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, MakeTo<Vec2>([rect] { return rect->WorldPosition(); },
        [rect](const Vec2& v) { rect->SetWorldPosition(v); }, endValue, duration)));
}

Tween Tween::LocalPosition(GameObject& target, Vec2 endValue, float duration) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, MakeTo<Vec2>([rect] { return rect->LocalPosition(); },
        [rect](const Vec2& v) { rect->SetLocalPosition(v); }, endValue, duration)));
}

Tween Tween::AnchoredPosition(GameObject& target, Vec2 endValue, float duration) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, MakeTo<Vec2>([rect] { return rect->AnchoredPosition(); },
        [rect](const Vec2& v) { rect->SetAnchoredPosition(v); }, endValue, duration)));
}

Tween Tween::AnchoredPositionX(GameObject& target, float endValue, float duration) {
    // The other axis is read afresh on every step and written back unchanged, so an X and a Y
    // tween can run on one object together without undoing each other.
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, MakeTo<float>([rect] { return rect->AnchoredPosition().x; },
        [rect](const float& x) { rect->SetAnchoredPosition({x, rect->AnchoredPosition().y}); }, endValue, duration)));
}

Tween Tween::AnchoredPositionY(GameObject& target, float endValue, float duration) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, MakeTo<float>([rect] { return rect->AnchoredPosition().y; },
        [rect](const float& y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); }, endValue, duration)));
}

Tween Tween::Scale(GameObject& target, Vec2 endValue, float duration) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, MakeTo<Vec2>([rect] { return rect->LocalScale(); },
        [rect](const Vec2& v) { rect->SetLocalScale(v); }, endValue, duration)));
}

Tween Tween::Scale(GameObject& target, float endValue, float duration) {
    return Scale(target, Vec2{endValue, endValue}, duration);
}

Tween Tween::Rotation(GameObject& target, float endDegrees, float duration) {
    RectTransform* rect = &target.transform();
    // Degrees are interpolated as plain numbers, with no search for the shorter way round: from
    // 350 to 10 it turns back through 340 degrees.
    return Tween(StartOn(target, MakeTo<float>([rect] { return rect->Rotation(); },
        [rect](const float& degrees) { rect->SetRotation(degrees); }, endDegrees, duration)));
}

Tween Tween::RotationY(GameObject& target, float endDegrees, float duration) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, MakeTo<float>([rect] { return rect->RotationY(); },
        [rect](const float& degrees) { rect->SetRotationY(degrees); }, endDegrees, duration)));
}

Tween Tween::Size(GameObject& target, Vec2 endSizeDelta, float duration) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, MakeTo<Vec2>([rect] { return rect->SizeDelta(); },
        [rect](const Vec2& v) { rect->SetSizeDelta(v); }, endSizeDelta, duration)));
}

Tween Tween::Color(Graphic& target, engine::Color endValue, float duration) {
    Graphic* graphic = &target;
    // Registered under the graphic's GameObject, so killing by target takes that object, not the
    // graphic.
    Tween tween(StartOn(target.gameObject(), MakeTo<engine::Color>([graphic] { return graphic->GetColor(); },
        [graphic](const engine::Color& c) { graphic->SetColor(c); }, endValue, duration)));
    // The graphic can go while its object lives on, and the lambdas point at the graphic, so its
    // own life is linked too.
    return tween.SetLink(target.Token());
}

Tween Tween::Alpha(GameObject& target, float endValue, float duration) {
    CanvasGroup* group = target.GetComponent<CanvasGroup>();
    // The group is added right away, even when a delay follows, and stays on the object after the
    // tween.
    if (group == nullptr) group = &target.AddComponent<CanvasGroup>();
    Tween tween(StartOn(target, MakeTo<float>([group] { return group->Alpha(); },
        [group](const float& alpha) { group->SetAlpha(alpha); }, endValue, duration)));
    // Linked to the group as well as the object, since the lambdas hold a pointer to the group.
    return tween.SetLink(group->Token());
}

Tween Tween::Alpha(Graphic& target, float endValue, float duration) {
    Graphic* graphic = &target;
    Tween tween(StartOn(target.gameObject(), MakeTo<float>([graphic] { return graphic->GetAlpha(); },
        [graphic](const float& alpha) { graphic->SetAlpha(alpha); }, endValue, duration)));
    return tween.SetLink(target.Token());
}

Tween Tween::Fill(Image& target, float endAmount, float duration) {
    Image* image = &target;
    Tween tween(StartOn(target.gameObject(), MakeTo<float>([image] { return image->FillAmount(); },
        [image](const float& amount) { image->SetFillAmount(amount); }, endAmount, duration)));
    // As with Color, the second link covers the image being removed from an object that stays.
    return tween.SetLink(target.Token());
}

Tween Tween::ShakePosition(GameObject& target, float duration, Vec2 strength, int vibrato, float randomness,
    bool fadeOut) {
    RectTransform* rect = &target.transform();
    // The random path is rolled once, here, and moves into the shape, so looped passes repeat the
    // same swings.
    auto path = ShakePath(duration, strength, vibrato, randomness, fadeOut);
    return Tween(StartOn(target, Unshaped(MakeCore<Vec2>([rect] { return rect->AnchoredPosition(); },
        [rect](const Vec2& v) { rect->SetAnchoredPosition(v); },
        [path = std::move(path)](const Vec2& start, float eased) { return start + AlongPath(path, eased); },
        duration))));
}

Tween Tween::ShakeRotation(GameObject& target, float duration, float strength, int vibrato, float randomness,
    bool fadeOut) {
    RectTransform* rect = &target.transform();
    // Rotation has one axis, so only the path's x is used. Each swing is the cosine of its angle
    // times the strength, at most strength degrees either way.
    auto path = ShakePath(duration, {strength, strength}, vibrato, randomness, fadeOut);
    return Tween(StartOn(target, Unshaped(MakeCore<float>([rect] { return rect->Rotation(); },
        [rect](const float& degrees) { rect->SetRotation(degrees); },
        [path = std::move(path)](const float& start, float eased) { return start + AlongPath(path, eased).x; },
        duration))));
}

Tween Tween::ShakeScale(GameObject& target, float duration, Vec2 strength, int vibrato, float randomness,
    bool fadeOut) {
    RectTransform* rect = &target.transform();
    auto path = ShakePath(duration, strength, vibrato, randomness, fadeOut);
    return Tween(StartOn(target, Unshaped(MakeCore<Vec2>([rect] { return rect->LocalScale(); },
        [rect](const Vec2& v) { rect->SetLocalScale(v); },
        [path = std::move(path)](const Vec2& start, float eased) { return start + AlongPath(path, eased); },
        duration))));
}

Tween Tween::PunchPosition(GameObject& target, Vec2 punch, float duration, int vibrato, float elasticity) {
    RectTransform* rect = &target.transform();
    // The shape copies punch, vibrato and elasticity, as it runs long after this call returns.
    // PunchSwing is 0 at both ends of the progress, so the target finishes on its start value.
    return Tween(StartOn(target, Unshaped(MakeCore<Vec2>([rect] { return rect->AnchoredPosition(); },
        [rect](const Vec2& v) { rect->SetAnchoredPosition(v); },
        [=](const Vec2& start, float eased) { return start + punch * PunchSwing(eased, vibrato, elasticity); },
        duration))));
}

Tween Tween::PunchScale(GameObject& target, Vec2 punch, float duration, int vibrato, float elasticity) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, Unshaped(MakeCore<Vec2>([rect] { return rect->LocalScale(); },
        [rect](const Vec2& v) { rect->SetLocalScale(v); },
        [=](const Vec2& start, float eased) { return start + punch * PunchSwing(eased, vibrato, elasticity); },
        duration))));
}

Tween Tween::PunchRotation(GameObject& target, float punch, float duration, int vibrato, float elasticity) {
    RectTransform* rect = &target.transform();
    return Tween(StartOn(target, Unshaped(MakeCore<float>([rect] { return rect->Rotation(); },
        [rect](const float& degrees) { rect->SetRotation(degrees); },
        [=](const float& start, float eased) { return start + punch * PunchSwing(eased, vibrato, elasticity); },
        duration))));
}

int Tween::Kill(const GameObject& target, bool complete) {
    return TweenRunner::Instance().Kill(&target, complete);
}

int Tween::Kill(const void* target, bool complete) {
    return TweenRunner::Instance().Kill(target, complete);
}

bool Tween::IsTweening(const GameObject& target) {
    return TweenRunner::Instance().IsTweening(&target);
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as none.
    if (core) core->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (core) {
        core->ease = ease;
        // A curve takes the place of the ease, so one set earlier has to go for this ease to show.
        // Whichever SetEase overload is called last wins.
        core->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (core) core->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core) {
        // Any negative count is stored as -1, endless, and 0 becomes a single pass.
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (core) core->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::SetManualUpdate() {
    if (core) core->manual = true;
    return *this;
}

Tween& Tween::SetTarget(GameObject& target) {
    if (core) {
        // Read before it is overwritten, because Retarget needs the old target along with the new
        // one.
        const void* formerTarget = core->target;
        core->target = &target;
        // Links add up: the former target's link stays, so the tween still ends when that object
        // is destroyed.
        core->links.push_back(target.Token());
        TweenRunner::Instance().Retarget(core, formerTarget);
    }
    return *this;
}

Tween& Tween::SetLink(LifetimeToken owner) {
    // Added beside the existing links, not in their place.
    if (core) core->links.push_back(std::move(owner));
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // There is one slot for each event, so a second call replaces the earlier callback. The same
    // holds for the three setters below.
    if (core) core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core) core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core) TweenRunner::Instance().Kill(*core, complete);
}

void Tween::Advance(float seconds) {
    // Does nothing for a tween the runner moves, which would otherwise be stepped twice in a
    // frame.
    if (!core || !core->manual || core->killed) return;
    // Checked before moving, since the getter and setter may point into an object that has gone.
    // Setting killed directly, without the runner's Kill, keeps this end silent.
    if (!core->LinksAlive()) {
        core->killed = true;
        return;
    }
    // A callback may hand this handle another tween; the one moved stays alive to the end.
    const std::shared_ptr<TweenCore> moved = core;
    moved->Advance(seconds);
    // The tween has already reached its end, so Kill is told not to complete it again. It works on
    // moved, because core may be a different tween by now.
    if (moved->Complete()) TweenRunner::Instance().Kill(*moved, false);
}

bool Tween::IsActive() const {
    // The links are checked here too, so the answer is false as soon as an owner has gone, even
    // before a step marks the tween killed.
    return core && !core->killed && !core->Complete() && core->LinksAlive();
}

bool Tween::IsComplete() const {
    return core && core->Complete();
}

float Tween::Duration() const {
    // For a sequence this grows as members, intervals and callbacks extend the timeline.
    return core ? core->duration : 0.0f;
}

float Tween::Elapsed() const {
    return core ? core->Elapsed() : 0.0f;
}

} // namespace engine
