#include "game/rewards/UIStreak.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "tests/TestDataDir.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/ui/UIFixture.h"

namespace PTQ {
namespace {

// The scene's widget as the scene makes it, and a counter on an end page to send points to.
struct UIStreakTest : UIFixture {
    TempSettingsStore settings;
    engine::InputService input;
    UIStreak* streak = nullptr;
    engine::RectTransform* pageCounter = nullptr;

    UIStreakTest() {
        engine::TweenRunner::Install(app);
        app.AddService(input);
        engine::Input::Reset();
        if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        Preferences::SetIsTutorialCompleted(true);
        streak = UIStreak::MakeTemplate().Instantiate().GetComponent<UIStreak>();
        engine::GameObject& page = engine::GameObject::Create("EndPage");
        pageCounter = &page.CreateChild("Counter").transform();
        pageCounter->SetAnchoredPosition({0.0f, 300.0f});
        app.RunFrames(1);
    }
    ~UIStreakTest() override {
        app.RemoveService(input);
        app.RemoveService(engine::TweenRunner::Instance());
        engine::Input::Reset();
    }

    std::string Counter() const { return streak->txtStreak->GetText(); }
    engine::Vec2 PanelAt() const { return streak->streakRect->AnchoredPosition(); }
};

TEST_F(UIStreakTest, PointsAreSentOnOneByOneAndTheCounterCountsDown) {
    const struct {
        int from;
        int to;
    } cases[] = {{120, 135}, {40, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::vector<int> reported;
        std::vector<std::string> counterAtEach;
        const engine::RoutineHandle moving =
            streak->RemoveStreakAnimation(*pageCounter, c.from, c.to, [&](int value) {
                reported.push_back(value);
                counterAtEach.push_back(Counter());
            });
        const int n = c.to - c.from;
        if (n == 0) {
            EXPECT_TRUE(moving.IsDone()) << "nothing to send ends at once";
            EXPECT_EQ(Counter(), "0");
            EXPECT_TRUE(reported.empty());
            continue;
        }
        EXPECT_EQ(Counter(), std::to_string(n)) << "the panel shows what is to be sent";
        // The last icon leaves 0.04 (n - 1) s in, or a little later, and lands 0.6 s after.
        Run(0.04 * (n - 1) + 0.5);
        EXPECT_TRUE(moving.IsRunning()) << "the routine waits for the last icon";
        Run(0.4);
        EXPECT_TRUE(moving.IsDone());
        std::vector<int> expected;
        std::vector<std::string> countdown;
        for (int k = 1; k <= n; ++k) {
            expected.push_back(c.from + k);
            countdown.push_back(std::to_string(n - k));
        }
        EXPECT_EQ(reported, expected);
        EXPECT_EQ(counterAtEach, countdown) << "each landing takes one off the panel";
        EXPECT_EQ(Counter(), "0");
    }
}

// Three words in quick succession: each step spawns an icon and restarts the gathering, so one
// gathering takes all three and the counter ends on the last step's value, once.
TEST_F(UIStreakTest, QuickStepsAreGatheredTogetherAndEndOnTheLastValue) {
    GameEvents::UpdateStreakValue(0);
    GameEvents::DoChangeStreak(0, 1, nullptr, {});
    EXPECT_TRUE(streak->IsStreakPanelActive());
    Run(0.25);
    GameEvents::DoChangeStreak(1, 3, nullptr, {});
    Run(0.25);
    GameEvents::DoChangeStreak(3, 6, nullptr, {});
    EXPECT_EQ(streak->ActiveStreaks(), 3);
    EXPECT_EQ(PanelAt(), streak->endPos) << "the panel slid in with the first step";

    int highest = 0;
    const auto watch = [&](double seconds) {
        for (int frame = 0; frame < Frames(seconds); ++frame) {
            app.RunFrames(1);
            highest = std::max(highest, std::stoi(Counter()));
        }
    };
    // The gathering waits 1 s after the last step, then sends an icon every 0.2 s.
    watch(0.95);
    EXPECT_EQ(streak->ActiveStreaks(), 3) << "nothing gathered before the last step's wait is over";
    EXPECT_EQ(Counter(), "0");
    watch(0.55);
    EXPECT_EQ(streak->ActiveStreaks(), 0) << "all three in one gathering";
    // The last icon lands 1 s after it leaves; the counter then climbs every 0.02 s.
    watch(1.2);
    EXPECT_EQ(Counter(), "6");
    EXPECT_EQ(highest, 6) << "the cut-short gatherings counted nothing";
    EXPECT_TRUE(streak->IsStreakPanelActive()) << "the panel stays a second after the last landing";
    watch(0.8);
    EXPECT_FALSE(streak->IsStreakPanelActive());
    Run(0.4);
    EXPECT_EQ(PanelAt(), streak->startPos) << "and slides out";
}

// The end pages' own slides leave the play flag alone; a broken run sets the counter directly.
TEST_F(UIStreakTest, EndPageSlidesAndDirectValues) {
    streak->ShowStreakPanel();
    Run(0.2);
    EXPECT_NE(PanelAt(), streak->startPos);
    EXPECT_NE(PanelAt(), streak->endPos);
    Run(0.2);
    EXPECT_EQ(PanelAt(), streak->endPos);
    EXPECT_FALSE(streak->IsStreakPanelActive());
    streak->HideStreakPanel();
    Run(0.4);
    EXPECT_EQ(PanelAt(), streak->startPos);

    GameEvents::UpdateStreakValue(42);
    EXPECT_EQ(Counter(), "42");
}

// The widget stops hearing the hub when it is gone, so a new scene's widget is the only one.
TEST_F(UIStreakTest, TheHubForgetsAWidgetThatIsGone) {
    const std::size_t scoring = GameEvents::OnStreakChanged.Count();
    const std::size_t values = GameEvents::OnStreakValueUpdated.Count();
    engine::GameObject::Destroy(streak->gameObject());
    app.RunFrames(1);
    EXPECT_EQ(GameEvents::OnStreakChanged.Count(), scoring - 1);
    EXPECT_EQ(GameEvents::OnStreakValueUpdated.Count(), values - 1);
    GameEvents::DoChangeStreak(0, 2, nullptr, {});
    GameEvents::BreakStreak();
    app.RunFrames(1);
}

#ifdef GLYPHSTEAD_DEVTOOLS
TEST_F(UIStreakTest, TheDeveloperKeyScoresFivePointsAPress) {
    for (int press = 1; press <= 2; ++press) {
        engine::Input::InjectKeyDown(engine::Key::S);
        app.RunFrames(1);
        engine::Input::InjectKeyUp(engine::Key::S);
        app.RunFrames(1);
    }
    EXPECT_TRUE(streak->IsStreakPanelActive());
    EXPECT_EQ(streak->ActiveStreaks(), 2);
    Run(2.6);
    EXPECT_EQ(Counter(), "10");
}
#endif

} // namespace
} // namespace PTQ
