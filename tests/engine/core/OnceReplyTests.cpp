/*
 * Checks that a reply runs at most one of its two callbacks, whichever of the answer and the time
 * limit comes first. Both callbacks append to seen, so its contents show which one ran and how
 * often, while app.Advance moves the clock by hand. A destroyed owner silences both.
 */
#include "engine/core/OnceReply.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"

namespace {

struct Owner : engine::Component {};

struct OnceReplyTest : ::testing::Test {
    engine::TestApp app;
    Owner& owner = engine::GameObject::Create("owner").AddComponent<Owner>();
    std::vector<std::string> seen;

    engine::OnceReply<const std::string&> Ask(double seconds) {
        return {owner, seconds, [this](const std::string& answer) { seen.push_back(answer); },
                [this] { seen.push_back("timed out"); }};
    }
};

TEST_F(OnceReplyTest, TheFirstOfTheAnswerAndTheLimitCountsAndTheRestIsDropped) {
    const auto early = Ask(5.0);
    app.Advance(1.0);
    early("first");
    early("again");
    app.Advance(10.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));

    seen.clear();
    const auto late = Ask(5.0);
    // 4.9 s stays just short of the 5 s limit; the next 0.2 s brings the total to 5.1 s and passes
    // it.
    app.Advance(4.9);
    EXPECT_TRUE(seen.empty());
    app.Advance(0.2);
    late("late");
    EXPECT_TRUE(late.Taken());
    EXPECT_EQ(seen, (std::vector<std::string>{"timed out"}));
}

TEST_F(OnceReplyTest, AGoneOwnerEndsTheWaitSilentlyAndAnInactiveOneTimesOutAtOnce) {
    const auto orphaned = Ask(1.0);
    engine::GameObject::Destroy(owner.gameObject());
    app.Advance(2.0);
    EXPECT_TRUE(seen.empty());

    Owner& sleeping = engine::GameObject::Create("sleeping").AddComponent<Owner>();
    sleeping.gameObject().SetActive(false);
    const engine::OnceReply<> refused(sleeping, 1.0, [this] { seen.push_back("answered"); },
                                      [this] { seen.push_back("timed out"); });
    // The limit has already been reported here although no time has passed, so this answer is
    // dropped.
    refused();
    EXPECT_EQ(seen, (std::vector<std::string>{"timed out"}));
}

} // namespace
