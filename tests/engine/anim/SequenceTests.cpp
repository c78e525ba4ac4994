/*
 * Checks how a sequence lays tweens, pauses and callbacks on one timeline and plays them. A test
 * builds its sequence over local floats or a GameObject, advances the fixture's app by simulated
 * seconds, then compares the values reached and the names its callbacks pushed into a shared list.
 * The runner is installed in that app first, because the app's frames are what step the tweens.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TestApp.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // The member initializer has already built app when this body runs, so the runner gets a
    // finished object.
    SequenceTest() { TweenRunner::Install(app); }

    // The getter and setter hold a reference to value, so the float must outlive the tween's last
    // step. Linear easing makes expected values plain proportions of the elapsed time.
    static Tween Linear(float& value, float end, float duration) {
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string name) {
        // The name is captured by copy, since the callback runs long after Note has returned.
        return [this, name] { calls.push_back(name); };
    }

    // 1/64 is a power of two, so frame times add up without rounding and 0.5 s is exactly 32
    // frames.
    TestApp app{1.0 / 64.0};
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirPlaces) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(x, 10.0f, 1.0f))              // 0 .. 1
        .Join(Linear(y, 5.0f, 1.0f))                     // 0 .. 1
        .AppendInterval(0.5f)                            // 1 .. 1.5
        .AppendCallback(Note("callback"))                // 1.5
        .Append(Linear(x, 20.0f, 1.0f))                  // 1.5 .. 2.5, from where x is then
        .Insert(0.25f, Linear(z, 1.0f, 0.5f));           // 0.25 .. 0.75
    sequence.OnComplete(Note("complete"));
    // Join and Insert lie inside time already covered, so only the appended parts add up: 1 + 0.5
    // + 1 = 2.5.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    app.Advance(0.5);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 2.5f);
    // z began at 0.25 s and is halfway through its 0.5 s.
    EXPECT_FLOAT_EQ(z, 0.5f);
    app.Advance(0.75);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    EXPECT_TRUE(calls.empty());
    app.Advance(0.75);
    // The clock stands at 2.0 s: the callback at 1.5 s has run once, and x is halfway from 10 to
    // 20.
    EXPECT_EQ(calls, std::vector<std::string>{"callback"});
    EXPECT_FLOAT_EQ(x, 15.0f);
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(x, 20.0f);
    // The outer parentheses keep the comma between the names from splitting the macro's arguments.
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(TweenRunner::Instance().ActiveTweens(), 0u);
}

TEST_F(SequenceTest, AMembersDelayCountsInsideTheSequence) {
    float x = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(x, 10.0f, 1.0f).SetDelay(0.5f)).AppendCallback(Note("after"));
    // The delay is part of the member's length: 0.5 + 1.0 = 1.5, and the callback appended after
    // it waits for both.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(x, 0.0f);
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(x, 5.0f);
    app.Advance(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
}

TEST_F(SequenceTest, MembersInsertedOutOfOrderStillHandOverInTimeOrder) {
    float x = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Insert(2.0f, Linear(x, 20.0f, 1.0f)).Insert(0.0f, Linear(x, 10.0f, 1.0f)).Insert(1.0f, Linear(x, 0.0f, 1.0f));
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // One call crosses two handovers, at 1 s and 2 s. At 2.5 s x is halfway from 0 to 20; a start
    // value of 10, left by the first member, would give 15 instead.
    app.Advance(2.0);
    EXPECT_FLOAT_EQ(x, 10.0f); // the last member started from where the middle one ended
}

TEST_F(SequenceTest, RestartLoopsRewindTheMembersAndCallEachPass) {
    float x = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(x, 10.0f, 1.0f)).AppendCallback(Note("pass"));
    sequence.SetLoops(2, LoopType::Restart).OnComplete(Note("complete"));
    app.Advance(1.5);
    // Half a second into the second pass x runs from 0 again. Without the rewind it would start at
    // 10 and stay there.
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"pass"});
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"pass", "pass", "complete"}));
}

TEST_F(SequenceTest, AYoyoSequenceRunsItsMembersBackInOrder) {
    float x = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(x, 10.0f, 1.0f)).Append(Linear(x, 20.0f, 1.0f));
    sequence.SetLoops(-1, LoopType::Yoyo);
    // The steps add up to 1.5, 2.5, 3.5, 4.0, 4.5 and 5.75 s. With a pass of 2 s, 2.5 s is 0.5 s
    // into the way back, which is place 1.5 and so 15; 5.75 s is 1.75 s into the third pass, so
    // 17.5.
    const struct {
        double step;
        float expected;
    } cases[] = {{1.5, 15.0f}, {1.0, 15.0f}, {1.0, 5.0f}, {0.5, 0.0f}, {0.5, 5.0f}, {1.25, 17.5f}};
    for (const auto& c : cases) {
        app.Advance(c.step);
        EXPECT_FLOAT_EQ(x, c.expected) << "at " << sequence.Elapsed();
    }
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestToTheEnd) {
    float x = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(x, 10.0f, 1.0f)).AppendCallback(Note("callback")).Append(Linear(x, 20.0f, 1.0f));
    sequence.OnComplete(Note("complete")).OnKill(Note("kill"));
    app.Advance(0.5);
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(x, 20.0f);
    // Completing early still runs the callback that lay ahead, before the sequence's own complete
    // and kill.
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "complete", "kill"}));
}

TEST_F(SequenceTest, OnlyFreshFiniteTweensBecomeMembers) {
    LogCapture log;
    float running = 0.0f, endless = 0.0f;
    Tween alreadyRunning = Linear(running, 10.0f, 1.0f);
    app.Advance(0.25);
    Sequence sequence = Sequence::Create();
    sequence.Append(alreadyRunning).Append(Linear(endless, 10.0f, 1.0f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("[Tween] a sequence member must be a fresh tween of its own"));
    EXPECT_TRUE(log.Contains("[Tween] an endless tween cannot be a sequence member"));
    // Neither refused tween leaves a gap on the timeline.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.0f);
    // Refused tweens go on by themselves.
    app.Advance(0.25);
    EXPECT_FLOAT_EQ(running, 5.0f);
    EXPECT_FLOAT_EQ(endless, 2.5f);
}

TEST_F(SequenceTest, AMembersDestroyedTargetEndsTheSequenceSilently) {
    GameObject& box = GameObject::Create("Box");
    Sequence sequence = Sequence::Create();
    sequence.Append(Tween::Scale(box, 2.0f, 1.0f)).AppendCallback(Note("callback"));
    sequence.OnComplete(Note("complete")).OnKill(Note("kill"));
    app.Advance(0.5);
    GameObject::Destroy(box);
    app.Advance(1.0);
    // Not even the kill callback runs when a member's target is destroyed.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(TweenRunner::Instance().ActiveTweens(), 0u);
}

TEST_F(SequenceTest, KillByTargetReachesASequenceThroughItsOwnTarget) {
    GameObject& box = GameObject::Create("Box");
    Sequence sequence = Sequence::Create();
    sequence.Append(Tween::Scale(box, 2.0f, 1.0f)).SetTarget(box);
    app.Advance(0.5);
    // The count is 1 although the member scales the same box: the sequence goes as one unit.
    EXPECT_EQ(Tween::Kill(box), 1);
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
} // namespace engine
