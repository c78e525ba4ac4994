/*
 * Checks that an achievement is marked as unlocked in the preferences only after the games service
 * has taken it. The fixture installs a fake service, creates the handler and runs a frame; a test
 * then picks the fake's answer, unlocks, and lets time pass before it reads the mark and what the
 * callback heard. The fake either posts its answer to the main thread or keeps it, which lets a
 * test deliver it after the handler's time limit.
 */
#include "game/online/GPGAchievementsHandler.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MainThread.h"
#include "engine/core/TestApp.h"
#include "game/core/Preferences.h"
#include "platform/games/GamesClient.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

constexpr const char* kId = "CgkIq5W7lNMeEAIQCQ";

enum class Answer { Takes, Refuses, Silent };

// Answers the next frame through the main-thread queue, as the service does; a silent one
// keeps the answer for the test to give late.
class FakeGamesClient : public platform::GamesClient {
public:
    void Authenticate(engine::LifetimeToken, std::function<void(bool)>) override {}
    void RequestServerSideAccess(bool, engine::LifetimeToken, std::function<void(const std::string&)>) override {}
    void UnlockAchievement(const std::string& achievementId, engine::LifetimeToken owner,
                           std::function<void(bool)> done) override {
        // Noted before the answer is chosen, so silent and refused requests count as well.
        unlocks.push_back(achievementId);
        if (answer == Answer::Silent) {
            // Keeps copies of the owner and the callback, and checks the owner at delivery because
            // it may have gone by then.
            late = [owner, done](bool unlocked) {
                if (owner.Alive()) {
                    done(unlocked);
                }
            };
            return;
        }
        // The outcome is fixed at the time of the request, so changing the answer afterwards does
        // not alter one already on its way.
        engine::MainThread::Post(std::move(owner), [done = std::move(done), taken = answer == Answer::Takes] { done(taken); });
    }
    void ShowAchievementsUI() override { ++views; }

    Answer answer = Answer::Takes;
    std::vector<std::string> unlocks;
    std::function<void(bool)> late;
    int views = 0;
};

class GPGAchievementsHandlerTest : public ::testing::Test {
protected:
    GPGAchievementsHandlerTest() {
        platform::GamesClient::Use(&games);
        handler = &engine::GameObject::Create("@AchievementsHandler").AddComponent<GPGAchievementsHandler>();
        app.RunFrames(1);
    }
    ~GPGAchievementsHandlerTest() override {
        // The handler goes first, while the fake it works with is still installed.
        app.Shutdown();
        platform::GamesClient::Use(nullptr);
    }

    // Unlocks with a callback and notes what it heard.
    void Unlock() {
        handler->UnlockAchievment(kId, [this](bool unlocked) { heard.push_back(unlocked); });
    }

    engine::TestApp app;
    TempSettingsStore store;
    FakeGamesClient games;
    GPGAchievementsHandler* handler = nullptr;
    std::vector<bool> heard;
};

TEST_F(GPGAchievementsHandlerTest, TheMarkFollowsTheServicesAnswer) {
    const struct {
        const char* name;
        Answer answer;
        double wait;
        bool marked;
    } cases[] = {
        {"taken", Answer::Takes, 0.1, true},
        {"refused", Answer::Refuses, 0.1, false},
        {"silent past the limit", Answer::Silent, GPGAchievementsHandler::kUnlockAnswerSeconds + 0.1, false},
    };
    // The cases share one fixture, so the stored marks and the callback notes are cleared each
    // time; otherwise the mark left by "taken" would make "refused" look marked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.Store().DeleteAll();
        heard.clear();
        games.answer = c.answer;
        Unlock();
        EXPECT_FALSE(Preferences::IsAchievementUnlocked(kId)) << "not before the service has answered";
        app.Advance(c.wait);
        EXPECT_EQ(Preferences::IsAchievementUnlocked(kId), c.marked);
        EXPECT_EQ(heard, std::vector<bool>{c.marked});
    }
    // The last case was the silent one, so its answer is still held here and can be given as a
    // success after the limit.
    ASSERT_TRUE(games.late);
    games.late(true);
    app.RunFrames(1);
    EXPECT_FALSE(Preferences::IsAchievementUnlocked(kId)) << "an answer after the limit is dropped";
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(GPGAchievementsHandlerTest, UnlockingTwiceAsksTheServiceTwiceAndOneRefusedGoesAgainLater) {
    games.answer = Answer::Refuses;
    handler->UnlockAchievment(kId);
    app.RunFrames(2);
    EXPECT_FALSE(Preferences::IsAchievementUnlocked(kId));

    games.answer = Answer::Takes;
    handler->UnlockAchievment(kId);
    app.RunFrames(2);
    EXPECT_TRUE(Preferences::IsAchievementUnlocked(kId)) << "the later raise is taken";
    handler->UnlockAchievment(kId);
    app.RunFrames(2);
    // Three requests for three calls: the mark set by the second does not keep the third from
    // going to the service.
    EXPECT_EQ(games.unlocks, (std::vector<std::string>{kId, kId, kId}));
    EXPECT_TRUE(Preferences::IsAchievementUnlocked(kId));
}

TEST_F(GPGAchievementsHandlerTest, WithoutAGamesServiceNothingIsMarked) {
    platform::GamesClient::Use(nullptr);
    Unlock();
    // No frame has run since the call, so without a service the refusal must come at once.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(Preferences::IsAchievementUnlocked(kId));
    handler->ShowAchivementsUI();
    EXPECT_EQ(games.views, 0);
}

TEST_F(GPGAchievementsHandlerTest, TheListOpensTheServicesViewAndLeavesTheMarksAlone) {
    Preferences::UnlockAchievment(kId);
    engine::LogCapture log;
    handler->ShowAchivementsUI();
    EXPECT_EQ(games.views, 1);
    EXPECT_EQ(log.Count("ShowAchivementsUI"), 1u);
    EXPECT_TRUE(Preferences::IsAchievementUnlocked(kId));
    EXPECT_TRUE(games.unlocks.empty());
}

TEST_F(GPGAchievementsHandlerTest, TheFirstCopyStaysTheInstanceAndEachCopyStarts) {
    // Capturing begins after the fixture's handler has started, so the one line counted below
    // belongs to the second copy.
    engine::LogCapture log;
    engine::GameObject& second = engine::GameObject::Create("@AchievementsHandler");
    second.AddComponent<GPGAchievementsHandler>();
    app.RunFrames(1);
    EXPECT_EQ(AchievementsHandler::Instance(), handler);
    // A single frame is enough for the second copy to start and remove itself.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GPGAchievementsHandler>().size(), 1u);
    EXPECT_EQ(log.Count("[Achievements] Initialize"), 1u) << "the later copy starts before it goes";
}

} // namespace
} // namespace PTQ
