/*
 * Checks that a JSON description becomes clips, triggers and a default clip, that an Animator set
 * up from it plays them, and that a bad description is refused with a useful message. Parse
 * returns an empty result on failure and puts the reason in the error string passed to it. The
 * reading test and the playing test share one gift box description, so a change to its numbers
 * touches both.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "engine/anim/AnimatorData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TestApp.h"

namespace engine {
namespace {

// A key is [time, value], optionally followed by two tangents. Without an interpolation the curve
// is linear between keys; "smooth" flattens it at each key and "step" holds each value. A track
// without a path moves the animator's own object, and one with a path moves the named child.
constexpr const char* giftBox = R"({
  "default": "Idle",
  "triggers": {"Open": "GiftOpen", "Reset": "Idle"},
  "clips": [
    {"name": "Idle", "loop": true,
     "tracks": [{"property": "Rotation", "interpolation": "smooth", "keys": [[0, 0], [0.5, 10], [1, 0]]}]},
    {"name": "GiftOpen", "length": 1.5,
     "tracks": [
       {"path": "Lid", "property": "AnchoredPositionY", "keys": [[0, 0], [0.5, 40], [1, 20]]},
       {"path": "Lid", "property": "Active", "interpolation": "step", "keys": [[0, 1], [1, 0]]},
       {"property": "ScaleX", "keys": [[0, 1, 0, 0], [1, 2, 0, 0]]}
     ],
     "events": [{"time": 1.0, "name": "GiftShowComplete"}]}
  ]
})";

TEST(AnimatorData, ReadsClipsTracksEventsTriggersAndTheDefault) {
    std::string error;
    const auto data = AnimatorData::Parse(giftBox, error);
    ASSERT_TRUE(data.has_value()) << error;
    EXPECT_EQ(data->defaultClip, "Idle");
    EXPECT_EQ(data->triggers.at("Open"), "GiftOpen");
    ASSERT_EQ(data->clips.size(), 2u);

    const AnimationClip& idle = data->clips[0];
    EXPECT_TRUE(idle.Loops());
    // Smooth: flat at the ends and at the peak, between them the smooth step.
    EXPECT_NEAR(idle.Tracks()[0].curve.Evaluate(0.25f), 5.0f, 1e-5);
    EXPECT_NEAR(idle.Tracks()[0].curve.Evaluate(0.5f), 10.0f, 1e-5);

    const AnimationClip& open = data->clips[1];
    // The given length stands although the last key and the event are both at 1.0.
    EXPECT_FLOAT_EQ(open.Length(), 1.5f);
    ASSERT_EQ(open.Tracks().size(), 3u);
    EXPECT_EQ(open.Tracks()[0].path, "Lid");
    EXPECT_NEAR(open.Tracks()[0].curve.Evaluate(0.25f), 20.0f, 1e-5); // linear between keys
    // Halfway down from 40 at 0.5 to 20 at 1.0.
    EXPECT_NEAR(open.Tracks()[0].curve.Evaluate(0.75f), 30.0f, 1e-5);
    EXPECT_FLOAT_EQ(open.Tracks()[1].curve.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(open.Tracks()[1].curve.Evaluate(1.0f), 0.0f);
    EXPECT_NEAR(open.Tracks()[2].curve.Evaluate(0.5f), 1.5f, 1e-5);   // given tangents: the smooth step
    ASSERT_EQ(open.Events().size(), 1u);
    EXPECT_EQ(open.Events()[0].name, "GiftShowComplete");
}

TEST(AnimatorData, AnAnimatorSetUpFromItPlays) {
    // A frame of 1/64 second is exact in binary, so Advance(0.5) is exactly 32 frames and the
    // poses below can be compared without drift.
    TestApp app(1.0 / 64.0);
    TweenRunner::Install(app);
    std::string error;
    const auto data = AnimatorData::Parse(giftBox, error);
    ASSERT_TRUE(data.has_value()) << error;
    GameObject& gift = GameObject::Create("Gift");
    // The object is off while the animator is set up, so the default clip is already known when
    // SetActive(true) starts it.
    gift.SetActive(false);
    GameObject& lid = gift.CreateChild("Lid");
    Animator& animator = gift.AddComponent<Animator>();
    data->ApplyTo(animator);
    gift.SetActive(true);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    // The trigger name and the clip name differ: "Open" leads to the clip "GiftOpen" through the
    // trigger table.
    animator.SetTrigger("Open");
    app.Advance(0.5);
    // Time 0.5 is the peak key of the lid's track.
    EXPECT_FLOAT_EQ(lid.transform().AnchoredPosition().y, 40.0f);
    app.Advance(0.5);
    // The step track for Active reaches its 0 at time 1.0, which switches off the lid itself and
    // not the gift.
    EXPECT_FALSE(lid.ActiveSelf());
}

// Each row breaks one rule in an otherwise small description. A clip without a name is reported by
// its index, one with a name by that name, and tracks by their index within the clip. Two keys at
// one time are an error here, whereas AnimationCurve::AddKey lets the later one replace the
// earlier. The last two rows check references from triggers and the default to the clips.
TEST(AnimatorData, BadDescriptionsAreRefusedWithWhereAndWhy) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"clips": [)", "not JSON"},
        {R"([])", "the description must be an object"},
        {R"({"clips": [{"loop": true}]})", "clip 0 has no name"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "Rotatoin", "keys": [[0, 1]]}]}]})",
         "clip \"A\": track 0: unknown property \"Rotatoin\""},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "Rotation", "keys": []}]}]})",
         "clip \"A\": track 0: keys must be a list of at least one key"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "Rotation", "keys": [[0, 1], [0, 2]]}]}]})",
         "clip \"A\": track 0: two keys at time 0"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "Rotation", "keys": [[0, "x"]]}]}]})",
         "clip \"A\": track 0: a key's value must be a number"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "Alpha", "interpolation": "cubic", "keys": [[0, 1]]}]}]})",
         "clip \"A\": track 0: unknown interpolation \"cubic\""},
        {R"({"clips": [{"name": "A", "events": [{"time": -1, "name": "Go"}]}]})",
         "clip \"A\": an event's time must not be negative"},
        {R"({"clips": [{"name": "A"}, {"name": "A"}]})", "two clips are named \"A\""},
        {R"({"clips": [{"name": "A"}], "triggers": {"Open": "B"}})", "trigger \"Open\" names no clip \"B\""},
        {R"({"clips": [{"name": "A"}], "default": "B"})", "the default names no clip \"B\""},
    };
    for (const auto& c : cases) {
        std::string error;
        // The JSON is printed on failure because the loop gives no other hint which row went
        // wrong.
        EXPECT_FALSE(AnimatorData::Parse(c.json, error).has_value()) << c.json;
        // Searching for the text, rather than comparing it whole, leaves room for more detail
        // around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

TEST(AnimatorData, AMissingFileIsReported) {
    std::string error;
    // The message has to name the path, so that a missing file can be told from a bad description.
    EXPECT_FALSE(AnimatorData::Load("/nonexistent/gift.json", error).has_value());
    EXPECT_NE(error.find("cannot read /nonexistent/gift.json"), std::string::npos);
}

} // namespace
} // namespace engine
