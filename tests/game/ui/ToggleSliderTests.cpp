/*
 * Drives a ToggleSlider with injected pointer events on a stepped clock and reads back its knob
 * position, track sprite and colour, label alphas and reports. The first fixture wires the slider
 * by hand from separate objects, so a test can choose animation speed and knob following itself;
 * the second activates a theme and leaves the parts to ToggleSlider::Build. Every report goes into
 * a list called told, which the tests empty after any setup call, because SetToggle reports even
 * when the state stays the same.
 */
#include <cstdlib>
#include <filesystem>
#include <vector>
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/ToggleSlider.h"
#include "tests/game/ui/UIInputFixture.h"

namespace PTQ {
namespace {

constexpr engine::Color offKnob{100, 100, 100, 255};
constexpr engine::Color onKnob{200, 0, 50, 255};
constexpr engine::Color onTrack{0, 180, 90, 255};
constexpr engine::TextureId onSprite = 7;
constexpr engine::TextureId offSprite = 9;

// A 300x100 switch centred at (540, 960): its knob slides 200 units, from x -100 to +100, so
// the design x of a point on the track is 540 + its knob x.
struct ToggleSliderTest : UIInputFixture {
    // Values received through OnValueChanged, in order, since the last clear.
    std::vector<bool> told;
    ToggleSlider* slider = nullptr;
    engine::Image* track = nullptr;
    engine::Image* knob = nullptr;
    engine::Text* onLabel = nullptr;
    engine::Text* offLabel = nullptr;

    ToggleSliderTest() {
        engine::UIBuilder root = engine::UIBuilder::Root("Settings");
        engine::UIBuilder body = root.Child("Switch");
        body.Size({300, 100});
        track = &body.AddImage(engine::Color::White());
        engine::UIBuilder area = body.Child("SlideArea");
        // Insets of 50 at the left and right leave 300 - 50 - 50 = 200 units of slide, which gives
        // the knob ends at -100 and +100.
        area.Stretch({50, 50, 0, 0});
        engine::UIBuilder handle = area.Child("Handle");
        handle.Size({90, 90});
        knob = &handle.AddCircle(engine::Color::White());
        knob->SetRaycastTarget(false);
        onLabel = &body.Child("On").AddLabel("ON", "body");
        offLabel = &body.Child("Off").AddLabel("OFF", "body");

        slider = &body.Object().AddComponent<ToggleSlider>();
        slider->handle = &handle.Object().transform();
        slider->handleSlideArea = &area.Object().transform();
        slider->handleColorGraphic = knob;
        slider->handleOnColor = onKnob;
        slider->handleOffColor = offKnob;
        slider->toggleBGGraphic = track;
        slider->bgONSprite = onSprite;
        slider->bgOFFSprite = offSprite;
        slider->bgONColor = onTrack;
        slider->onText = onLabel;
        slider->offText = offLabel;
        slider->OnValueChanged = [this](bool on) { told.push_back(on); };
        // The new objects get one frame before the slider is put into a known off state. That
        // SetToggle call reports too, so the record is emptied before a test begins.
        app.RunFrames(1);
        slider->SetToggle(false, false);
        told.clear();
    }

    float KnobX() const { return slider->handle->AnchoredPosition().x; }
    // Each pointer helper runs one frame after injecting, so the slider has handled the event by
    // the time the next expectation reads it.
    void Press(float knobX) { engine::Input::InjectPointerDown(ScreenPoint(540 + knobX, 960)); app.RunFrames(1); }
    void DragTo(float knobX) { engine::Input::InjectPointerMove(ScreenPoint(540 + knobX, 960)); app.RunFrames(1); }
    void Release(float knobX) { engine::Input::InjectPointerUp(ScreenPoint(540 + knobX, 960)); app.RunFrames(1); }
    // The fixture sets bgONColor but no colour for the off track, so the off look expects plain
    // white under the off sprite.
    void ExpectOffLook() const {
        EXPECT_EQ(track->Sprite(), offSprite);
        EXPECT_EQ(track->GetColor(), engine::Color::White());
        EXPECT_EQ(knob->GetColor(), offKnob);
        EXPECT_FLOAT_EQ(onLabel->GetAlpha(), 0.0f);
        EXPECT_FLOAT_EQ(offLabel->GetAlpha(), 1.0f);
    }
    void ExpectOnLook() const {
        EXPECT_EQ(track->Sprite(), onSprite);
        EXPECT_EQ(track->GetColor(), onTrack);
        EXPECT_EQ(knob->GetColor(), onKnob);
        EXPECT_FLOAT_EQ(onLabel->GetAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(offLabel->GetAlpha(), 0.0f);
    }
};

TEST_F(ToggleSliderTest, SetToggleTellsEveryTimeAndPutsTheKnobAtItsEnd) {
    slider->SetToggle(true, false);
    slider->SetToggle(true, false);
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
    EXPECT_TRUE(slider->IsOn());
    EXPECT_FLOAT_EQ(KnobX(), 100.0f);
    ExpectOnLook();
    // Animation is asked for here, but the fixture leaves handleAnimSpeed alone, so the knob must
    // already be at its end with no frame run.
    slider->SetToggle(false, true);
    EXPECT_FLOAT_EQ(KnobX(), -100.0f) << "without a speed the move is at once";
    ExpectOffLook();
}

TEST_F(ToggleSliderTest, AnimatedMoveKeepsTheOffTrackUntilTheKnobArrives) {
    slider->handleAnimSpeed = 0.25f;
    slider->Toggle();
    // The report comes at once from Toggle, while the knob still stands at its old end.
    EXPECT_EQ(told, (std::vector<bool>{true}));
    EXPECT_FLOAT_EQ(KnobX(), -100.0f);
    Run(0.125);
    // Half of the 0.25 s has passed, yet the knob is already beyond the middle at 0, so the move
    // starts fast and slows towards its end.
    EXPECT_GT(KnobX(), 0.0f);
    EXPECT_LT(KnobX(), 100.0f);
    EXPECT_EQ(track->Sprite(), offSprite);
    EXPECT_GT(onLabel->GetAlpha(), 0.5f) << "labels cross-fade with the knob";
    EXPECT_LT(offLabel->GetAlpha(), 0.5f);
    Run(0.125);
    EXPECT_FLOAT_EQ(KnobX(), 100.0f);
    ExpectOnLook();
}

TEST_F(ToggleSliderTest, WithoutAFollowingKnobTheFirstTouchSwitches) {
    struct Case {
        float pressAt;
        bool startOn;
        std::vector<bool> told;
        bool endsOn;
    };
    // The side that is pressed decides. 60 turns the slider on and -60 leaves it off without a
    // report; exactly 0 counts as the off side, so a slider that is on turns off. 140 lies past
    // the knob's end at 100 but still on the track, whose half width is 150.
    const std::vector<Case> cases{
        {60, false, {true}, true},
        {-60, false, {}, false},
        {0, true, {false}, false},
        {140, false, {true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressAt);
        slider->SetToggle(c.startOn, false);
        told.clear();
        Press(c.pressAt);
        EXPECT_EQ(told, c.told);
        Release(c.pressAt);
        EXPECT_EQ(told, c.told) << "lifting on the same side changes nothing more";
        EXPECT_EQ(slider->IsOn(), c.endsOn);
    }
}

TEST_F(ToggleSliderTest, AFollowingKnobCountsOnlyWhereTheFingerLifts) {
    slider->handleFollowsMouse = true;
    Press(-80);
    // The drag goes to the track's edge, 50 units past the knob's end. Only the look changes on
    // the way; told stays empty until the finger lifts.
    DragTo(150);
    EXPECT_FLOAT_EQ(KnobX(), 100.0f) << "clamped to the track";
    EXPECT_EQ(track->Sprite(), onSprite) << "the look follows the knob";
    DragTo(-30);
    EXPECT_FLOAT_EQ(KnobX(), -30.0f);
    // Lifting at -30 is still left of the middle, so the state stays off and nothing is reported,
    // although the drag had shown the on look.
    Release(-30);
    EXPECT_FALSE(slider->IsOn());
    EXPECT_TRUE(told.empty());
    EXPECT_FLOAT_EQ(KnobX(), -100.0f) << "let go on its own side, the knob goes back to its end";
    ExpectOffLook();

    Press(-80);
    DragTo(40);
    // 40 is right of the middle: one report, and the knob goes on from 40 to its end at 100.
    Release(40);
    EXPECT_EQ(told, (std::vector<bool>{true}));
    EXPECT_FLOAT_EQ(KnobX(), 100.0f);
}

struct BuiltToggleSliderTest : UIInputFixture {
    BuiltToggleSliderTest() {
        // The theme must be active before the test body runs, since the test compares the track
        // with palette colours from Theme::Active().
        auto theme = engine::Theme::Load(std::filesystem::path(std::getenv("GLYPHSTEAD_DATA_DIR")) / "config/theme.json");
        EXPECT_TRUE(theme);
        engine::Theme::SetActive(std::move(*theme));
    }
};

TEST_F(BuiltToggleSliderTest, TheThemeSwitchShowsItsStateAndFlipsOnATap) {
    const engine::UIBuilder place = engine::UIBuilder::Root("Settings").Child("Music");
    place.Size({240, 110});
    ToggleSlider& slider = ToggleSlider::Build(place, 0.25f);
    const engine::Image& track = *place.Object().GetComponent<engine::Image>();
    // If both palette entries had the same colour, the colour checks below would pass whatever the
    // state.
    ASSERT_NE(engine::Theme::Active().Palette("toggleOn"), engine::Theme::Active().Palette("toggleOff"));
    EXPECT_EQ(track.GetColor(), engine::Theme::Active().Palette("toggleOn")) << "on when made";
    EXPECT_FLOAT_EQ(slider.handle->AnchoredPosition().x, 65.0f);
    std::vector<bool> told;
    slider.OnValueChanged = [&](bool on) { told.push_back(on); };
    app.RunFrames(1);
    slider.SetToggle(false, false);
    EXPECT_EQ(track.GetColor(), engine::Theme::Active().Palette("toggleOff"));
    // 60 units right of the centre is the on side. The half second that follows is twice the 0.25
    // given to Build, so the track has its final colour when it is read.
    engine::Input::InjectTap(ScreenPoint(540 + 60, 960));
    Run(0.5);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_EQ(track.GetColor(), engine::Theme::Active().Palette("toggleOn"));
    EXPECT_EQ(place.Object().FindChild("On")->GetComponent<engine::Text>()->GetText(), "toggle_on")
        << "without tables the label shows its key";
}

} // namespace
} // namespace PTQ
