/*
 * Assembles the object tree of the chapter unlock transition in code, together with the animation
 * clip that moves it. Build hangs everything under one root, hands the labels, cards, button group
 * and particle systems to the ChapterUnlockTransitionUI on that root, and returns it with the root
 * switched off. The clip finds its targets by child path, such as "Cards/UnlockedItem/Badge", so
 * the names given in Build and BuildCard and the paths in TransitionClip must change together. Its
 * three events drive the UI class, which handles them by name.
 */
#include "game/rewards/ChapterUnlockTransitionLayout.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/rewards/ChapterUnlockItemUI.h"
#include "game/rewards/ChapterUnlockTransitionUI.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/LayoutText.h"

namespace PTQ {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

// Material Icons glyphs.
constexpr const char* kLockIcon = "\uE897";
constexpr const char* kDoneIcon = "\uE86C";
constexpr const char* kArrowIcon = "\uE5CC";
constexpr const char* kNextIcon = "\uE5C8";

// Design units.
constexpr engine::Vec2 kCardSize{440.0f, 600.0f};
// Distance of a card's centre from the middle: a card 440 wide spans 30 to 470, leaving 60 units
// between the two and 70 to the edge of a 1080 page.
constexpr float kCardX = 250.0f;
// A 440 wide card at 900 has its inner edge at 680, past the page edge at 540, so it is out of
// view even at full scale.
constexpr float kCardOffscreenX = 900.0f;
constexpr float kThumbnailHeight = 330.0f;
constexpr float kMargin = 24.0f;
constexpr float kCaptionY = 520.0f;

// Three bangs' worth of fireworks.
constexpr float kFireworksSeconds = 3.0f;

// The clip's moments, in seconds.
constexpr float kCardsIn = 0.2f;
// The moments must keep their order, since the tracks below add offsets to them and need ascending
// keys: the new card lands at kCardsIn + 0.9 = 1.1, before the unlock at 1.6, and its last unlock
// key, 2.1, comes before the pan at 4.0.
constexpr float kUnlock = 1.6f;
constexpr float kPanUp = 4.0f;
constexpr float kFadeOut = 5.6f;
// The root is transparent from kFadeOut + 0.5 = 6.1, so the finish event comes 0.1 seconds after
// the fade is over.
constexpr float kEnd = 6.2f;

// badge: the child named "Badge" the clip may switch, the chapter's state on the card.
ChapterUnlockItemUI& BuildCard(const engine::UIBuilder& card, const char* badgeIcon, engine::Color badgeColor) {
    const engine::Theme& theme = engine::Theme::Active();
    card.Size(kCardSize);
    engine::Image& face = card.AddPanel("panel", "large");
    face.SetOutline(6.0f, theme.Palette("outline"));
    face.SetRaycastTarget(false);
    ChapterUnlockItemUI& item = card.Object().AddComponent<ChapterUnlockItemUI>();

    const engine::UIBuilder frame = card.Child("ThumbnailFrame");
    frame.Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -kMargin});
    // The frame is anchored to the card's full top edge, so the width here is relative: -48 gives
    // 440 - 48 = 392 units.
    frame.Object().transform().SetSizeDelta({-2.0f * kMargin, kThumbnailHeight});
    frame.AddImage(theme.Palette("outline")).SetCornerRadius(theme.Radius("medium"));
    const engine::UIBuilder thumbnail = frame.Child("Thumbnail");
    thumbnail.Stretch({6.0f, 6.0f, 6.0f, 6.0f});
    engine::Image& picture = thumbnail.AddImage(engine::Color::White());
    picture.SetGradient(theme.GradientOf("thumbnail"));
    picture.SetCornerRadius(theme.Radius("medium"));
    picture.SetRaycastTarget(false);
    item.chapterThumbImage = &picture;

    const float textTop = kMargin + kThumbnailHeight + 20.0f;
    const float textHeight = (kCardSize.y - textTop - kMargin) * 0.5f;
    const engine::UIBuilder name = card.Child("ChapterName");
    name.Stretch({kMargin, kMargin, textTop, kCardSize.y - textTop - textHeight});
    item.txtChapterName = &LayoutText::Label(name, "", "title");
    item.txtChapterName->SetBestFit(true, 32.0f, item.txtChapterName->FontSize());
    const engine::UIBuilder levels = card.Child("LevelsLabel");
    levels.Stretch({kMargin, kMargin, textTop + textHeight, kMargin});
    item.txtLevelsLabel = &LayoutText::Label(levels, "", "subtitle");
    item.txtLevelsLabel->SetColor(theme.Palette("textMuted"));
    item.txtLevelsLabel->SetBestFit(true, 22.0f, item.txtLevelsLabel->FontSize());

    const engine::UIBuilder badge = card.Child("Badge");
    badge.Anchor({0.5f, 1.0f}).At({0.0f, -kMargin - kThumbnailHeight * 0.5f}).Size({150.0f, 150.0f});
    badge.AddCircle(theme.Palette("overlay")).SetRaycastTarget(false);
    LayoutText::Icon(badge.Child("Icon").Stretch(), badgeIcon, 110.0f, badgeColor);
    return item;
}

engine::ParticleSystem& AddFireworks(const engine::UIBuilder& at) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::ParticleSystem& fireworks = at.Object().AddComponent<engine::ParticleSystem>();
    fireworks.duration = kFireworksSeconds;
    // Enabling the object is what starts them, so the clip's Active track needs no call from the
    // UI class.
    fireworks.playOnEnable = true;
    fireworks.burstCount = 70;
    fireworks.ratePerSecond = 45.0f;
    fireworks.maxParticles = 400;
    fireworks.minSpeed = 220.0f;
    fireworks.maxSpeed = 620.0f;
    fireworks.gravity = 380.0f;
    fireworks.minLifetime = 0.8f;
    fireworks.maxLifetime = 1.5f;
    fireworks.startSize = 22.0f;
    fireworks.endSize = 4.0f;
    fireworks.startColor = theme.Palette("coin");
    fireworks.endColor = engine::Color{255, 111, 145, 0};
    fireworks.SetRaycastTarget(false);
    return fireworks;
}

// One corner's confetti, a short stream of 0.6 seconds. Unlike the fireworks, it is started by
// StartCameraPanUp with Play().
engine::ParticleSystem& AddConfetti(const engine::UIBuilder& at, float direction, engine::Color from, engine::Color to) {
    engine::ParticleSystem& confetti = at.Object().AddComponent<engine::ParticleSystem>();
    confetti.duration = 0.6f;
    confetti.burstCount = 60;
    confetti.ratePerSecond = 90.0f;
    confetti.minSpeed = 900.0f;
    confetti.maxSpeed = 1500.0f;
    confetti.direction = direction;
    confetti.spread = 35.0f;
    confetti.gravity = 900.0f;
    confetti.minLifetime = 1.4f;
    confetti.maxLifetime = 2.2f;
    confetti.startSize = 20.0f;
    confetti.endSize = 12.0f;
    confetti.startColor = from;
    confetti.endColor = to;
    confetti.SetRaycastTarget(false);
    return confetti;
}

// Both axes of the object's scale follow the curve.
void AddScale(engine::AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
    clip.AddTrack(path, AnimatedProperty::ScaleX, curve);
    clip.AddTrack(path, AnimatedProperty::ScaleY, curve);
}

// The finished chapter slides in from the left and the new one, locked, from the right; the lock
// goes at the unlock with fireworks; then the finished chapter leaves, the new one takes the
// middle while the background pans, and all fades. The page waits for the last event.
engine::AnimationClip TransitionClip() {
    engine::AnimationClip clip(ChapterUnlockTransitionLayout::kClipName);
    // The empty path is the root itself, whose group Build adds so that one alpha fades the whole
    // page.
    clip.AddTrack("", AnimatedProperty::Alpha,
                  {{0.0f, 0.0f}, {0.3f, 1.0f}, {kFadeOut, 1.0f}, {kFadeOut + 0.5f, 0.0f}});
    // The caption pops twice, at its entry and at the unlock, where ChapterUnlocked swaps its text
    // at the same moment.
    AddScale(clip, "Caption", {{kCardsIn, 0.0f}, {kCardsIn + 0.3f, 1.1f}, {kCardsIn + 0.45f, 1.0f},
                               {kUnlock, 1.0f}, {kUnlock + 0.2f, 1.15f}, {kUnlock + 0.45f, 1.0f}});

    clip.AddTrack("Cards/ActiveItem", AnimatedProperty::AnchoredPositionX,
                  {{kCardsIn, -kCardOffscreenX}, {kCardsIn + 0.6f, -kCardX}, {kPanUp, -kCardX},
                   {kPanUp + 0.6f, -kCardOffscreenX}});
    AddScale(clip, "Cards/ActiveItem", {{kCardsIn, 0.6f}, {kCardsIn + 0.6f, 1.0f}});
    clip.AddTrack("Cards/UnlockedItem", AnimatedProperty::AnchoredPositionX,
                  {{kCardsIn + 0.3f, kCardOffscreenX}, {kCardsIn + 0.9f, kCardX}, {kPanUp, kCardX},
                   {kPanUp + 0.6f, 0.0f}});
    // The repeated 1.0 keys hold the size between the moves; without the one at kUnlock the card
    // would already start growing at 1.1 seconds.
    AddScale(clip, "Cards/UnlockedItem", {{kCardsIn + 0.3f, 0.6f}, {kCardsIn + 0.9f, 1.0f}, {kUnlock, 1.0f},
                                          {kUnlock + 0.2f, 1.12f}, {kUnlock + 0.5f, 1.0f}, {kPanUp, 1.0f},
                                          {kPanUp + 0.6f, 1.2f}});
    // Steps switches at the key with no values in between. The key at 0 shows the lock again when
    // the clip is replayed; the finished card's own badge has no track and keeps its check mark.
    clip.AddTrack("Cards/UnlockedItem/Badge", AnimatedProperty::Active,
                  AnimationCurve::Steps({{0.0f, 1.0f}, {kUnlock, 0.0f}}));
    clip.AddTrack("Cards/Arrow", AnimatedProperty::Alpha,
                  {{kCardsIn + 0.9f, 0.0f}, {kCardsIn + 1.2f, 1.0f}, {kPanUp, 1.0f}, {kPanUp + 0.2f, 0.0f}});
    clip.AddTrack("Fireworks", AnimatedProperty::Active, AnimationCurve::Steps({{0.0f, 0.0f}, {kUnlock, 1.0f}}));

    // These names are matched as text in OnAnimationEvent. StartUnlocking waits for
    // AnimationFinished, so a clip without it would leave that routine waiting.
    clip.AddEvent(kUnlock, "ChapterUnlocked");
    clip.AddEvent(kPanUp, "StartCameraPanUp");
    clip.AddEvent(kEnd, "AnimationFinished");
    return clip;
}

} // namespace

ChapterUnlockTransitionUI& ChapterUnlockTransitionLayout::Build(const engine::UIBuilder& parent) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder root = parent.Child("ChapterUnlockTransition");
    root.Stretch();
    root.AddGroup();
    engine::Animator& animator = root.Object().AddComponent<engine::Animator>();
    animator.AddClip(TransitionClip());
    animator.SetDefaultClip(kClipName);
    // Animator and callback are added before the UI class, whose Awake looks both up on this
    // object.
    root.Object().AddComponent<AnimationCallback>();
    ChapterUnlockTransitionUI& transition = root.Object().AddComponent<ChapterUnlockTransitionUI>();

    const engine::UIBuilder caption = root.Child("Caption");
    // The cards are centred and 600 high, 720 when the clip enlarges the new one to 1.2; its top
    // at 360 stays under the caption, whose lower edge is at 520 - 110 = 410.
    caption.At({0.0f, kCaptionY}).Size({980.0f, 220.0f});
    transition.txtUnlocked = &LayoutText::Label(caption, "", "display");
    transition.txtUnlocked->SetBestFit(true, 60.0f, transition.txtUnlocked->FontSize());

    const engine::UIBuilder cards = root.Child("Cards");
    cards.Size({1080.0f, kCardSize.y});
    transition.activeItem = &BuildCard(cards.Child("ActiveItem"), kDoneIcon, theme.Palette("success"));
    transition.unlockedItem = &BuildCard(cards.Child("UnlockedItem"), kLockIcon, theme.Palette("textMuted"));
    const engine::UIBuilder arrow = cards.Child("Arrow");
    arrow.Size({120.0f, 120.0f});
    LayoutText::Icon(arrow, kArrowIcon, 120.0f, theme.Palette("text"));

    const engine::UIBuilder next = root.Child("btnNext");
    next.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 220.0f}).Size({360.0f, 160.0f});
    transition.btnNextCG = &next.AddGroup();
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    next.Child("Face").Stretch().AddPanel("primaryButton", "pill").SetShadow(shadow.offset, shadow.color);
    LayoutText::Icon(next.Child("Icon").Stretch(), kNextIcon, 100.0f, theme.Palette("textOnPrimary"));

    const engine::UIBuilder fireworks = root.Child("Fireworks");
    fireworks.At({0.0f, 760.0f}).Size({10.0f, 10.0f});
    transition.fireworksFX = &AddFireworks(fireworks);
    // The clip lights them at the unlock.
    fireworks.Object().SetActive(false);

    const engine::UIBuilder leftConfetti = root.Child("ConfettiLeft");
    leftConfetti.Anchor({0.0f, 0.0f}).At({40.0f, 40.0f}).Size({10.0f, 10.0f});
    const engine::UIBuilder rightConfetti = root.Child("ConfettiRight");
    rightConfetti.Anchor({1.0f, 0.0f}).At({-40.0f, 40.0f}).Size({10.0f, 10.0f});
    // The directions mirror each other around 90, 20 to either side, so the two corners throw
    // matching streams.
    transition.confettiFX = {
        &AddConfetti(leftConfetti, 70.0f, theme.Palette("accent"), theme.Palette("coin")),
        &AddConfetti(rightConfetti, 110.0f, theme.Palette("primary"), theme.Palette("success")),
    };

    root.Object().SetActive(false);
    return transition;
}

} // namespace PTQ
