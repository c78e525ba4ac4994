/*
 * Checks the fade overlay that hides a change behind a cover. A request made through
 * GameEvents::DoFadeInOut raises the cover, runs the given change once it is opaque and then lifts
 * the cover again. The tests follow the cover's alpha and touch flags over time, and count the
 * handlers on OnFadeInOutStarted to show that one overlay alone answers after a duplicate, a scene
 * load or a cleared hub.
 */
#include "game/ui/UIFadeInOut.h"
#include <stdexcept>
#include <vector>
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/ui/OverlayTestFixture.h"

namespace PTQ {
namespace {

struct UIFadeInOutTest : OverlayTestFixture {
    engine::GameObject& root = UIFadeInOut::MakeTemplate().Instantiate();
    UIFadeInOut& fade = *root.GetComponent<UIFadeInOut>();
    engine::CanvasGroup& cover = *fade.fadeOutImage;

    UIFadeInOutTest() { app.RunFrames(1); }

    bool Blocking() const { return cover.Interactable() && cover.BlocksRaycasts(); }
    // The resting state: unseen and letting touches through.
    bool Clear() const { return cover.Alpha() == 0.0f && !cover.Interactable() && !cover.BlocksRaycasts(); }
};

TEST_F(UIFadeInOutTest, TheChangeRunsHalfASecondLaterUnderAFullCoverThenTheCoverLifts) {
    std::vector<float> coveredAt;
    std::vector<float> alphaAt;
    const double start = engine::Time::time;
    // The change notes when it ran and how opaque the cover was at that moment.
    GameEvents::DoFadeInOut([&] {
        coveredAt.push_back(static_cast<float>(engine::Time::time - start));
        alphaAt.push_back(cover.Alpha());
        EXPECT_TRUE(Blocking());
    });
    // Touches are blocked from the request on, before any frame has run.
    EXPECT_TRUE(Blocking());
    Run(UIFadeInOut::fadeSeconds / 2);
    EXPECT_GT(cover.Alpha(), 0.2f);
    EXPECT_LT(cover.Alpha(), 1.0f);
    EXPECT_TRUE(coveredAt.empty());

    Run(UIFadeInOut::fadeSeconds / 2);
    ASSERT_EQ(coveredAt.size(), 1u);
    // A tolerance of half a frame pins the change to one exact frame.
    EXPECT_NEAR(coveredAt[0], UIFadeInOut::fadeSeconds, frame / 2);
    EXPECT_GT(alphaAt[0], 0.99f);

    // At the end of the next frame the cover starts to lift and lets touches through at once.
    app.RunFrames(2);
    EXPECT_FALSE(cover.Interactable());
    EXPECT_FALSE(cover.BlocksRaycasts());
    EXPECT_GT(cover.Alpha(), 0.9f);
    Run(UIFadeInOut::fadeSeconds);
    EXPECT_TRUE(Clear());
    EXPECT_EQ(coveredAt.size(), 1u);
}

TEST_F(UIFadeInOutTest, ASecondRequestWhileCoveringStartsOverAndOnlyItsChangeRuns) {
    std::vector<int> ran;
    GameEvents::DoFadeInOut([&] { ran.push_back(1); });
    Run(0.25);
    GameEvents::DoFadeInOut([&] { ran.push_back(2); });
    // One frame short of half a second after the second request. The wait counts from that
    // request, and the first change, due a quarter second earlier, must not have run.
    Run(0.5 - frame);
    EXPECT_TRUE(ran.empty());
    app.RunFrames(1);
    EXPECT_EQ(ran, std::vector<int>{2});
    Run(1.0);
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_TRUE(Clear());
}

TEST_F(UIFadeInOutTest, AChangeThatFailsStillLiftsTheCover) {
    engine::LogCapture log;
    GameEvents::DoFadeInOut([] { throw std::runtime_error("no such level"); });
    Run(1.5);
    EXPECT_TRUE(Clear());
    EXPECT_TRUE(log.Contains("[UIFadeInOut] the change under the cover failed: no such level"));
}

TEST_F(UIFadeInOutTest, ASecondOverlayRemovesItselfAndTheFirstStaysInCharge) {
    engine::GameObject& copy = UIFadeInOut::MakeTemplate().Instantiate();
    // The copy is destroyed while the test runs, so its life is followed through a token and not
    // through the reference.
    const engine::LifetimeToken copyAlive = copy.Token();
    int runs = 0;
    GameEvents::DoFadeInOut([&] { ++runs; });
    Run(1.5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(copyAlive.Alive());
    EXPECT_EQ(UIFadeInOut::Instance(), &fade);
    // A handler left by the copy would make the change run twice.
    EXPECT_EQ(GameEvents::OnFadeInOutStarted.Count(), 1u);
}

TEST_F(UIFadeInOutTest, ItOutlivesSceneLoadsAndHoldsItsHandlerOnceAfterEach) {
    engine::SceneManager::Register("Next", [](engine::Scene& scene) { scene.CreateObject("Next"); });
    const engine::LifetimeToken alive = fade.Token();
    // After a cleared hub the overlay has to register again; after a kept one it must not add a
    // second handler.
    for (const bool hubCleared : {true, false, true}) {
        SCOPED_TRACE(hubCleared ? "after the game scene dropped the hub" : "hub kept");
        if (hubCleared) {
            GameEvents::Clear();
        }
        engine::SceneManager::LoadScene("Next");
        app.RunFrames(2);
        ASSERT_TRUE(alive.Alive());
        EXPECT_EQ(GameEvents::OnFadeInOutStarted.Count(), 1u);
    }
    int runs = 0;
    GameEvents::DoFadeInOut([&] { ++runs; });
    Run(1.0);
    EXPECT_EQ(runs, 1);
}

TEST(UIFadeInOutAppearance, WithFadeOnAwakeItAppearsCoveredAndLifts) {
    engine::TestApp app{1.0 / 64.0};
    engine::TweenRunner::Install(app);
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    // While the holder is inactive the overlay does not wake, so its fields can be set first.
    // Activating the holder then starts it already covered.
    holder.SetActive(false);
    engine::GameObject& object = holder.CreateChild("FadeInOut");
    engine::CanvasGroup& cover = object.CreateChild("Cover").AddComponent<engine::CanvasGroup>();
    UIFadeInOut& fade = object.AddComponent<UIFadeInOut>();
    fade.fadeOutImage = &cover;
    fade.fadeOnAwake = true;
    holder.SetActive(true);

    EXPECT_FLOAT_EQ(cover.Alpha(), 1.0f);
    EXPECT_TRUE(cover.BlocksRaycasts());
    // The overlay has left its holder and become a root object.
    EXPECT_EQ(object.Parent(), nullptr);
    app.RunFrames(33);
    EXPECT_FLOAT_EQ(cover.Alpha(), 0.0f);
    EXPECT_FALSE(cover.BlocksRaycasts());
}

} // namespace
} // namespace PTQ
