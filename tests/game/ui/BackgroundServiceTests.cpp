/*
 * Checks that the static BackgroundService calls reach the installed callbacks for as long as the
 * owner of the token lives. Once the owner is gone, the same calls only log what they would have
 * done. One log capture spans both phases, so the check that nothing was logged has to come before
 * the owner is destroyed.
 */
#include "game/ui/BackgroundService.h"
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"

namespace PTQ {
namespace {

TEST(BackgroundServiceTest, CallsReachTheInstalledHandlerWhileItLivesAndAreLoggedOtherwise) {
    engine::LogCapture log;
    std::vector<std::string> heard;
    // Held by pointer so the test can end it halfway while the callbacks and the list they write
    // to still exist.
    auto handler = std::make_unique<engine::Lifetime>();
    BackgroundService::Install(handler->Token(),
                               {[&](const std::string& key, const std::string& background) {
                                    heard.push_back(key + " " + background);
                                },
                                [&](bool moveUp) { heard.push_back(moveUp ? "up" : "back"); }});
    BackgroundService::ChangeBG("Quiet Brook", "quietbrook_bg");
    BackgroundService::CameraPan(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"Quiet Brook quietbrook_bg", "up"}));
    EXPECT_FALSE(log.Contains("[BackgroundService]"));

    // Nothing is uninstalled. The end of the lifetime alone must keep the callbacks from being
    // called.
    handler.reset();
    BackgroundService::ChangeBG("Pine Hollow", "pinehollow_bg");
    BackgroundService::CameraPan(false);
    BackgroundService::CameraPan(true);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(log.Contains(
        "[BackgroundService] no background handler: ChangeBG would show the background \"pinehollow_bg\" of \"Pine Hollow\" at once"));
    // The flag picks the target: False gives 0 and True gives -15, both over 2 s.
    EXPECT_TRUE(log.Contains("[BackgroundService] no background handler: CameraPan(False) would move the background to 0 in 2 s"));
    EXPECT_TRUE(log.Contains("[BackgroundService] no background handler: CameraPan(True) would move the background to -15 in 2 s"));
}

} // namespace
} // namespace PTQ
