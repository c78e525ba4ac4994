#include "game/menus/MainScreenLayout.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/menus/ButtonWithTag.h"
#include "game/menus/UIMainScreen.h"
#include "game/ui/PointsDial.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;
using VAlign = engine::TextStyle::VerticalAlign;

// Material Icons glyph.

constexpr engine::Vec2 kTitleSize{560.0f, 170.0f};
constexpr float kPanelY = -40.0f;
constexpr float kDialSize = 320.0f;
constexpr engine::Vec2 kNeedleSize{18.0f, 130.0f};
constexpr engine::Vec2 kPlaySize{620.0f, 190.0f};
// The label sits lower on a tagged button, under the tag's text.
constexpr float kLabelNormalY = 0.0f;
constexpr float kLabelTagY = -24.0f;
constexpr float kTagTextY = 52.0f;

engine::Text& Label(const engine::UIBuilder& at, std::string text, std::string_view style) {
    engine::Text& label = at.AddLabel(std::move(text), style);
    label.SetAlignment(HAlign::Center, VAlign::Middle);
    label.SetRaycastTarget(false);
    return label;
}

// Swings that die away and end where they began, so a page left alone comes to rest and costs
// no drawing.
engine::AnimationCurve Settle(float rest, float swing, float seconds) {
    return {{0.0f, rest},
            {seconds * 0.25f, rest + swing},
            {seconds * 0.5f, rest - swing * 0.6f},
            {seconds * 0.75f, rest + swing * 0.3f},
            {seconds, rest}};
}

// The badge rocks and its word bobs as the page comes in, then both settle; "Stop" settles them
// at once.
void AddTitleClips(engine::Animator& animator) {
    engine::AnimationClip swaying("Sway");
    swaying.AddTrack("Badge", engine::AnimatedProperty::Rotation, Settle(0.0f, 2.5f, 3.6f));
    swaying.AddTrack("TitleText", engine::AnimatedProperty::AnchoredPositionY, Settle(0.0f, 6.0f, 2.4f));
    engine::AnimationClip resting("Rest");
    resting.AddTrack("Badge", engine::AnimatedProperty::Rotation, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 0.0f));
    resting.AddTrack("TitleText", engine::AnimatedProperty::AnchoredPositionY,
                     engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 0.0f));
    animator.AddClip(std::move(swaying));
    animator.AddClip(std::move(resting));
    animator.MapTrigger("Start", "Sway");
    animator.MapTrigger("Stop", "Rest");
    animator.SetDefaultClip("Rest");
}

// The panel grows in on "Intro" and fades away on "IntelligenceHidden".
void AddPanelClips(engine::Animator& animator) {
    engine::AnimationClip intro("Intro");
    const engine::AnimationCurve grow{{0.0f, 0.7f}, {0.3f, 1.06f}, {0.45f, 1.0f}};
    intro.AddTrack("", engine::AnimatedProperty::ScaleX, grow);
    intro.AddTrack("", engine::AnimatedProperty::ScaleY, grow);
    intro.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f));
    engine::AnimationClip hidden("IntelligenceHidden");
    hidden.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 1.0f, 0.25f, 0.0f));
    animator.AddClip(std::move(intro));
    animator.AddClip(std::move(hidden));
}

// "Freeze" sweeps the needle up to the reading and holds it; "Idle" lets it quiver there a moment.
void AddNeedleClips(engine::Animator& animator) {
    engine::AnimationClip freezing("Freeze");
    freezing.AddTrack("", engine::AnimatedProperty::Rotation,
                      {{0.0f, 100.0f}, {0.5f, -45.0f}, {0.7f, -30.0f}, {0.9f, -35.0f}});
    engine::AnimationClip idling("Idle");
    idling.AddTrack("", engine::AnimatedProperty::Rotation, Settle(-35.0f, 5.0f, 1.6f));
    animator.AddClip(std::move(freezing));
    animator.AddClip(std::move(idling));
    animator.MapTrigger("Freeze", "Freeze");
    animator.MapTrigger("Idle", "Idle");
}

engine::ParticleSystem& AddSparkles(const engine::UIBuilder& at, engine::Color from, engine::Color to) {
    engine::ParticleSystem& sparkles = at.Object().AddComponent<engine::ParticleSystem>();
    // A few seconds of sparks when the button arrives, not for as long as the page is up.
    sparkles.loop = false;
    sparkles.duration = 3.0f;
    sparkles.burstCount = 0;
    sparkles.ratePerSecond = 14.0f;
    sparkles.minSpeed = 60.0f;
    sparkles.maxSpeed = 160.0f;
    sparkles.minLifetime = 0.6f;
    sparkles.maxLifetime = 1.1f;
    sparkles.startSize = 16.0f;
    sparkles.endSize = 0.0f;
    sparkles.startColor = from;
    sparkles.endColor = to;
    sparkles.SetRaycastTarget(false);
    return sparkles;
}

} // namespace

engine::Template MainScreenLayout::Page(MainScreenSettings settings) {
    return engine::Template("main", [settings](engine::GameObject& root) { Build(root, settings); });
}

// The page sorts like the game page, on the default layer at order 0.
void MainScreenLayout::Build(engine::GameObject& root, const MainScreenSettings& settings) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);
    page.Child("Background").Stretch().AddImage(engine::Color::White()).SetGradient(theme.GradientOf("background"));

    UIMainScreen& screen = root.AddComponent<UIMainScreen>();
    screen.id = "main";
    screen.adjustForBannerAd = true;
    screen.titleEndPosY = settings.titleEndPosY;
    screen.tutorialPlayYPos = settings.tutorialPlayYPos;
    screen.regularPlayYPos = settings.regularPlayYPos;
    AddTitle(page, screen);
    AddPointsPanel(page, screen);
    AddPlayButton(page, screen);
}

void MainScreenLayout::AddTitle(const engine::UIBuilder& page, UIMainScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder title = page.Child("Title");
    title.Size(kTitleSize).At({0.0f, screen.titleEndPosY});
    engine::Image& badge = title.Child("Badge").Stretch().AddPanel("primaryButton", "large");
    badge.SetOutline(6.0f, theme.Palette("outline"));
    badge.SetRaycastTarget(false);
    engine::Text& word = Label(title.Child("TitleText").Stretch({24.0f, 24.0f, 0.0f, 0.0f}), "Glyphstead", "title");
    word.SetColor(theme.Palette("textDark"));
    word.SetBestFit(true, 40.0f, word.FontSize());
    engine::Animator& animator = title.Object().AddComponent<engine::Animator>();
    AddTitleClips(animator);
    screen.titleAnimator = &animator;
}

void MainScreenLayout::AddPointsPanel(const engine::UIBuilder& page, UIMainScreen& screen) {
    const engine::UIBuilder panel = page.Child("PointsPanel");
    const engine::Vec2 panelSize{kDialSize + 120.0f, kDialSize + 180.0f};
    panel.At({0.0f, kPanelY}).Size(panelSize);

    const PointsDial::Parts dial = PointsDial::Build(panel, panelSize, kDialSize, kNeedleSize, 0.0f, 120.0f);
    AddNeedleClips(dial.needleAnimator);

    engine::Animator& panelAnimator = panel.Object().AddComponent<engine::Animator>();
    AddPanelClips(panelAnimator);
    screen.intelligenceObject = &panel.Object();
    screen.needleAnimator = &dial.needleAnimator;
    screen.gamePointsText = &dial.points;
}

void MainScreenLayout::AddPlayButton(const engine::UIBuilder& page, UIMainScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder play = page.Child("btn_play");
    play.At({0.0f, screen.regularPlayYPos}).Size(kPlaySize);

    engine::UIBuilder glow = play.Child("PlayFX");
    glow.Stretch();
    engine::ParticleSystem& playFX = AddSparkles(glow, theme.Palette("coin"), {255, 255, 255, 0});
    glow.Object().SetActive(false);

    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    const engine::UIBuilder plain = play.Child("ButtonBackground");
    plain.Stretch();
    engine::Image& face = plain.AddPanel("primaryButton", "pill");
    face.SetShadow(shadow.offset, shadow.color);
    const engine::UIBuilder tagged = play.Child("TagBackground");
    tagged.Stretch();
    engine::Image& tagFace = tagged.AddPanel("tagHard", "pill");
    tagFace.SetShadow(shadow.offset, shadow.color);
    tagged.Object().SetActive(false);

    const engine::UIBuilder label = play.Child("Label");
    label.At({0.0f, kLabelNormalY}).Size({kPlaySize.x - 60.0f, 120.0f});
    engine::Text& text = Label(label, "", "button");
    text.SetFontSize(72.0f);
    text.SetBestFit(true, 36.0f, 72.0f);
    const engine::UIBuilder tagText = play.Child("TagText");
    tagText.At({0.0f, kTagTextY}).Size({kPlaySize.x - 120.0f, 60.0f});
    engine::Text& tagLabel = Label(tagText, "", "caption");
    tagLabel.SetColor(theme.Palette("text"));
    tagText.Object().SetActive(false);

    engine::UIBuilder sparks = play.Child("TagFX");
    sparks.Stretch();
    engine::ParticleSystem& tagFX = AddSparkles(sparks, theme.Palette("accent"), {255, 111, 145, 0});

    engine::Button& button = play.Object().AddComponent<engine::Button>();
    // A pressed scale would fight the page's own scale tweens on the button.
    button.transition = engine::Button::Transition::ColorTint;
    button.SetTargetGraphic(&face);

    ButtonWithTag& withTag = play.Object().AddComponent<ButtonWithTag>();
    withTag.imgTagBG = &tagFace;
    withTag.txtTag = &tagLabel;
    withTag.btnBGObj = &plain.Object();
    withTag.spriteHardTag = theme.GradientOf("tagHard");
    withTag.spriteSuperHardTag = theme.GradientOf("tagSuperHard");
    withTag.labelRect = &label.Object().transform();
    withTag.normalYPos = kLabelNormalY;
    withTag.tagYPos = kLabelTagY;
    withTag.tagFX = &tagFX;

    screen.btnPlay = &button;
    screen.playBtnFX = &playFX;
    screen.txtBtnPlay = &text;
}

} // namespace PTQ
