/*
 * Tests the two special background configurations, the screenshot capture and the ad campaign, and
 * is compiled only when the devtools macro is defined. Each fixture test passes a Variant to
 * MakeHandler, advances the simulated app time, and then checks the log, the slide depth, the
 * clock or the picture files. The last test needs no world and just loads the variants from the
 * shipped config.
 */
#ifdef GLYPHSTEAD_DEVTOOLS
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UIService.h"
#include "game/backgrounds/AdCampaignBGHandler.h"
#include "game/backgrounds/BackgroundHandlerScreenshot.h"
#include "game/core/GameEvents.h"
#include "game/core/SystemTimeHandler.h"
#include "game/gameplay/GameController.h"
#include "tests/TestDataDir.h"
#include "tests/game/backgrounds/BackgroundWorld.h"

namespace PTQ {
namespace {

// The capture draws its frames into a software renderer and saves them into a folder of its own.
struct BackgroundCaptureTest : testing::Test, BackgroundWorld {
    engine::SoftwareRenderer renderer{std::make_shared<engine::FontLibrary>(DataDir() / "fonts"), {270, 480}};
    // Declared after the renderer because it keeps company with its address: members are destroyed
    // in reverse order, so the service goes first.
    engine::UIService ui{&renderer};
    engine::test::TempFolder pictures;

    BackgroundCaptureTest() {
        app.AddService(ui);
        engine::ScreenCapture::Use(&renderer, pictures.Path());
    }
    ~BackgroundCaptureTest() override {
        // Runs before the members are destroyed, so neither the static capture nor the app, which
        // lives in the base and outlasts them, is left pointing at a dead renderer or service.
        engine::ScreenCapture::Use(nullptr, {});
        app.RemoveService(ui);
    }

    static BackgroundHandler::Variant Capture(std::vector<std::string> backgrounds) {
        BackgroundHandler::Variant variant;
        variant.kind = BackgroundHandler::Variant::Kind::Screenshot;
        // Given in minutes: the handler reports it as 600 seconds.
        variant.totalTimeInterval = 10.0f;
        variant.bgList = std::move(backgrounds);
        return variant;
    }
    // Returns bare file names in a set, since a directory is listed in no fixed order and the
    // tests compare the whole content at once.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(pictures.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(BackgroundCaptureTest, ThreeBackgroundsGiveTwelvePicturesInFifteenSeconds) {
    MakeHandler(Capture({"morningmeadow_bg", "quietbrook_bg", "pinehollow_bg"}));
    EXPECT_FLOAT_EQ(Depth(), 0.0f) << "the capture shows the background where it rests";
    EXPECT_TRUE(log.Contains("[BackgroundHandler] Background switched to:morningmeadow_bg"));
    // Three backgrounds at four phases make twelve pictures in about fifteen seconds. The checks
    // fall at 1.1 s (one picture), 2.1 s, 14.8 s (not finished yet) and 15.4 s (finished).
    app.Advance(1.1);
    EXPECT_EQ(Files(), (std::set<std::string>{"morningmeadow_bg-0.png"}));
    app.Advance(1.0);
    // A red of 128 is phase 0.5 (255 * 0.5 = 127.5), so the colours already stand at the phase of
    // the "-50" picture.
    EXPECT_NEAR(FarTint(*handler->ActiveBG()).r, 128, 1) << "the colours show the phase being captured next";
    app.Advance(12.7);
    EXPECT_FALSE(log.Contains("Process Finished"));
    app.Advance(0.6);
    EXPECT_TRUE(log.Contains("[BackgroundHandler] Process Finished"));
    std::set<std::string> expected;
    for (const char* name : {"morningmeadow_bg", "quietbrook_bg", "pinehollow_bg"}) {
        for (const char* time : {"0", "25", "50", "75"}) {
            expected.insert(std::string(name) + "-" + time + ".png");
        }
    }
    EXPECT_EQ(Files(), expected);
    EXPECT_TRUE(log.Contains("[BackgroundHandler] Taking screenshot of:pinehollow_bg at time:75"));
    EXPECT_EQ(log.Count("Taking screenshot of:"), 12u);
    // When this variable names a folder, the pictures are copied there for viewing, replacing
    // older ones. The temporary folder is not meant to outlive the test.
    if (const char* shots = std::getenv("GLYPHSTEAD_SCREENSHOTS")) {
        std::filesystem::create_directories(shots);
        for (const std::string& file : expected) {
            std::filesystem::copy_file(pictures / file, std::filesystem::path(shots) / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

TEST_F(BackgroundCaptureTest, AnEmptyListEndsAtOnceWithNoPicture) {
    MakeHandler(Capture({}));
    EXPECT_TRUE(log.Contains("[BackgroundHandler] Process Finished"));
    app.Advance(3.0);
    EXPECT_TRUE(Files().empty());
}

TEST_F(BackgroundCaptureTest, TheCaptureKeepsItsOwnCycleClockBoundsAndSlide) {
    MakeHandler(Capture({"quietbrook_bg"}));
    EXPECT_FLOAT_EQ(handler->TotalTimeInterval(), 600.0f);
    // An ordinary handler would take these values and run a cycle of 3 * 60 = 180 seconds. The
    // capture must keep its 600 seconds and its own hour bounds.
    UseRemote({{"dynamic_background_time_interval", 3}, {"dynamic_background_time_array", {{"time", {1, 2, 3, 4}}}}});
    EXPECT_FLOAT_EQ(handler->TotalTimeInterval(), 600.0f) << "a remote refresh changes nothing";
    EXPECT_EQ(SystemTimeHandler::TimeArray().time, (std::vector<int>{5, 9, 16, 19}));
    GameEvents::SwitchBackground("Pine Hollow", "pinehollow_bg");
    app.Advance(2.0);
    EXPECT_FLOAT_EQ(Depth(), 0.0f) << "no slide while pictures are taken";
}

TEST_F(BackgroundCaptureTest, TheCampaignShowsItsBackgroundOnItsOwnDayAtOnce) {
    BackgroundHandler::Variant campaign;
    campaign.kind = BackgroundHandler::Variant::Kind::AdCampaign;
    campaign.totalTimeInterval = 2.0f;
    campaign.currentTime = 0.4f;
    campaign.timeArray.time = {4, 8, 15, 20};
    campaign.selectedKey = "Pine Hollow";
    campaign.selectedBG = "pinehollow_bg";
    MakeHandler(campaign);
    EXPECT_EQ(handler->ActiveChapter(), "Pine Hollow");
    EXPECT_FLOAT_EQ(Depth(), 0.0f);
    // The campaign's 2 minutes make a 120 second day, so the 12 seconds advanced below move the
    // clock by 12 / 120 = 0.1, from 0.4 to 0.5.
    EXPECT_FLOAT_EQ(handler->TotalTimeInterval(), 120.0f);
    EXPECT_NEAR(handler->CurrentTime(), 0.4f, 0.01f);
    EXPECT_EQ(SystemTimeHandler::TimeArray().time, (std::vector<int>{4, 8, 15, 20}));
    app.Advance(12.0);
    EXPECT_NEAR(handler->CurrentTime(), 0.5f, 0.01f) << "its day runs";

    // Only "Tutorial" itself counts as the tutorial here, and the progress check switches at once.
    PlayUpTo(2);
    // No frame runs between this event and the check, so a switch that waited even one frame would
    // fail here.
    GameEvents::ProgressFetched();
    EXPECT_TRUE(log.Contains("Fading Quiet Brook"));
}

TEST(BackgroundCaptureDataTest, TheShippedDevtoolsFileNamesBothConfigurations) {
    const BackgroundHandler::Variant capture = BackgroundHandlerScreenshot::Load(DataDir() / "config/devtools.json");
    EXPECT_EQ(capture.kind, BackgroundHandler::Variant::Kind::Screenshot);
    EXPECT_EQ(capture.bgList, (std::vector<std::string>{"morningmeadow_bg", "quietbrook_bg", "pinehollow_bg"}));
    EXPECT_GT(capture.totalTimeInterval, 0.0f);
    const BackgroundHandler::Variant campaign = AdCampaignBGHandler::Load(DataDir() / "config/devtools.json");
    EXPECT_EQ(campaign.kind, BackgroundHandler::Variant::Kind::AdCampaign);
    EXPECT_EQ(campaign.selectedKey, "Morning Meadow");
    EXPECT_EQ(campaign.selectedBG, "morningmeadow_bg");
    EXPECT_EQ(campaign.timeArray.time.size(), 4u);
    // A file that does not exist gives a variant with an empty list, and a capture with an empty
    // list finishes at once.
    const BackgroundHandler::Variant none = BackgroundHandlerScreenshot::Load(DataDir() / "config/nothing-here.json");
    EXPECT_TRUE(none.bgList.empty());
}

} // namespace
} // namespace PTQ
#endif
