/*
 * Plays small clips on a gift box object and checks poses, events and clip switches frame by
 * frame. The fixture builds the box switched off, with an Animator, an EventLog and three clips; a
 * test then switches it on, plays or triggers a clip and advances the app's clock. Tracks write
 * into the transform, the image or the child "Lid", while events reach the receivers on the same
 * object. Values can be compared closely because the frame length is an exact binary fraction.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Writes down every event it hears, and may act on one.
class EventLog : public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    std::function<void(std::string_view)> onEvent;

    void OnAnimationEvent(std::string_view eventName) override {
        // Written down before the callback runs, so the order in the list stays right even if the
        // callback switches clips.
        heard.emplace_back(eventName);
        // The callback is optional, and calling an empty std::function would throw.
        if (onEvent) onEvent(eventName);
    }
};

// The events are added out of time order on purpose of the check that they still arrive as Begin,
// Half, ShowComplete.
AnimationClip ShowClip() {
    AnimationClip clip("Show");
    clip.AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f))
        .AddTrack("Lid", AnimatedProperty::Rotation, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f))
        .AddEvent(1.0f, "ShowComplete")
        .AddEvent(0.0f, "Begin")
        .AddEvent(0.5f, "Half");
    return clip;
}

// A looping clip of one second whose rotation crosses 0 exactly when "Tick" is due.
AnimationClip IdleClip() {
    AnimationClip clip("Idle", true);
    clip.AddTrack("", AnimatedProperty::Rotation, AnimationCurve::Linear(0.0f, -10.0f, 1.0f, 10.0f))
        .AddEvent(0.5f, "Tick");
    return clip;
}

// Its event sits on the last key, so it also shows that an event at the very end of a clip is not
// lost.
AnimationClip OpenClip() {
    AnimationClip clip("Open");
    clip.AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 2.0f))
        .AddEvent(0.5f, "Opened");
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        TweenRunner::Install(app);
        // Off before any clip is added, so nothing plays until a test switches the box on.
        box.SetActive(false);
        box.CreateChild("Lid");
        animator.AddClip(ShowClip());
        animator.AddClip(IdleClip());
        animator.AddClip(OpenClip());
        animator.MapTrigger("Open", "Open");
        animator.MapTrigger("Show", "Show");
    }
    // The time scale is global; left at 0 by one test, it would stop the clocks of those that
    // follow.
    ~AnimatorTest() override { Time::timeScale = 1.0f; }

    // Members are built in the order they are declared: the app first, then the box, then the
    // components that live on it. At 1/64 second a frame, Advance(0.25) is exactly 16 frames.
    TestApp app{1.0 / 64.0};
    GameObject& box = GameObject::Create("Gift");
    Animator& animator = box.AddComponent<Animator>();
    EventLog& events = box.AddComponent<EventLog>();
    RectTransform& rect = box.transform();
};

TEST_F(AnimatorTest, EventsArriveByNameAtTheirTimesWhileTracksMoveTheirObjects) {
    box.SetActive(true);
    animator.Play("Show");
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 0.0f); // the first pose at once
    app.Advance(0.25);
    EXPECT_EQ(events.heard, std::vector<std::string>{"Begin"});
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 0.25f);
    // A quarter of the way to 90 degrees.
    EXPECT_FLOAT_EQ(box.FindChild("Lid")->transform().Rotation(), 22.5f);
    app.Advance(0.25);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"Begin", "Half"}));
    app.Advance(0.5);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"Begin", "Half", "ShowComplete"}));
    EXPECT_FALSE(animator.IsPlaying());
    // Running on past the end must not send the events again or move the pose.
    app.Advance(1.0);
    EXPECT_EQ(events.heard.size(), 3u);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 1.0f); // holds its last pose
}

TEST_F(AnimatorTest, EveryReceiverHearsAndAnEventNobodyHearsIsLogged) {
    EventLog& second = box.AddComponent<EventLog>();
    box.SetActive(true);
    animator.Play("Open");
    app.Advance(0.5);
    EXPECT_EQ(events.heard, std::vector<std::string>{"Opened"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"Opened"});

    LogCapture log;
    // This object gets an Animator but no receiver, which is the case that must be logged.
    GameObject& bare = GameObject::Create("Bare");
    Animator& lonely = bare.AddComponent<Animator>();
    lonely.AddClip(OpenClip());
    lonely.Play("Open");
    app.Advance(0.5);
    EXPECT_TRUE(log.Contains("[Animator] event \"Opened\" of clip \"Open\" on \"Bare\" has no receiver"));
}

TEST_F(AnimatorTest, TheDefaultClipPlaysOnEnableAndTriggersSwitchClips) {
    LogCapture log;
    animator.SetDefaultClip("Idle");
    box.SetActive(true);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    EXPECT_FLOAT_EQ(rect.Rotation(), -10.0f);
    // The ticks fall at 0.5, 1.5 and 2.5, so the last one arrives on the final frame, where the
    // rotation is halfway from -10 to 10.
    app.Advance(2.5);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"Tick", "Tick", "Tick"})); // a looping clip tells each pass
    EXPECT_FLOAT_EQ(rect.Rotation(), 0.0f);

    animator.SetTrigger("Open");
    EXPECT_EQ(animator.CurrentClip(), "Open");
    // Open starts from its first key at once, without waiting for the next frame.
    EXPECT_FLOAT_EQ(rect.LocalScale().y, 1.0f);
    app.Advance(1.0);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"Tick", "Tick", "Tick", "Opened"}));
    EXPECT_FLOAT_EQ(rect.LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(rect.Rotation(), 0.0f); // Idle no longer moves it

    // An unknown trigger is logged and leaves the current clip in place.
    animator.SetTrigger("Wobble");
    EXPECT_TRUE(log.Contains("[Animator] no clip for trigger \"Wobble\" on \"Gift\""));
    EXPECT_EQ(animator.CurrentClip(), "Open");

    animator.PlayDefault();
    EXPECT_EQ(animator.CurrentClip(), "Idle");

    // Off and on again: back to the default.
    animator.Play("Show");
    box.SetActive(false);
    box.SetActive(true);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
}

TEST_F(AnimatorTest, AClipAskedForWhileOffPlaysInPlaceOfTheDefault) {
    animator.SetDefaultClip("Idle");
    // The request is kept while the box is off: no clip is current yet, and switching on then
    // plays it rather than Idle.
    animator.SetTrigger("Show");
    EXPECT_TRUE(animator.CurrentClip().empty());
    box.SetActive(true);
    EXPECT_EQ(animator.CurrentClip(), "Show");
}

TEST_F(AnimatorTest, AReceiverSwitchingClipsStopsTheOldClipsLaterEvents) {
    AnimationClip clip("Burst");
    // First and Second share one time, so the switch made during First must also hold back an
    // event due on the same frame, not just the later Third.
    clip.AddEvent(0.25f, "First").AddEvent(0.25f, "Second").AddEvent(0.5f, "Third");
    animator.AddClip(clip);
    events.onEvent = [this](std::string_view name) {
        if (name == "First") animator.SetTrigger("Open");
    };
    box.SetActive(true);
    animator.Play("Burst");
    // Open begins at about 0.25 and sends its event half a second later, well within this second.
    app.Advance(1.0);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"First", "Opened"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTimeIsStopped) {
    GameObject& other = GameObject::Create("Other");
    Animator& realTime = other.AddComponent<Animator>();
    realTime.AddClip(OpenClip());
    realTime.unscaledTime = true;
    box.SetActive(true);
    animator.Play("Open");
    realTime.Play("Open");
    // Scaled time stands still, yet the app still runs its frames, and only the animator on
    // unscaled time moves on.
    Time::timeScale = 0.0f;
    app.Advance(0.25);
    EXPECT_FLOAT_EQ(rect.LocalScale().y, 1.0f);
    // Half of the way from 1 to 2, since 0.25 is half of the clip's 0.5 seconds.
    EXPECT_FLOAT_EQ(other.transform().LocalScale().y, 1.5f);
}

TEST_F(AnimatorTest, UiTracksFadeTintAndFill) {
    Image& image = box.AddComponent<Image>();
    AnimationClip clip("Fade");
    clip.AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f))
        .AddTrack("", AnimatedProperty::ColorG, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f))
        .AddTrack("", AnimatedProperty::FillAmount, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f))
        .AddTrack("", AnimatedProperty::Active, AnimationCurve::Steps({{0.0f, 1.0f}, {1.0f, 0.0f}}));
    animator.AddClip(clip);
    box.SetActive(true);
    animator.Play("Fade");
    app.Advance(0.5);
    // The test adds no CanvasGroup of its own; the alpha track has to bring one.
    ASSERT_NE(box.GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(box.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(image.GetColor().g, 128);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    app.Advance(0.5);
    // An Active track can switch off the very object that its animator sits on.
    EXPECT_FALSE(box.ActiveSelf());
}

TEST_F(AnimatorTest, AMissingTrackObjectIsLoggedAndSkipped) {
    LogCapture log;
    AnimationClip clip("Broken");
    clip.AddTrack("Nowhere", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f))
        .AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    animator.AddClip(clip);
    box.SetActive(true);
    animator.Play("Broken");
    app.Advance(0.5);
    EXPECT_TRUE(log.Contains("[Animator] clip \"Broken\" on \"Gift\" has no object \"Nowhere\""));
    // The track for the missing object is skipped alone; the other one in the same clip still
    // moves its object.
    EXPECT_FLOAT_EQ(rect.LocalScale().y, 0.5f);
}

} // namespace
} // namespace engine
