/*
 * Samples the shake, pulse and twist effects of UIControlBase at set times and checks its
 * CanvasGroup lookup and its text fallback. An effect is started, then Expect runs the clock from
 * sample to sample and compares the property read by the given function.
 */
#include <vector>
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIControlBase.h"
#include "tests/game/ui/UIFixture.h"

namespace PTQ {
namespace {

struct UIControlBaseTest : UIFixture {
    engine::GameObject& object = engine::GameObject::Create("Control");
    UIControlBase& control = object.AddComponent<UIControlBase>();
    engine::RectTransform& rect = object.transform();

    UIControlBaseTest() { app.RunFrames(1); }

    struct Sample {
        double at;
        float value;
    };
    // Runs the clock through the samples (seconds since the effect began) and checks each.
    template <typename Read> void Expect(const std::vector<Sample>& samples, Read read) {
        double now = 0;
        for (const Sample& sample : samples) {
            // Sample times count from the start of the call, so only the gap to the previous one
            // is run. They must rise and be multiples of 1/64 s to fall exactly on a frame.
            Run(sample.at - now);
            now = sample.at;
            EXPECT_FLOAT_EQ(read(), sample.value) << "at " << sample.at << " s";
        }
    }
};

TEST_F(UIControlBaseTest, ShakeSwingsLeftAndRightOneStepEachThenSettles) {
    rect.SetAnchoredPosition({40, 0});
    // Three swings of 10 around 40, 0.25 s each: 30, 50, 30, then one more step back to 40.
    control.Shake(40, 3, 10, 0.25f);
    Expect({{0.125, 35}, {0.25, 30}, {0.375, 40}, {0.5, 50}, {0.75, 30}, {0.875, 35}, {1.0, 40}, {1.5, 40}},
           [&] { return rect.AnchoredPosition().x; });
}

TEST_F(UIControlBaseTest, PulseGrowsAndShrinksInHalfSteps) {
    control.Pulse({1, 2}, 2, 1.5f, 0.5f);
    Expect({{0.125, 1.25f}, {0.25, 1.5f}, {0.5, 1.0f}, {0.75, 1.5f}, {1.0, 1.0f}, {1.5, 1.0f}},
           [&] { return rect.LocalScale().x; });
    control.Pulse({1, 2}, 1, 1.5f, 0.5f);
    // The factor multiplies the base scale, so y peaks at 2 * 1.5 = 3 after half a step.
    Expect({{0.25, 3.0f}, {0.5, 2.0f}}, [&] { return rect.LocalScale().y; });
}

TEST_F(UIControlBaseTest, TwistTurnsLeftSwingsThenComesBackToZero) {
    rect.SetRotation(30);
    control.Twist(2, 10, 0.25f);
    EXPECT_FLOAT_EQ(rect.Rotation(), 30.0f);
    // The first frame gives -10 / 16 = -0.625, so the swing starts from 0 and not from the earlier
    // 30.
    Expect({{0.015625, -0.625f}, {0.25, -10}, {0.375, 0}, {0.5, 10}, {0.75, -10}, {1.0, 0}, {1.25, 0}},
           [&] { return rect.Rotation(); });
}

TEST_F(UIControlBaseTest, StartingAnEffectAgainStopsItsEarlierRun) {
    control.Shake(0, 4, 10, 0.25f);
    Run(0.25);
    control.Shake(0, 1, 20, 0.25f);
    // The first run had four swings; any remainder of it would disturb these values.
    Expect({{0.25, -20}, {0.5, 0}, {1.5, 0}}, [&] { return rect.AnchoredPosition().x; });
}

TEST_F(UIControlBaseTest, FadingGroupIsFoundOnceOrAdded) {
    engine::CanvasGroup& group = control.CG();
    EXPECT_EQ(&control.CG(), &group);
    EXPECT_EQ(object.GetComponents<engine::CanvasGroup>().size(), 1u);

    engine::GameObject& other = engine::GameObject::Create("Other");
    engine::CanvasGroup& placed = other.AddComponent<engine::CanvasGroup>();
    EXPECT_EQ(&other.AddComponent<UIControlBase>().CG(), &placed);
}

TEST_F(UIControlBaseTest, LocalizedStringFallsBackToTheKey) {
    EXPECT_EQ(UIControlBase::GetLocalizedString("quit_popup_title"), "quit_popup_title");
}

} // namespace
} // namespace PTQ
