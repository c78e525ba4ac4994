/*
 * Loads popup timings through PopupTuning::Load and checks both the values returned and whether
 * anything was logged. One test reads the config file found through an environment variable; the
 * other writes short texts to a temporary file, loads each in turn and compares the result with a
 * table. A LogCapture is set up ahead of each load, so its lines tell a quiet load from a reported
 * one.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {
namespace {

// Each call overwrites the same file, so a returned path stands for the latest text only. The
// stream is a temporary that closes at the end of its statement, so the text is on disk before the
// path is returned.
std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "glyphstead-popups-test.json";
    std::ofstream(file) << text;
    return file;
}

TEST(PopupTuningTest, TheShippedFileReadsCleanly) {
    engine::LogCapture log;
    const PopupTuning tuning = PopupTuning::Load(std::filesystem::path(std::getenv("GLYPHSTEAD_DATA_DIR")) / "config/popups.json");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_GT(tuning.showSeconds, 0.0f);
    EXPECT_GT(tuning.hideSeconds, 0.0f);
}

TEST(PopupTuningTest, BadValuesKeepTheirDefaults) {
    struct Case {
        std::string text;
        float showSeconds;
        engine::Ease showEase;
        float hideSeconds;
        engine::Ease hideEase;
        bool logged;
    };
    const PopupTuning defaults;
    const std::vector<Case> cases{
        {R"({"show": {"seconds": 0.8, "ease": "OutQuad"}, "hide": {"seconds": 0.2, "ease": "Linear"}})", 0.8f,
         engine::Ease::OutQuad, 0.2f, engine::Ease::Linear, false},
        {R"({"show": {"seconds": -1}, "hide": {"ease": "Sideways"}})", defaults.showSeconds, defaults.showEase,
         defaults.hideSeconds, defaults.hideEase, true},
        {R"({"show": {"seconds": "slow"}})", defaults.showSeconds, defaults.showEase, defaults.hideSeconds,
         defaults.hideEase, true},
        {"not json", defaults.showSeconds, defaults.showEase, defaults.hideSeconds, defaults.hideEase, true},
        {"{}", defaults.showSeconds, defaults.showEase, defaults.hideSeconds, defaults.hideEase, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps one case's log lines from counting towards the next.
        engine::LogCapture log;
        const PopupTuning tuning = PopupTuning::Load(Write(c.text));
        EXPECT_FLOAT_EQ(tuning.showSeconds, c.showSeconds);
        EXPECT_EQ(tuning.showEase, c.showEase);
        EXPECT_FLOAT_EQ(tuning.hideSeconds, c.hideSeconds);
        EXPECT_EQ(tuning.hideEase, c.hideEase);
        EXPECT_EQ(!log.Lines().empty(), c.logged);
    }
    engine::LogCapture log;
    const PopupTuning missing = PopupTuning::Load("/nonexistent/popups.json");
    EXPECT_FLOAT_EQ(missing.showSeconds, defaults.showSeconds);
    EXPECT_FALSE(log.Lines().empty());
}

} // namespace
} // namespace PTQ
