/*
 * Assembles the main page under a root object: the title, the points panel and the play button,
 * with the animation clips of the first two. Build copies the resting positions into the
 * UIMainScreen component, and the three Add methods then create their parts and store pointers to
 * them there. The clips find their targets by child name, so the names in the clips and in the
 * layout must change together. Running the clips and showing the effects is left to the users of
 * those pointers.
 */
#include "game/menus/MainScreenLayout.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/menus/ButtonWithTagLayout.h"
#include "game/menus/UIMainScreen.h"
#include "game/ui/ButtonSparkles.h"
#include "game/ui/LayoutText.h"
#include "game/ui/PointsDial.h"

namespace PTQ {

namespace {

// Material Icons glyph.

constexpr engine::Vec2 kTitleSize{560.0f, 170.0f};
constexpr float kPanelY = -40.0f;
// The panel adds 120 units across and 180 up and down to this, which makes it 440 by 500.
constexpr float kDialSize = 320.0f;
constexpr engine::Vec2 kNeedleSize{18.0f, 130.0f};
constexpr engine::Vec2 kPlaySize{620.0f, 190.0f};

// Swings that die away and end where they began, so a page left alone comes to rest and costs
// no drawing.
engine::AnimationCurve Settle(float rest, float swing, float seconds) {
    // Each swing is smaller than the last and on the other side. With rest 0, swing 2.5 and 3.6
    // seconds, the value goes to 2.5 at 0.9 s, -1.5 at 1.8 s, 0.75 at 2.7 s and back to 0.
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
    // The track names are the children AddTitle creates below the animator's object. The word
    // settles after 2.4 seconds, before the badge does at 3.6.
    swaying.AddTrack("Badge", engine::AnimatedProperty::Rotation, Settle(0.0f, 2.5f, 3.6f));
    swaying.AddTrack("TitleText", engine::AnimatedProperty::AnchoredPositionY, Settle(0.0f, 6.0f, 2.4f));
    engine::AnimationClip resting("Rest");
    // Both keys are 0, the value at which the sway also ends, so resting after a finished sway
    // moves nothing.
    resting.AddTrack("Badge", engine::AnimatedProperty::Rotation, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 0.0f));
    resting.AddTrack("TitleText", engine::AnimatedProperty::AnchoredPositionY,
                     engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 0.0f));
    animator.AddClip(std::move(swaying));
    animator.AddClip(std::move(resting));
    animator.MapTrigger("Start", "Sway");
    animator.MapTrigger("Stop", "Rest");
    // Until "Start" is triggered the title is at rest.
    animator.SetDefaultClip("Rest");
}

// The panel grows in on "Intro" and fades away on "IntelligenceHidden".
void AddPanelClips(engine::Animator& animator) {
    engine::AnimationClip intro("Intro");
    // Grows from 0.7 to slightly too large, 1.06 at 0.3 s, then falls back to full size at 0.45 s.
    // Both axes share the curve, so the panel keeps its proportions.
    const engine::AnimationCurve grow{{0.0f, 0.7f}, {0.3f, 1.06f}, {0.45f, 1.0f}};
    // An empty track name means the animator's own object, here the whole panel.
    intro.AddTrack("", engine::AnimatedProperty::ScaleX, grow);
    intro.AddTrack("", engine::AnimatedProperty::ScaleY, grow);
    intro.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f));
    engine::AnimationClip hidden("IntelligenceHidden");
    // Changes the alpha alone; the intro's alpha track starts from 0 and brings the panel back to
    // 1.
    hidden.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 1.0f, 0.25f, 0.0f));
    animator.AddClip(std::move(intro));
    animator.AddClip(std::move(hidden));
}

// "Freeze" sweeps the needle up to the reading and holds it; "Idle" lets it quiver there a moment.
void AddNeedleClips(engine::Animator& animator) {
    engine::AnimationClip freezing("Freeze");
    // The needle starts at 100 degrees, overshoots to -45, swings back to -30 and stops at -35
    // after 0.9 seconds.
    freezing.AddTrack("", engine::AnimatedProperty::Rotation,
                      {{0.0f, 100.0f}, {0.5f, -45.0f}, {0.7f, -30.0f}, {0.9f, -35.0f}});
    engine::AnimationClip idling("Idle");
    // Swings about -35, the angle at which "Freeze" ends, through -30, -38 and -33.5. If the two
    // angles differed, the needle would jump between the clips.
    idling.AddTrack("", engine::AnimatedProperty::Rotation, Settle(-35.0f, 5.0f, 1.6f));
    animator.AddClip(std::move(freezing));
    animator.AddClip(std::move(idling));
    animator.MapTrigger("Freeze", "Freeze");
    animator.MapTrigger("Idle", "Idle");
}

} // namespace

// The settings are captured by value because the template builds the page after this call has
// returned.
engine::Template MainScreenLayout::Page(MainScreenSettings settings) {
    return engine::Template("main", [settings](engine::GameObject& root) { Build(root, settings); });
}

// The page sorts like the game page, on the default layer at order 0.
void MainScreenLayout::Build(engine::GameObject& root, const MainScreenSettings& settings) {
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);

    UIMainScreen& screen = root.AddComponent<UIMainScreen>();
    screen.id = "main";
    screen.adjustForBannerAd = true;
    // The positions must be set before the Add methods run, as AddTitle and AddPlayButton read
    // them back from the screen.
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
    // The resting position belongs to the parent, while the clips move the badge and the word
    // inside it, so placing the title and swaying it do not interfere.
    title.Size(kTitleSize).At({0.0f, screen.titleEndPosY});
    engine::Image& badge = title.Child("Badge").Stretch().AddPanel("primaryButton", "large");
    badge.SetOutline(6.0f, theme.Palette("outline"));
    badge.SetRaycastTarget(false);
    engine::Text& word = LayoutText::Label(title.Child("TitleText").Stretch({24.0f, 24.0f, 0.0f, 0.0f}), "Glyphstead", "title");
    word.SetColor(theme.Palette("textDark"));
    // The style's own size is the upper limit, and the word may shrink to 40 to fit the badge.
    word.SetBestFit(true, 40.0f, word.FontSize());
    engine::Animator& animator = title.Object().AddComponent<engine::Animator>();
    AddTitleClips(animator);
    screen.titleAnimator = &animator;
}

void MainScreenLayout::AddPointsPanel(const engine::UIBuilder& page, UIMainScreen& screen) {
    const engine::UIBuilder panel = page.Child("PointsPanel");
    const engine::Vec2 panelSize{kDialSize + 120.0f, kDialSize + 180.0f};
    panel.At({0.0f, kPanelY}).Size(panelSize);

    // The parts are references to components on the page, so the addresses stored below do not
    // depend on this local struct.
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
    // Starts at the regular position; the tutorial one is merely passed on to the screen.
    play.At({0.0f, screen.regularPlayYPos}).Size(kPlaySize);

    engine::UIBuilder glow = play.Child("PlayFX");
    glow.Stretch();
    engine::ParticleSystem& playFX = ButtonSparkles::Add(glow, theme.Palette("coin"), {255, 255, 255, 0});
    // The effect starts switched off as a whole object; the screen keeps a pointer to its particle
    // system.
    glow.Object().SetActive(false);

    // The button is built on the same object that holds the glow, so moving "btn_play" moves both.
    const ButtonWithTagLayout::Parts parts = ButtonWithTagLayout::Build(play, theme.Palette("accent"), {255, 111, 145, 0});
    screen.btnPlay = &parts.button;
    screen.playBtnFX = &playFX;
    screen.txtBtnPlay = &parts.label;
}

} // namespace PTQ
