/*
 * Builds the points dial's objects and animation clips in code and hands the owner references to
 * the parts it drives. The shared dial supplies the needle, star and count, and two separate
 * animators move them: one on the panel for growing in and pulsing, one for the needle. The panel
 * starts inactive, so the owner has to activate it before playing a clip.
 */
#include "game/rewards/LevelEndPointsDial.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/PointsDial.h"

namespace PTQ {

namespace {

constexpr float kDialSize = 260.0f;
constexpr engine::Vec2 kNeedleSize{16.0f, 104.0f};
// Room around the dial: 260 + 160 = 420 wide and 260 + 170 = 430 high.
constexpr engine::Vec2 kPanelSize{kDialSize + 160.0f, kDialSize + 170.0f};

engine::AnimationCurve Grow() {
    return {{0.0f, 0.6f}, {0.3f, 1.08f}, {0.45f, 1.0f}};
}

// The scale overshoots to 1.08 and settles at 0.45 s, so the event at 0.5 s reports a panel
// already at full size.
void AddGrowIn(engine::AnimationClip& clip, const char* doneEvent) {
    clip.AddTrack("", engine::AnimatedProperty::ScaleX, Grow());
    clip.AddTrack("", engine::AnimatedProperty::ScaleY, Grow());
    clip.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f));
    clip.AddEvent(0.5f, doneEvent);
}

void AddPanelClips(engine::Animator& animator) {
    engine::AnimationClip show("IntelligenceLevelCompleteShow");
    AddGrowIn(show, "ShowComplete");
    engine::AnimationClip intro("Intro");
    AddGrowIn(intro, "finished");
    engine::AnimationClip finished("IntelligenceLevelCompleteScoreFinished");
    const engine::AnimationCurve pulse{{0.0f, 1.0f}, {0.15f, 1.25f}, {0.4f, 1.0f}};
    // The path is looked up by object name below the panel, so it must match the names in the
    // dial's hierarchy.
    finished.AddTrack("Points/GamePoints", engine::AnimatedProperty::ScaleX, pulse);
    finished.AddTrack("Points/GamePoints", engine::AnimatedProperty::ScaleY, pulse);
    animator.AddClip(std::move(show));
    animator.AddClip(std::move(intro));
    animator.AddClip(std::move(finished));
}

void AddNeedleClips(engine::Animator& animator) {
    engine::AnimationClip freezing("Freeze");
    freezing.AddTrack("", engine::AnimatedProperty::Rotation, engine::AnimationCurve::Linear(0.0f, 100.0f, 0.1f, 100.0f));
    engine::AnimationClip rotating("Rotate", true);
    // The first and last keys are both 100, so the loop wraps without a jump.
    rotating.AddTrack("", engine::AnimatedProperty::Rotation, {{0.0f, 100.0f}, {0.45f, -100.0f}, {0.9f, 100.0f}});
    engine::AnimationClip idling("Idle");
    // Starts from the held angle of 100, overshoots to -45, then swings in shrinking steps to rest
    // at -35.
    idling.AddTrack("", engine::AnimatedProperty::Rotation,
                    {{0.0f, 100.0f}, {0.5f, -45.0f}, {0.75f, -28.0f}, {1.0f, -38.0f}, {1.3f, -35.0f}});
    animator.AddClip(std::move(freezing));
    animator.AddClip(std::move(rotating));
    animator.AddClip(std::move(idling));
    animator.MapTrigger("Freeze", "Freeze");
    animator.MapTrigger("Rotate", "Rotate");
    animator.MapTrigger("Idle", "Idle");
}

} // namespace

LevelEndPointsDial::Parts LevelEndPointsDial::Build(const engine::UIBuilder& parent, float y) {
    const engine::UIBuilder panel = parent.Child("IntelligencePanel");
    panel.At({0.0f, y}).Size(kPanelSize);
    const PointsDial::Parts dial = PointsDial::Build(panel, kPanelSize, kDialSize, kNeedleSize, 0.0f, 130.0f);
    AddNeedleClips(dial.needleAnimator);
    engine::Animator& panelAnimator = panel.Object().AddComponent<engine::Animator>();
    AddPanelClips(panelAnimator);
    AnimationCallback& relay = panel.Object().AddComponent<AnimationCallback>();
    panel.Object().SetActive(false);
    // These are references into the panel's objects, valid only while those exist.
    return Parts{panelAnimator, relay, dial.needleAnimator, dial.star, dial.points};
}

} // namespace PTQ
