/*
 * Plays UIAnimation components on a single object and compares the driven property with values
 * worked out from duration, easing, delay and loop settings. A test gets its component from a
 * factory such as PositionX, from GetUIAnimation or by adding it directly, sets the remaining
 * fields, calls Play and then steps the clock by whole frames. Most durations are 0.25 s, so frame
 * 8 is the middle of a pass and frame 16 its end. Later tests cover which component a factory
 * hands back and what stays behind after a stop, a finish or a removal.
 */
#include <functional>
#include <string>
#include <vector>
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/UIAnimation.h"
#include "tests/game/ui/UIFixture.h"

namespace PTQ {
namespace {

using Type = UIAnimation::Type;

struct UIAnimationTest : UIFixture {
    // The base class with its app is built first, then object, then rect, which refers into
    // object; the order of these two members matters.
    engine::GameObject& object = engine::GameObject::Create("Target");
    engine::RectTransform& rect = object.transform();

    UIAnimationTest() { app.RunFrames(1); }
};

TEST_F(UIAnimationTest, EachTypeDrivesItsOwnPropertyAndKeepsTheOtherCoordinate) {
    rect.SetAnchoredPosition({5, 7});
    rect.SetSizeDelta({100, 200});
    rect.SetLocalScale({2, 3});
    struct Case {
        Type type;
        float to;
        std::function<float()> driven;
        std::function<float()> kept;
        // What the untouched coordinate must still read after the animation.
        float keptValue;
    };
    // The rows share one object and run in order, so a kept value may come from an earlier row:
    // PositionY expects x at 50, where PositionX left it, and Height expects the width of 300 set
    // just before. Moving a row changes these numbers. Rotation has no second coordinate, so its
    // row watches the width instead.
    const std::vector<Case> cases{
        {Type::PositionX, 50, [&] { return rect.AnchoredPosition().x; }, [&] { return rect.AnchoredPosition().y; }, 7},
        {Type::PositionY, 60, [&] { return rect.AnchoredPosition().y; }, [&] { return rect.AnchoredPosition().x; }, 50},
        {Type::ScaleX, 4, [&] { return rect.LocalScale().x; }, [&] { return rect.LocalScale().y; }, 3},
        {Type::ScaleY, 5, [&] { return rect.LocalScale().y; }, [&] { return rect.LocalScale().x; }, 4},
        {Type::Width, 300, [&] { return rect.SizeDelta().x; }, [&] { return rect.SizeDelta().y; }, 200},
        {Type::Height, 400, [&] { return rect.SizeDelta().y; }, [&] { return rect.SizeDelta().x; }, 300},
        {Type::RotationZ, 45, [&] { return rect.Rotation(); }, [&] { return rect.SizeDelta().x; }, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UIAnimation::NameOf(c.type)));
        UIAnimation& animation = UIAnimation::GetUIAnimation(object, c.type);
        // The pass starts from whatever the property holds now, so no start value has to be given
        // for each type.
        animation.useCurrentFrom = true;
        animation.toValue = c.to;
        animation.duration = 0.25f;
        animation.Play();
        app.RunFrames(16);
        EXPECT_FLOAT_EQ(c.driven(), c.to);
        EXPECT_FLOAT_EQ(c.kept(), c.keptValue);
        EXPECT_FALSE(animation.IsPlaying());
    }
}

TEST_F(UIAnimationTest, StylesShapeTheProgress) {
    struct Case {
        engine::Ease style;
        float atHalf;
    };
    // Expected positions at half time on the way from 0 to 100: linear gives 50, InCubic 0.5 * 0.5
    // * 0.5 = 0.125 and so 12.5, OutCubic 1 - 0.125 = 0.875 and so 87.5.
    const Case cases[] = {
        {engine::Ease::Linear, 50.0f},
        {engine::Ease::InCubic, 12.5f},
        {engine::Ease::OutCubic, 87.5f},
    };
    for (const Case& c : cases) {
        // The factory returns the same component in each round, still carrying the last row's
        // style, so the style is set again before Play.
        UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 0.5f);
        animation.style = c.style;
        animation.Play();
        app.RunFrames(16);
        EXPECT_NEAR(rect.AnchoredPosition().x, c.atHalf, 0.01f);
        app.RunFrames(16);
        EXPECT_NEAR(rect.AnchoredPosition().x, 100.0f, 0.01f);
    }
}

TEST_F(UIAnimationTest, CustomCurveMayOvershoot) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 0.5f);
    // The curve ends at 1.5 instead of 1, so the position ends at 0 + 1.5 * 100 = 150. Progress is
    // not clamped for a position, in contrast to colours further down.
    animation.animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1.5f);
    animation.Play();
    app.RunFrames(32);
    EXPECT_NEAR(rect.AnchoredPosition().x, 150.0f, 0.01f);
}

TEST_F(UIAnimationTest, ZeroDurationJumpsToTheEndOnTheFirstFrame) {
    int finished = 0;
    UIAnimation& animation = UIAnimation::PositionY(rect, 10, 80, 0.0f);
    // The callback receives the animated object itself, compared here by address, and must have
    // run exactly once after a single frame.
    animation.OnAnimationFinished = [&](engine::GameObject& done) {
        EXPECT_EQ(&done, &object);
        ++finished;
    };
    animation.Play();
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 80);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimationTest, ReversePingPongsBetweenTheCurrentValueAndTheEnd) {
    rect.SetAnchoredPosition({20, 0});
    // This overload takes no start value, so the passes swing between the position at Play, 20,
    // and the end, 120.
    UIAnimation& animation = UIAnimation::PositionX(rect, 120, 0.25f);
    animation.loops = -1;
    animation.loopType = engine::LoopType::Yoyo;
    int finished = 0;
    animation.OnAnimationFinished = [&](engine::GameObject&) { ++finished; };
    animation.Play();
    const float expected[] = {120, 20, 120, 20};
    for (float end : expected) {
        app.RunFrames(8);
        // Both directions cross the middle, (20 + 120) / 2 = 70, after eight of a pass's 16
        // frames.
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 70.0f);
        app.RunFrames(8);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, end);
    }
    // A loop count of -1 has no last pass, so after four passes the animation still plays and the
    // finish callback has not run.
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_EQ(finished, 0);
}

TEST_F(UIAnimationTest, RepeatFromTheCurrentValueStaysAtTheEndAfterThePass) {
    rect.SetLocalScale({1, 1});
    UIAnimation& animation = UIAnimation::ScaleX(rect, 2.0f, 0.25f);
    animation.loops = -1;
    animation.Play();
    // One frame past the end of the first pass. Every later pass starts from the current value,
    // now 2, and so runs from 2 to 2: the object stands still while the animation goes on playing.
    app.RunFrames(17);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 2.0f);
    app.RunFrames(8);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 2.0f);
    EXPECT_TRUE(animation.IsPlaying());
}

TEST_F(UIAnimationTest, RepeatWithAStartValueRunsThePassAgain) {
    UIAnimation& animation = UIAnimation::ScaleY(rect, 0.0f, 1.0f, 0.25f);
    animation.loops = -1;
    animation.Play();
    app.RunFrames(16);
    // Eight frames into the second pass, which began at the given 0 again: 8 / 16 = 0.5.
    app.RunFrames(8);
    EXPECT_FLOAT_EQ(rect.LocalScale().y, 0.5f);
}

TEST_F(UIAnimationTest, StartDelayHoldsEveryPass) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 10, 0.25f);
    animation.startDelay = 0.5f;
    // With this flag Play itself writes the start value, before the delay has passed. The object
    // is moved to -5 below so that the jump to 0 can be seen.
    animation.startOnFirstFrame = true;
    rect.SetAnchoredPosition({-5, 0});
    animation.Play();
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 0.0f) << "the start value is put in place at once";
    // The 0.5 s delay is 32 frames. Up to frame 31 IsPlaying is false; on frame 32 the pass begins
    // at its start value, and 16 more frames finish it.
    app.RunFrames(31);
    EXPECT_FALSE(animation.IsPlaying());
    app.RunFrames(1);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 0.0f);
    app.RunFrames(16);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10.0f);
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(UIAnimationTest, ARepeatWaitsTheStartDelayBeforeEveryPass) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 10, 0.25f);
    animation.loops = -1;
    animation.startDelay = 0.25f;
    animation.Play();
    // 16 frames of delay and 16 of motion bring the first pass to its end.
    app.RunFrames(32);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10.0f);
    app.RunFrames(8);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10.0f) << "the next pass has not begun";
    // 24 frames have now gone by since the first pass ended: 16 of waiting and 8 of motion, so x
    // is 10 * 8 / 16 = 5.
    app.RunFrames(16);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 5.0f);
}

TEST_F(UIAnimationTest, CountedYoyoEasesEveryPassForwardAndFinishesOnce) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 0.25f);
    // The count is of single passes, not of round trips: three passes go out, back and out, and
    // end at 100.
    animation.loops = 3;
    animation.loopType = engine::LoopType::Yoyo;
    animation.style = engine::Ease::InCubic;
    int finished = 0;
    animation.OnAnimationFinished = [&](engine::GameObject&) { ++finished; };
    animation.Play();
    // The way back is eased from its own start and is not the first pass played in reverse: at
    // half time it has covered 12.5 of the 100 units, leaving 87.5.
    const float halfway[] = {12.5f, 87.5f, 12.5f};
    const float ends[] = {100.0f, 0.0f, 100.0f};
    for (int pass = 0; pass < 3; ++pass) {
        app.RunFrames(8);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, halfway[pass]) << "pass " << pass;
        app.RunFrames(8);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, ends[pass]) << "pass " << pass;
    }
    // Another pass worth of frames shows that nothing moves and no second finish is called after
    // the last pass.
    app.RunFrames(16);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 100.0f);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimationTest, FactoriesReuseTheLiveComponentOfTheirProperty) {
    UIAnimation& first = UIAnimation::PositionX(rect, 100, 1.0f);
    first.loops = -1;
    first.loopType = engine::LoopType::Yoyo;
    UIAnimation& second = UIAnimation::PositionX(rect, 0, 300, 0.25f);
    UIAnimation& other = UIAnimation::PositionY(rect, 50, 0.25f);
    // There is one component for each property of an object. The second PositionX call replaces
    // the ends and the duration on the first component but leaves its loop settings, while
    // PositionY gets a component of its own.
    EXPECT_EQ(&first, &second);
    EXPECT_NE(&first, &other);
    EXPECT_EQ(second.loops, -1) << "other fields keep their values";
    EXPECT_EQ(second.loopType, engine::LoopType::Yoyo);
    EXPECT_FALSE(second.useCurrentFrom);
    EXPECT_FALSE(second.destroyOnFinish);
    // Undoes the endless loop kept from the first call, so that the animation is a single pass
    // ending at 300.
    second.loops = 1;
    second.Play();
    app.RunFrames(16);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 300.0f) << "the second end value wins";
    EXPECT_EQ(object.GetComponents<UIAnimation>().size(), 2u);
}

TEST_F(UIAnimationTest, RestartingAMovingComponentGoesOnFromWhereTheObjectIs) {
    UIAnimation::PositionX(rect, 0, 100, 0.25f).Play();
    app.RunFrames(8);
    UIAnimation::PositionX(rect, 0, 0.25f).Play();
    app.RunFrames(1);
    // Eight frames took x to 50. The new pass runs from there to 0 in 16 frames, so its first
    // frame gives 50 - 50 / 16 = 46.875; starting again from 0 or 100 would give another number.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 46.875f);
}

TEST_F(UIAnimationTest, StopOrRemovalLeavesThePropertyAndCallsNothing) {
    struct Case {
        const char* how;
        std::function<void(UIAnimation&)> end;
        // The width at which the motion ends: 8 of 16 frames give 100 + 50 = 150, and a ninth
        // gives 100 + 100 * 9 / 16 = 156.25.
        float width;
    };
    const Case cases[] = {
        {"stopped", [](UIAnimation& animation) { animation.Stop(); }, 150.0f},
        // Removal happens at the end of the next frame, which still moves it once.
        {"removed", [](UIAnimation& animation) { engine::Component::Destroy(animation); }, 156.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        bool finished = false;
        UIAnimation& animation = UIAnimation::Width(rect, 100, 200, 0.25f);
        animation.OnAnimationFinished = [&](engine::GameObject&) { finished = true; };
        animation.Play();
        app.RunFrames(8);
        c.end(animation);
        // Twice the full duration, so a pass that still ran or a late callback would show.
        app.RunFrames(32);
        EXPECT_FLOAT_EQ(rect.SizeDelta().x, c.width);
        EXPECT_FALSE(finished);
    }
}

TEST_F(UIAnimationTest, HeightWithoutAStartValueStartsFromTheCurrentHeight) {
    rect.SetSizeDelta({10, 40});
    UIAnimation::Height(rect, 140, 0.25f).Play();
    app.RunFrames(8);
    // Halfway from the current 40 to 140.
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 90.0f);
}

TEST_F(UIAnimationTest, ColourBlendsChannelsWithTheProgressClamped) {
    engine::Image& image = object.AddComponent<engine::Image>();
    UIAnimation& animation = UIAnimation::Color(image, {0, 0, 0, 255}, {200, 100, 50, 55}, 0.25f);
    // The curve rises to 2, so progress is twice the elapsed share. After 4 of 16 frames it is
    // 0.5, which gives 100, 50, 25 and, for alpha, 255 - 100 = 155. At the end it would be 2 and
    // is held at 1; unclamped, red would reach 400.
    animation.animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 2.0f);
    animation.Play();
    app.RunFrames(4);
    EXPECT_EQ(image.GetColor(), (engine::Color{100, 50, 25, 155}));
    app.RunFrames(12);
    EXPECT_EQ(image.GetColor(), (engine::Color{200, 100, 50, 55}));
}

TEST_F(UIAnimationTest, ColourWithoutAGraphicIsRefused) {
    engine::LogCapture log;
    UIAnimation& animation = UIAnimation::GetUIAnimation(object, Type::Color);
    animation.duration = 0.25f;
    animation.Play();
    // The object has no graphic to colour, so Play does not start and logs a line naming the type
    // and the object.
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(log.Contains("[UIAnimation] Cannot play Color animation on Target"));
}

TEST_F(UIAnimationTest, AlphaAddsAFadingGroupAndRemovesItWithItself) {
    UIAnimation& animation = UIAnimation::Alpha(object, 1.0f, 0.0f, 0.25f);
    animation.destroyOnFinish = true;
    bool finished = false;
    animation.OnAnimationFinished = [&](engine::GameObject&) { finished = true; };
    animation.Play();
    // The object had no CanvasGroup at the beginning; one must be there by the time Play returns.
    engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    app.RunFrames(8);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    // This ends the pass, and destroyOnFinish then takes away both the component and the group
    // added for it, so the group pointer must not be read from here on.
    app.RunFrames(8);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(object.GetComponents<UIAnimation>().empty());
    EXPECT_EQ(object.GetComponent<engine::CanvasGroup>(), nullptr);
}

TEST_F(UIAnimationTest, AComponentBeingRemovedIsNeverHandedOutAgain) {
    UIAnimation& first = UIAnimation::Alpha(object, 0.5f, 0.25f);
    UIAnimation::DestroyAllAnimations(object);
    // Removal is only marked at this point and the component still exists until a frame has run,
    // so it can be asked. A factory that returned it now would hand out something about to vanish.
    EXPECT_TRUE(first.IsBeingRemoved());
    UIAnimation& second = UIAnimation::Alpha(object, 0.5f, 0.25f);
    EXPECT_NE(&second, &first);
    app.RunFrames(1);
    EXPECT_EQ(object.GetComponents<UIAnimation>().size(), 1u);
}

TEST_F(UIAnimationTest, PlayOnStartAndGroupsById) {
    UIAnimation& placed = object.AddComponent<UIAnimation>();
    placed.type = Type::PositionX;
    placed.id = "intro";
    placed.fromValue = 0;
    placed.toValue = 30;
    placed.duration = 0.25f;
    placed.playOnStart = true;
    UIAnimation& sibling = object.AddComponent<UIAnimation>();
    sibling.type = Type::PositionY;
    sibling.id = "intro";
    sibling.toValue = 30;
    sibling.duration = 0.25f;
    // 16 frames for the pass and two to spare for its start. Only the component with playOnStart
    // moves; its sibling leaves y at 0.
    app.RunFrames(18);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0.0f);
    // Playing by id starts every component with that id, including the one that has already
    // finished and the one that never started by itself.
    UIAnimation::PlayAllById(object, "intro");
    EXPECT_TRUE(placed.IsPlaying());
    EXPECT_TRUE(sibling.IsPlaying());
    UIAnimation::StopAllById(object, "intro");
    EXPECT_FALSE(placed.IsPlaying());
    EXPECT_FALSE(sibling.IsPlaying());
    EXPECT_EQ(UIAnimation::GetAnimationsById(object, "intro").size(), 2u);
    UIAnimation::DestroyAllAnimations(object);
    // Destroyed components drop out of the lookup at once, without a frame being run in between.
    EXPECT_TRUE(UIAnimation::GetAnimationsById(object, "intro").empty());
}

} // namespace
} // namespace PTQ
