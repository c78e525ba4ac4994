/*
 * Tests the day cycle and the switching of backgrounds in the ordinary handler. BackgroundWorld
 * supplies the app, the log and the handler; tests raise game events or call the handler directly,
 * advance simulated time, and read back the depth, the phase and the spawned instances. A switch
 * slides the background down out of sight, changes it there, holds, and slides it back, so many of
 * the waits are tied to that timing. Table tests build a fresh world for each case, which keeps
 * logs and instances from carrying over.
 */
#include <cmath>
#include <string>
#include <vector>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include "engine/assets/AssetLibrary.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ParticleSystem.h"
#include "game/backgrounds/BackgroundHandler.h"
#include "game/backgrounds/DynamicBackgroundController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameController.h"
#include "game/ui/BackgroundService.h"
#include "tests/game/backgrounds/BackgroundWorld.h"

namespace PTQ {
namespace {

struct BackgroundHandlerTest : testing::Test, BackgroundWorld {
    // Shows a chapter through the hub and lets its slide end.
    void ShowChapter(const std::string& chapter) {
        GameEvents::SwitchBackground(chapter, BackgroundName(chapter));
        // Down, hold and up take 1.5 + 0.5 + 1.5 seconds, and the extra 0.1 makes sure the slide
        // has ended. The 3.6 seconds also count towards the day, which the phase checks have to
        // allow for.
        app.Advance(BackgroundHandler::kFadeSeconds * 2 + BackgroundHandler::kFadeHoldSeconds + 0.1);
    }
    // Gives null for a chapter that has not been instantiated yet, which tests use to show that a
    // switch has not happened.
    engine::GameObject* Spawned(const std::string& chapter) const {
        const auto found = handler->SpawnedBG().find(chapter);
        return found != handler->SpawnedBG().end() ? found->second : nullptr;
    }
    // The red of the far tint follows the phase from 0 to 255, so 64 means about 0.25. It needs an
    // active background.
    int ShownPhase() const { return FarTint(*handler->ActiveBG()).r; }
};

TEST(BackgroundCycleTest, TheCycleStartsAtThePhaseOfTheDeviceClock) {
    struct Case {
        int hour;
        float phase;
    };
    // The clock starts at the phase of the part of the day, not in proportion to the hour. Hours 3
    // and 21 share 0.7 because the night runs across midnight. At 12 the timer starts at 600 *
    // 0.25 = 150 seconds.
    for (const Case& c : std::vector<Case>{{3, 0.7f}, {7, 0.0f}, {12, 0.25f}, {17, 0.5f}, {21, 0.7f}}) {
        SCOPED_TRACE(c.hour);
        BackgroundWorld world;
        ASSERT_TRUE(engine::CalendarClock::SetLocal({2026, 6, 15, c.hour, 0, 0}));
        world.UseRemote({{"dynamic_background_time_interval", 10}});
        BackgroundHandler& handler = world.MakeHandler();
        EXPECT_FLOAT_EQ(handler.TotalTimeInterval(), 600.0f);
        EXPECT_NEAR(handler.CurrentTime(), c.phase, 0.001f);
        EXPECT_TRUE(world.log.Contains(fmt::format("[DynamicBG] currTimer:{}", 600.0f * c.phase)));
    }
}

TEST_F(BackgroundHandlerTest, TenMinutesInTheDayShowPhaseQuarterAndTheStarsOnlyAtNight) {
    UseRemote({{"dynamic_background_time_interval", 10}});
    MakeHandler();
    ShowChapter("Morning Meadow");
    // 150 s into a 600 s cycle, and the slide's 3.6 s since.
    EXPECT_NEAR(handler->CurrentTime(), (150.0f + 3.6f) / 600.0f, 0.002f);
    EXPECT_NEAR(ShownPhase(), 255 * (150.0f + 3.6f) / 600.0f, 1.5f);
    EXPECT_EQ(NearColor(*handler->ActiveBG()).b, FarTint(*handler->ActiveBG()).r) << "the layers follow the same phase";

    // A frame of 0.1 s moves a 600 s cycle by about 0.00017, fine enough to catch the star changes
    // within the 0.001 allowed below.
    app.SetFrameSeconds(0.1);
    std::vector<std::pair<float, bool>> seen;
    while (handler->CurrentTime() < 0.95f) {
        app.RunFrames(1);
        EXPECT_EQ(handler->starsParticle->IsPlaying(), handler->StarsOn());
        // Notes the phase only when the stars change, so the list should read off at the start, on
        // at 0.6 and off at 0.85. The loop stops at 0.95, before the cycle starts over at 0.99.
        if (seen.empty() || seen.back().second != handler->StarsOn()) {
            seen.emplace_back(handler->CurrentTime(), handler->StarsOn());
        }
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].second);
    EXPECT_NEAR(seen[1].first, 0.6f, 0.001f);
    EXPECT_TRUE(seen[1].second);
    EXPECT_NEAR(seen[2].first, 0.85f, 0.001f);
    EXPECT_FALSE(seen[2].second);
    EXPECT_FALSE(handler->starsParticle->IsPlaying());
}

TEST_F(BackgroundHandlerTest, FromPhaseNinetyNineTheColoursOfDawnShowAndTheCycleStartsOver) {
    ASSERT_TRUE(engine::CalendarClock::SetLocal({2026, 6, 15, 21, 0, 0}));
    UseRemote({{"dynamic_background_time_interval", 10}});
    MakeHandler();
    ShowChapter("Morning Meadow");
    app.SetFrameSeconds(0.1);
    // Phase 0.7 at the start: 0.985 is 171 s on, 0.99 is 174 s on.
    app.Advance(171.0 - 3.6);
    // Phase 0.985 gives 255 * 0.985, about 251.
    EXPECT_GE(ShownPhase(), 250);
    app.Advance(3.2);
    // This is 174.2 seconds on, just past 0.99. The clock must read exactly 0 here, with the
    // colours of dawn already shown.
    EXPECT_EQ(handler->CurrentTime(), 0.0f);
    EXPECT_EQ(ShownPhase(), 0);
    app.Advance(16.0);
    EXPECT_GT(handler->CurrentTime(), 0.0f);
    EXPECT_LT(handler->CurrentTime(), 0.03f) << "a new day from phase 0";
}

TEST(BackgroundCycleTest, ACycleOfNoLengthKeepsTheLastOneFirstTheAuthoredOne) {
    for (const int minutes : {0, -5}) {
        SCOPED_TRACE(minutes);
        BackgroundWorld world;
        world.UseRemote({{"dynamic_background_time_interval", minutes}});
        BackgroundHandler& handler = world.MakeHandler();
        // With no earlier length to keep, the authored 24 minutes stand. After a valid 10 minutes,
        // the same refused value leaves 600 seconds instead.
        EXPECT_FLOAT_EQ(handler.TotalTimeInterval(), 24.0f * 60.0f);
        EXPECT_TRUE(world.log.Contains(fmt::format("[DynamicBG] a cycle of {} minutes is refused", minutes)));

        world.UseRemote({{"dynamic_background_time_interval", 10}});
        EXPECT_FLOAT_EQ(handler.TotalTimeInterval(), 600.0f);
        world.log.Clear();
        world.UseRemote({{"dynamic_background_time_interval", minutes}});
        EXPECT_FLOAT_EQ(handler.TotalTimeInterval(), 600.0f);
        EXPECT_TRUE(world.log.Contains("the cycle stays 600 s long"));
        world.app.RunFrames(3);
        // Had a length of 0 been accepted, dividing by it would make the phase infinite or not a
        // number.
        EXPECT_TRUE(std::isfinite(handler.CurrentTime()));
    }
}

TEST_F(BackgroundHandlerTest, ASwitchSlidesDownChangesAndComesBackAndReusesEachInstance) {
    MakeHandler();
    EXPECT_FLOAT_EQ(Depth(), BackgroundHandler::kHiddenDepth) << "out of sight until the first switch";
    GameEvents::SwitchBackground("Morning Meadow", "morningmeadow_bg");
    EXPECT_TRUE(log.Contains("[DynamicBG] FadeInOutBG:Morning Meadow bgPrefab is null:False"));
    EXPECT_TRUE(log.Contains("[DynamicBG] Fading Morning Meadow and prefab is null: False"));
    // Counted from the switch, the checks fall at 1.4 s (still sliding down), 1.6 s (changed at
    // 1.5), 1.9 s (held until 2.0), 2.75 s (halfway up) and 3.55 s (at rest).
    app.Advance(1.4);
    EXPECT_TRUE(handler->SpawnedBG().empty());
    app.Advance(0.2);
    EXPECT_TRUE(log.Contains("[DynamicBG]Changing:Morning Meadow bgPrefab isNull:False"));
    ASSERT_NE(Spawned("Morning Meadow"), nullptr);
    app.Advance(0.3);
    EXPECT_FLOAT_EQ(Depth(), BackgroundHandler::kHiddenDepth) << "held down for half a second";
    app.Advance(0.85);
    EXPECT_GT(Depth(), -10.0f);
    EXPECT_LT(Depth(), -5.0f);
    app.Advance(0.8);
    EXPECT_FLOAT_EQ(Depth(), 0.0f);

    struct Ignored {
        const char* chapter;
        const char* background;
    };
    // None of these may start a slide: the chapter already shown, the tutorial in either spelling,
    // and a chapter with no background. Each request is still logged, but "Fading" must not
    // follow.
    for (const Ignored& ignored : std::vector<Ignored>{{"Morning Meadow", "morningmeadow_bg"},
                                                      {"Tutorial", "morningmeadow_bg"},
                                                      {"tutorial", "morningmeadow_bg"},
                                                      {"Far Shore", ""}}) {
        SCOPED_TRACE(ignored.chapter);
        log.Clear();
        GameEvents::SwitchBackground(ignored.chapter, ignored.background);
        app.Advance(0.1);
        EXPECT_TRUE(log.Contains("FadeInOutBG:"));
        EXPECT_FALSE(log.Contains("Fading"));
        EXPECT_EQ(handler->ActiveChapter(), "Morning Meadow");
    }

    engine::GameObject* meadow = Spawned("Morning Meadow");
    ShowChapter("Quiet Brook");
    EXPECT_FALSE(meadow->ActiveSelf());
    ShowChapter("Morning Meadow");
    // Going back to a chapter reactivates its first instance, so three switches leave two
    // instances, with the one not shown inactive.
    EXPECT_EQ(handler->SpawnedBG().size(), 2u);
    EXPECT_EQ(handler->ActiveBG(), meadow);
    EXPECT_TRUE(meadow->ActiveSelf());
    EXPECT_FALSE(Spawned("Quiet Brook")->ActiveSelf());
    EXPECT_EQ(handler->ActiveBGController(), meadow->GetComponent<DynamicBackgroundController>());
}

TEST_F(BackgroundHandlerTest, AChangeWithoutATemplateShowsTheDefaultChapter) {
    MakeHandler();
    // Called directly, the change happens at once with no slide. An empty template falls back to
    // the default chapter, and no instance is stored under "Far Shore".
    handler->ChangeBG("Far Shore", engine::Template());
    EXPECT_TRUE(log.Contains("[DynamicBG]Changing:Far Shore bgPrefab isNull:True"));
    EXPECT_EQ(handler->ActiveChapter(), "Morning Meadow");
    engine::GameObject* meadow = Spawned("Morning Meadow");
    ASSERT_NE(meadow, nullptr) << "made from the default template, never shown before";
    EXPECT_EQ(handler->ActiveBG(), meadow);

    handler->ChangeBG("Pine Hollow", engine::AssetLibrary::FindTemplate("pinehollow_bg"));
    handler->ChangeBG("Far Shore", engine::Template());
    EXPECT_EQ(handler->ActiveBG(), meadow);
    EXPECT_EQ(handler->SpawnedBG().size(), 2u);
}

TEST_F(BackgroundHandlerTest, ANewerSwitchReplacesASlideMidwayFromWhereItGotTo) {
    MakeHandler();
    ShowChapter("Morning Meadow");
    GameEvents::SwitchBackground("Quiet Brook", "quietbrook_bg");
    app.Advance(0.75);
    const float midway = Depth();
    EXPECT_LT(midway, -5.0f);
    EXPECT_GT(midway, -10.0f);

    GameEvents::SwitchBackground("Pine Hollow", "pinehollow_bg");
    app.Advance(0.1);
    EXPECT_LT(Depth(), midway) << "the new slide goes on down from there";
    EXPECT_GT(Depth(), BackgroundHandler::kHiddenDepth);
    // Now 1.55 seconds after the second switch. The first slide would have changed to Quiet Brook
    // 0.75 seconds after it, so this wait also proves that slide was dropped.
    app.Advance(1.45);
    EXPECT_EQ(handler->ActiveChapter(), "Pine Hollow");
    EXPECT_NE(Spawned("Pine Hollow"), nullptr);
    EXPECT_EQ(Spawned("Quiet Brook"), nullptr) << "the replaced slide changes nothing";
    EXPECT_FALSE(log.Contains("Changing:Quiet Brook"));
    app.Advance(2.1);
    EXPECT_FLOAT_EQ(Depth(), 0.0f);
}

TEST(BackgroundCycleTest, AfterTheProgressCheckTheSwitchWaitsFiveSecondsOnlineAndFallsBackWithoutArt) {
    struct Case {
        bool online;
        int activeChapter;
        double delay;
        const char* shown;
    };
    // Chapter 4, Far Shore, has no art to load, so Morning Meadow is shown instead. Being online
    // sets the five second wait, whichever chapter ends up on screen.
    for (const Case& c : std::vector<Case>{{false, 2, 0.0, "Quiet Brook"},
                                           {true, 2, 5.0, "Quiet Brook"},
                                           {true, 4, 5.0, "Morning Meadow"},
                                           {false, 4, 0.0, "Morning Meadow"}}) {
        SCOPED_TRACE(std::to_string(c.online) + " " + c.shown);
        BackgroundWorld world;
        world.MakeHandler();
        world.PlayUpTo(c.activeChapter);
        GameConstants::IsInternetConnected = c.online;
        GameEvents::ProgressFetched();
        EXPECT_TRUE(world.log.Contains(fmt::format("[DynamicBG]ActiveChapter:{}", c.activeChapter)));
        EXPECT_TRUE(world.log.Contains(fmt::format("[BackgroundHandler]:WaitAndShowDefaultBackground:Internet:{}",
                                                   c.online ? "True" : "False")));
        const std::string fading = fmt::format("[DynamicBG] Fading {} and", c.shown);
        if (c.delay > 0.0) {
            // Checks both sides of the delay: nothing at 4.9 seconds, the slide begun by 5.1.
            world.app.Advance(c.delay - 0.1);
            EXPECT_FALSE(world.log.Contains("Fading"));
            world.app.Advance(0.2);
        } else {
            world.app.RunFrames(1);
        }
        EXPECT_TRUE(world.log.Contains(fading));
        // The line names the chapter that was asked for, not the fallback.
        EXPECT_TRUE(world.log.Contains(fmt::format("CanLoadPack:{} :{}", c.activeChapter == 4 ? "Far Shore" : c.shown,
                                                   c.activeChapter == 4 ? "False" : "True")));
        world.app.Advance(3.6);
        EXPECT_EQ(world.handler->ActiveChapter(), c.shown);
    }
}

TEST(BackgroundCycleTest, TheMainScreenSwitchesAtOnceAndTheTutorialShowsTheFirstChapter) {
    struct Case {
        int activeChapter;
        const char* line;
        const char* fading;
    };
    // Unlike after the progress check, a chapter without art gets no fallback here: chapter 4
    // starts no slide. The world is online, yet no time is advanced, so a wait would show as a
    // failure.
    for (const Case& c : std::vector<Case>{{2, "currentPack:Quiet Brook:bgNull:False", "Fading Quiet Brook"},
                                           {0, "currentPack:Morning Meadow:bgNull:False", "Fading Morning Meadow"},
                                           {4, "currentPack:Far Shore:bgNull:True", nullptr}}) {
        SCOPED_TRACE(c.line);
        BackgroundWorld world;
        world.MakeHandler();
        GameConstants::IsInternetConnected = true;
        world.PlayUpTo(c.activeChapter);
        GameEvents::SwitchToActiveChapterBackground();
        EXPECT_TRUE(world.log.Contains(c.line));
        EXPECT_EQ(world.log.Contains("Fading"), c.fading != nullptr);
        if (c.fading != nullptr) {
            EXPECT_TRUE(world.log.Contains(c.fading));
        }
    }
}

TEST_F(BackgroundHandlerTest, TheUnlockTransitionReachesTheHandlerThroughTheService) {
    MakeHandler();
    ShowChapter("Morning Meadow");
    BackgroundService::CameraPan(true);
    app.Advance(1.0);
    EXPECT_LT(Depth(), -5.0f);
    app.Advance(1.05);
    EXPECT_FLOAT_EQ(Depth(), BackgroundHandler::kHiddenDepth);
    // The change is made while the background is out of sight; the pan only moves it, down with
    // true and back with false.
    BackgroundService::ChangeBG("Pine Hollow", "pinehollow_bg");
    EXPECT_EQ(handler->ActiveChapter(), "Pine Hollow");
    BackgroundService::CameraPan(false);
    app.Advance(2.05);
    EXPECT_FLOAT_EQ(Depth(), 0.0f);
    EXPECT_FALSE(log.Contains("[BackgroundService] no background handler"));
}

TEST_F(BackgroundHandlerTest, ABackgroundWrittenAsDataLeavesOutWhatItCannotFind) {
    MakeHandler();
    ShowChapter("Quiet Brook");
    EXPECT_TRUE(log.Contains("has no material \"missing\""));
    EXPECT_TRUE(log.Contains("has no image layer \"nowhere\""));
    const DynamicBackgroundController& controller = *handler->ActiveBGController();
    ASSERT_EQ(controller.bgElements.size(), 1u);
    EXPECT_EQ(controller.bgElements[0].materials.size(), 1u);
    EXPECT_EQ(controller.bgLayers.size(), 1u);
    // At phase 0.25 the far tint is grey at 255 * 0.25, about 64, while the near colour has red at
    // 255 * 0.75, about 191, and blue at 64. The parts that were found still follow the phase.
    controller.SetColors(0.25f);
    const engine::Color far = FarTint(*handler->ActiveBG());
    const engine::Color near = NearColor(*handler->ActiveBG());
    EXPECT_NEAR(far.r, 64, 1);
    EXPECT_EQ(far.g, far.r);
    EXPECT_NEAR(near.r, 191, 1);
    EXPECT_NEAR(near.b, 64, 1);
}

} // namespace
} // namespace PTQ
