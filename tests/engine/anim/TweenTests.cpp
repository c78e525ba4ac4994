/*
 * Checks single tweens: easing, delays, loops, killing, clocks, and the factories that drive an
 * object's properties. A tween reads its start value through a getter and writes through a setter,
 * and the app's frames step it through the runner unless it is set to manual update. Tests advance
 * simulated time and compare values, callback order and the runner's count of active tweens. Later
 * tests add a GameObject, so that tweens can be found by target and end when that target is
 * destroyed.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Frames of 1/64 s add up exactly, so times in the tests are exact too.
class TweenTest : public ::testing::Test {
protected:
    // Installing in the constructor puts the runner in place before a test body makes its first
    // tween.
    TweenTest() { TweenRunner::Install(app); }
    // The time scale is static and outlives the test, so a test that slows or stops time must not
    // pass that on to the next one.
    ~TweenTest() override { Time::timeScale = 1.0f; }

    // Both lambdas refer to the caller's float, which has to stay alive while the tween can still
    // step.
    Tween Linear(float& value, float end, float duration) {
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    TestApp app{1.0 / 64.0};
    std::vector<std::string> calls;
};

TEST_F(TweenTest, MovesWithTheDefaultEaseAndEndsExactlyOnTheEndValue) {
    float value = 2.0f;
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 6.0f, 1.0f)
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(value, 2.0f + 4.0f * 0.75f); // OutQuad at half time
    EXPECT_TRUE(tween.IsActive());
    // This runs 0.25 s past the end, so the value has to stop at 6 rather than overshoot.
    app.Advance(0.75);
    EXPECT_FLOAT_EQ(value, 6.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    // Complete comes before kill, and a tween that ends by itself reports both.
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_EQ(TweenRunner::Instance().ActiveTweens(), 0u);
}

TEST_F(TweenTest, ADelayWaitsAndTheStartValueIsReadWhenItEnds) {
    float value = 0.0f;
    Linear(value, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { calls.push_back("start"); });
    app.Advance(0.25);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(calls.empty());
    // This happens at 0.25 s, while the delay still has 0.25 s to go.
    value = 4.0f; // moved by something else while the tween waits
    app.Advance(0.25 + 0.5);
    // The move began at 0.5 s from 4 and is at its half: 4 + (10 - 4) * 0.5 = 7. A start value
    // read at creation would give 5.
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    app.Advance(1.0);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Start is reported once, at the first move, and not again by later steps.
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
}

// A pass lasts 1 s and moves the value by 10, so the whole part of the time picks the pass and the
// fraction gives the place in it. At 11.25 s a yoyo is in pass 11, an odd one counted from 0, so
// it runs back: 10 - 2.5 = 7.5.
TEST_F(TweenTest, LoopsRestartOrComeBackForTheirCount) {
    const struct {
        int loops;
        LoopType type;
        double at;
        float expected;
        bool active;
    } cases[] = {
        {3, LoopType::Restart, 0.5, 5.0f, true},
        {3, LoopType::Restart, 1.25, 2.5f, true},   // second pass from the start again
        {3, LoopType::Restart, 2.75, 7.5f, true},
        {3, LoopType::Restart, 3.5, 10.0f, false},  // ends on the end value
        {2, LoopType::Yoyo, 0.75, 7.5f, true},
        {2, LoopType::Yoyo, 1.25, 7.5f, true},      // on the way back
        {2, LoopType::Yoyo, 2.5, 0.0f, false},      // an even yoyo ends where it began
        {3, LoopType::Yoyo, 3.5, 10.0f, false},
        {-1, LoopType::Restart, 10.25, 2.5f, true}, // endless never ends
        {-1, LoopType::Yoyo, 10.25, 2.5f, true},
        {-1, LoopType::Yoyo, 11.25, 7.5f, true},
    };
    for (const auto& c : cases) {
        // An endless row leaves a tween whose setter refers to that row's local value, so the
        // runner is emptied before the app advances for the next row.
        TweenRunner::Instance().Clear();
        float value = 0.0f;
        int completions = 0;
        Tween tween = Linear(value, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        app.Advance(c.at);
        EXPECT_FLOAT_EQ(value, c.expected) << c.loops << " loops at " << c.at;
        EXPECT_EQ(tween.IsActive(), c.active) << c.loops << " loops at " << c.at;
        // Completion is counted once for the whole tween, not once per pass, and not at all while
        // it is still active.
        EXPECT_EQ(completions, c.active ? 0 : 1) << c.loops << " loops at " << c.at;
    }
}

TEST_F(TweenTest, AYoyoPlaysItsEaseBackwardsOnTheWayBack) {
    float value = 0.0f;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    app.Advance(0.25);
    EXPECT_FLOAT_EQ(value, 10.0f * 0.25f * 0.25f);
    app.Advance(1.0); // 0.25 s into the way back: the forward pass at 0.75
    // Starting the ease afresh on the way back would give 10 - 0.625 = 9.375 here; mirroring the
    // forward pass gives 5.625.
    EXPECT_FLOAT_EQ(value, 10.0f * 0.75f * 0.75f);
}

TEST_F(TweenTest, ACurveTimesTheTweenAndMayOvershoot) {
    float value = 0.0f;
    // The curve's value scales the distance and is not limited to 1: at half time 1.2 * 10 = 12,
    // and the last key at 1 brings it back to 10.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetEase(AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(value, 12.0f);
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, KillStopsInPlaceOrCompletesWhenAsked) {
    float stopped = 0.0f;
    float completed = 0.0f;
    Tween first = Linear(stopped, 10.0f, 1.0f)
        .OnComplete([&] { calls.push_back("first complete"); })
        .OnKill([&] { calls.push_back("first kill"); });
    Tween second = Linear(completed, 10.0f, 1.0f)
        .OnComplete([&] { calls.push_back("second complete"); })
        .OnKill([&] { calls.push_back("second kill"); });
    app.Advance(0.25);
    first.Kill();
    second.Kill(true);
    // A plain kill leaves the value where the last step put it, a quarter of the way.
    EXPECT_FLOAT_EQ(stopped, 2.5f);
    EXPECT_FLOAT_EQ(completed, 10.0f);
    // The first tween reports no completion. The second jumps to its end value and reports
    // complete and then kill, both inside the Kill call.
    EXPECT_EQ(calls, (std::vector<std::string>{"first kill", "second complete", "second kill"}));
    app.Advance(1.0);
    EXPECT_FLOAT_EQ(stopped, 2.5f);
    EXPECT_EQ(calls.size(), 3u);
    first.Kill(); // a second kill does nothing
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndAtTheNextStep) {
    float value = 1.0f;
    bool done = false;
    Linear(value, 3.0f, 0.0f).OnComplete([&] { done = true; });
    // Even with no duration nothing is written at creation; the value changes in the runner's next
    // step.
    EXPECT_FLOAT_EQ(value, 1.0f);
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ATweenMadeInACallbackMovesFromTheNextStep) {
    float first = 0.0f;
    float second = 0.0f;
    // The inner tween is made while the runner is still stepping the outer one. It must not take
    // part in that same step, or second would already have moved at 0.25 s.
    Linear(first, 1.0f, 0.25f).OnComplete([&] { Linear(second, 1.0f, 0.25f); });
    app.Advance(0.25);
    EXPECT_FLOAT_EQ(first, 1.0f);
    EXPECT_FLOAT_EQ(second, 0.0f);
    app.Advance(0.125);
    // 0.125 s of 0.25 s is half way, counted from the frame in which the callback ran.
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Linear(scaled, 10.0f, 1.0f);
    Linear(unscaled, 10.0f, 1.0f).SetUnscaledTime();
    Time::timeScale = 0.0f;
    app.Advance(0.5);
    // Scaled time stood still for this half second, while the unscaled tween covered half its way.
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 5.0f);
    Time::timeScale = 0.5f;
    app.Advance(0.5);
    // Half a second at scale 0.5 is 0.25 s of scaled time, so a quarter of the way.
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 10.0f);
}

TEST_F(TweenTest, ValueHandsEachStepOver) {
    std::vector<float> seen;
    Tween::Value(100.0f, 200.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    app.Advance(0.5);
    // 0.5 s at 64 frames a second makes 32 steps. This is an ASSERT because front and back need a
    // list that is not empty.
    ASSERT_EQ(seen.size(), 32u);
    // The first value handed over is already one step in, 103.125; the start value itself is not
    // reported.
    EXPECT_FLOAT_EQ(seen.front(), 100.0f + 100.0f / 32.0f);
    EXPECT_FLOAT_EQ(seen.back(), 200.0f);
}

TEST_F(TweenTest, AManuallyUpdatedTweenMovesOnlyWhenItsOwnerAdvancesIt) {
    float value = 0.0f;
    Tween tween = Linear(value, 8.0f, 1.0f).SetManualUpdate().OnComplete([&] { calls.push_back("complete"); });
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f) << "the runner leaves it alone";
    // The count covers what the runner steps, so a manual tween is missing from it although it is
    // still alive.
    EXPECT_EQ(TweenRunner::Instance().ActiveTweens(), 0u);
    tween.Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // The total is now 1.25 s, so the surplus is cut off and the value ends on 8.
    tween.Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_FALSE(tween.IsActive());
    // Advancing a finished tween does nothing, which is why complete is listed only once below.
    tween.Advance(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    // This tween has no manual update set, so Advance leaves it alone; otherwise value would be 4.
    Linear(value, 0.0f, 1.0f).Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f) << "a tween of the runner moves only with it";
}

TEST_F(TweenTest, InstallingAgainNeitherDoublesTheStepNorDropsLiveTweens) {
    GameObject& box = GameObject::Create("Box");
    float leftOver = 0.0f;
    Linear(leftOver, 10.0f, 1.0f); // tied to nothing, as if an earlier app had left it
    Tween::Scale(box, 2.0f, 1.0f).SetEase(Ease::Linear);
    // The fixture has already installed the runner in this app, so this is the second time.
    TweenRunner::Install(app);
    app.Advance(0.5);
    // The tween tied to no object is dropped by the second install and never moves.
    EXPECT_FLOAT_EQ(leftOver, 0.0f);
    // The box's tween lives on and steps once per frame: half way from 1 to 2. Two steps per frame
    // would already have brought it to 2.
    EXPECT_FLOAT_EQ(box.transform().LocalScale().x, 1.5f);
}

// The base class builds the app and installs the runner before these members are made. box must
// stay declared before rect, which refers into it.
class ObjectTweenTest : public TweenTest {
protected:
    GameObject& box = GameObject::Create("Box");
    RectTransform& rect = box.transform();
};

TEST_F(ObjectTweenTest, TransformFactoriesDriveTheirProperty) {
    // AnchoredPosition writes both axes, so it runs on a second object, where it does not meet the
    // AnchoredPositionX tween.
    GameObject& other = GameObject::Create("Other");
    rect.SetAnchoredPosition({10.0f, 20.0f});
    Tween::AnchoredPositionX(box, 30.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Scale(box, 2.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Rotation(box, 90.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Size(box, {300.0f, 50.0f}, 0.5f).SetEase(Ease::Linear);
    Tween::RotationY(other, 180.0f, 0.5f).SetEase(Ease::Linear);
    Tween::AnchoredPosition(other, {-40.0f, 80.0f}, 0.5f).SetEase(Ease::Linear);
    app.Advance(0.25);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 20.0f);
    // Only x is driven, so y keeps the 20 it was given.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(rect.Rotation(), 45.0f);
    // The size starts at 100 by 100: 100 + 200 / 2 = 200 wide and 100 - 50 / 2 = 75 high.
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 200.0f);
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 75.0f);
    EXPECT_FLOAT_EQ(other.transform().RotationY(), 90.0f);
    EXPECT_EQ(other.transform().AnchoredPosition(), (Vec2{-20.0f, 40.0f}));
    app.Advance(0.25);
    EXPECT_EQ(rect.LocalScale(), (Vec2{2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(rect.Rotation(), 90.0f);
}

TEST_F(ObjectTweenTest, UiFactoriesFadeTintAndFill) {
    Image& image = box.AddComponent<Image>();
    image.SetColor({0, 0, 0, 255});
    GameObject& badge = GameObject::Create("Badge");
    Image& badgeImage = badge.AddComponent<Image>();
    Tween::Alpha(box, 0.4f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Tween::Color(image, {200, 100, 50, 255}, 0.5f).SetEase(Ease::Linear);
    Tween::Fill(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Alpha(badgeImage, 0.0f, 0.5f).SetEase(Ease::Linear);

    // Fading an object without a group gives it one.
    const CanvasGroup* group = box.GetComponent<CanvasGroup>();
    // The group is there as soon as the fade is made, before a frame has run. The pointer is read
    // below, so a null has to stop the test here.
    ASSERT_NE(group, nullptr);
    app.Advance(0.25);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.7f);
    EXPECT_EQ(image.GetColor(), (Color{100, 50, 25, 255}));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    // Half of 255 is 127.5, which is rounded up to a whole channel value.
    EXPECT_EQ(badgeImage.GetColor().a, 128);
    app.Advance(0.5);
    // At 0.75 s the fade is 0.25 s into its second pass, so it is at the same 0.7 as on the way
    // down.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.7f); // on its way back up
    EXPECT_EQ(image.GetColor(), (Color{200, 100, 50, 255}));
    EXPECT_EQ(badgeImage.GetColor().a, 0);
    // The colour and fill tweens ended at 0.5 s and no longer count.
    EXPECT_EQ(Tween::Kill(box), 1); // the endless fade
}

TEST_F(ObjectTweenTest, AColourHoldsInsideItsTwoEndsUnderAnOvershootingEase) {
    Image& image = box.AddComponent<Image>();
    image.SetColor({100, 0, 0, 255});
    Tween::Color(image, {250, 0, 0, 255}, 1.0f).SetEase(Ease::OutBack);
    app.Advance(0.5); // OutBack is past 1 here: 100 + 150 * 1.09 would not fit a channel
    // The result is the end colour's 250 and not the channel's limit of 255, so it is the two ends
    // that bound it.
    EXPECT_EQ(image.GetColor().r, 250);
}

TEST_F(ObjectTweenTest, ARemovedGraphicTakesItsTweensWithIt) {
    Image& image = box.AddComponent<Image>();
    Tween::Fill(image, 0.0f, 1.0f).OnComplete([&] { calls.push_back("complete"); });
    app.Advance(0.25);
    // Only the component goes. The box stays alive, so the tween has to follow the image and not
    // just its object.
    Component::Destroy(image);
    app.Advance(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TweenRunner::Instance().ActiveTweens(), 0u);
}

TEST_F(ObjectTweenTest, PositionMovesThePivotInWorldUnits) {
    GameObject& parent = GameObject::Create("Parent");
    // Under a parent moved to 192 the box's world position and its anchored position differ, so a
    // tween that mixed them up would miss the target.
    box.SetParent(&parent, false);
    parent.transform().SetAnchoredPosition({192.0f, 0.0f});
    const Vec2 target = rect.WorldPosition() + Vec2{2.0f, -1.0f};
    Tween::Position(box, target, 0.5f);
    app.Advance(0.5);
    // The world position is reached through the parent's transform, so a small rounding error is
    // allowed.
    EXPECT_NEAR(rect.WorldPosition().x, target.x, 1e-4);
    EXPECT_NEAR(rect.WorldPosition().y, target.y, 1e-4);
}

TEST_F(ObjectTweenTest, KillByTargetWithAndWithoutCompleting) {
    GameObject& other = GameObject::Create("Other");
    Tween::AnchoredPositionX(box, 100.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("x done"); });
    Tween::Scale(box, 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("scale done"); });
    Tween::Rotation(other, 90.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("other done"); });
    app.Advance(0.5);

    // Both tweens on the box go, and the one on the other object is left running.
    EXPECT_EQ(Tween::Kill(box), 2);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50.0f);
    EXPECT_FALSE(Tween::IsTweening(box));
    EXPECT_TRUE(Tween::IsTweening(other));

    EXPECT_EQ(Tween::Kill(other, true), 1);
    // Killing with completion writes the end value at once, although only half the time has
    // passed.
    EXPECT_FLOAT_EQ(other.transform().Rotation(), 90.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"other done"});

    app.Advance(1.0);
    // A further second passes without a change, so the killed tween no longer writes.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50.0f);
    EXPECT_EQ(Tween::Kill(box), 0);
}

TEST_F(ObjectTweenTest, KillByTargetFollowsALaterTargetAndGoesInTheOrderTweensWereMade) {
    GameObject& other = GameObject::Create("Other");
    float first = 0.0f;
    float moved = 0.0f;
    Tween given = Linear(first, 1.0f, 1.0f).OnComplete([&] { calls.push_back("given"); });
    Tween::Scale(box, 3.0f, 1.0f).OnComplete([&] { calls.push_back("made on box"); });
    // A tween has one target and the later call replaces the earlier, so this one belongs to other
    // and Kill on box must pass it by.
    Linear(moved, 1.0f, 1.0f).SetTarget(box).SetTarget(other).OnComplete([&] { calls.push_back("moved"); });
    // given gets its target last but was made first. The order below follows the making, not the
    // moment the target was set.
    given.SetTarget(box);
    app.Advance(0.25);

    EXPECT_TRUE(Tween::IsTweening(box));
    EXPECT_EQ(Tween::Kill(box, true), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"given", "made on box"}));
    EXPECT_FALSE(Tween::IsTweening(box));
    EXPECT_TRUE(Tween::IsTweening(other));
    EXPECT_EQ(Tween::Kill(other), 1);
}

TEST_F(ObjectTweenTest, ADestroyedTargetTakesItsTweensWithoutCallbacks) {
    GameObject& survivor = GameObject::Create("Survivor");
    Tween::Scale(box, 3.0f, 1.0f)
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    Tween::Scale(survivor, 3.0f, 1.0f);
    app.Advance(0.25);
    GameObject::Destroy(box);
    app.Advance(1.0);
    // Neither complete nor kill is reported, unlike a call to Kill, which does report kill.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TweenRunner::Instance().ActiveTweens(), 0u);
    // 1.25 s have passed, so the survivor's tween has run its full second undisturbed.
    EXPECT_EQ(survivor.transform().LocalScale(), (Vec2{3.0f, 3.0f}));
}

TEST_F(ObjectTweenTest, ALinkedOwnerTakesThePlainTweenWithIt) {
    float value = 0.0f;
    auto owner = std::make_unique<Lifetime>();
    // A tween over a plain float has no object to follow; the token ties it to owner instead.
    Linear(value, 10.0f, 1.0f).SetLink(owner->Token()).OnComplete([&] { calls.push_back("complete"); });
    app.Advance(0.5);
    owner.reset();
    app.Advance(1.0);
    // The value stays where it was when the owner went, halfway.
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ObjectTweenTest, ShakesAndPunchesSettleBackOnTheStartValue) {
    rect.SetAnchoredPosition({5.0f, 5.0f});
    rect.SetRotation(10.0f);
    Tween::ShakeRotation(box, 0.5f, 90.0f, 10, 90.0f, true);
    Tween::PunchScale(box, {0.5f, 0.5f}, 0.5f, 4, 0.5f);
    Tween::ShakePosition(box, 0.5f, {20.0f, 20.0f});
    float largestTurn = 0.0f;
    float largestScale = 0.0f;
    // Starts above any scale the punch can reach, so the first frame replaces it.
    float smallestScale = 10.0f;
    // 32 frames are the full 0.5 s. The extremes lie between start and end, so they are gathered
    // frame by frame.
    for (int frame = 0; frame < 32; ++frame) {
        app.RunFrames(1);
        largestTurn = std::max(largestTurn, std::abs(rect.Rotation() - 10.0f));
        largestScale = std::max(largestScale, rect.LocalScale().x);
        smallestScale = std::min(smallestScale, rect.LocalScale().x);
        EXPECT_LE(std::abs(rect.Rotation() - 10.0f), 90.0f + 1e-3f);
        // Each axis may swing by 20, so the offset can reach the diagonal, 20 * sqrt(2). 1.4143 is
        // that root rounded up.
        EXPECT_LE((rect.AnchoredPosition() - Vec2{5.0f, 5.0f}).Length(), 20.0f * 1.4143f);
    }
    EXPECT_GT(largestTurn, 10.0f);
    EXPECT_GT(largestScale, 1.2f);
    EXPECT_LT(smallestScale, 1.0f);           // springs back past the start
    EXPECT_GT(smallestScale, 1.0f - 0.5f * 0.5f); // by no more than elasticity allows
    // After the last frame the three values are back on the start, 10 degrees, scale 1 and (5, 5),
    // with nothing left over from the swings.
    EXPECT_FLOAT_EQ(rect.Rotation(), 10.0f);
    EXPECT_EQ(rect.LocalScale(), (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{5.0f, 5.0f}));
}

} // namespace
} // namespace engine
