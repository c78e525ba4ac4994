/*
 * Checks how achievement identifiers are loaded from a JSON file into the static strings of
 * GameAchievements. Each string starts out holding its own name, and Load replaces it only with a
 * well-formed identifier. As the strings are shared by the whole program, the fixture copies them
 * before each test and writes them back after it.
 */
#include "game/core/GameAchievements.h"
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

// The ten identifiers, in the order the games service registered them.
std::array<std::string*, 10> All() {
    // Pointers to the statics, not copies, so the fixture can restore them through the same list
    // it reads.
    return {&GameAchievements::achievement_treasure_hunter, &GameAchievements::achievement_path_to_glory,
            &GameAchievements::achievement_super_power,     &GameAchievements::achievement_party_animal,
            &GameAchievements::achievement_streak_smart,    &GameAchievements::achievement_streak_master,
            &GameAchievements::achievement_streak_freak,    &GameAchievements::achievement_power_player,
            &GameAchievements::achievement_explorer,        &GameAchievements::achievement_survival_of_the_fittest};
}

// Puts every identifier back as found, so the other tests of this program see the names.
class GameAchievementsTest : public ::testing::Test {
protected:
    // Runs before the test body loads anything, so saved holds the names; the last test also uses
    // it as its expected values.
    GameAchievementsTest() {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            saved[i] = *All()[i];
        }
    }
    // Restoring in the destructor also covers a test that stopped at a failed assertion. Removing
    // a file that was never written is no error.
    ~GameAchievementsTest() override {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            *All()[i] = saved[i];
        }
        std::filesystem::remove(file);
    }
    void LoadText(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it.
        std::ofstream(file) << text;
        GameAchievements::Load(file);
    }

    std::array<std::string, 10> saved;
    // The process id keeps test programs running side by side from sharing a file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("glyphstead-achievements-" + std::to_string(::getpid()) + ".json");
};

TEST_F(GameAchievementsTest, TheShippedIdentifiersAreTenDistinctServiceIds) {
    engine::LogCapture log;
    GameAchievements::Load(DataDir() / "config/online.json");
    // A rejected identifier would leave a line with this tag.
    EXPECT_FALSE(log.Contains("[GameAchievements]"));
    std::set<std::string> distinct;
    for (const std::string* id : All()) {
        EXPECT_EQ(id->size(), GameAchievements::kIdLength) << *id;
        distinct.insert(*id);
    }
    // The set drops repeats, so ten entries mean that no two achievements share an identifier.
    EXPECT_EQ(distinct.size(), 10u);
}

TEST_F(GameAchievementsTest, AnIdOfTheWrongFormKeepsTheAchievementsName) {
    engine::LogCapture log;
    // One good identifier among bad ones: "short" has the wrong length, the next has 18 characters
    // but one is a space, and 42 is no string. Each bad one is refused by itself, without stopping
    // the good one.
    LoadText(R"({"achievementIds": {"achievement_explorer": "CgkIq5W7lNMeEAIQCQ",
                 "achievement_streak_freak": "short", "achievement_power_player": "CgkIq5W7lNMe EAIQC",
                 "achievement_party_animal": 42}})");
    EXPECT_EQ(GameAchievements::achievement_explorer, "CgkIq5W7lNMeEAIQCQ");
    EXPECT_EQ(GameAchievements::achievement_streak_freak, "achievement_streak_freak");
    EXPECT_EQ(GameAchievements::achievement_power_player, "achievement_power_player");
    EXPECT_EQ(GameAchievements::achievement_party_animal, "achievement_party_animal");
    EXPECT_EQ(GameAchievements::achievement_treasure_hunter, "achievement_treasure_hunter") << "absent";
    EXPECT_TRUE(log.Contains("achievement_streak_freak \"short\" is not 18 letters and digits"));
}

TEST_F(GameAchievementsTest, AFileWithoutIdentifiersLeavesEveryName) {
    // Three ways to have no identifiers: text that isn't JSON, an object without the key, and a
    // key holding an array instead of an object.
    for (const char* text : {"not json", R"({"privacyPolicyUrl": "https://ptqgames.com/privacy"})",
                             R"({"achievementIds": ["CgkIq5W7lNMeEAIQCQ"]})"}) {
        SCOPED_TRACE(text);
        LoadText(text);
        for (std::size_t i = 0; i < saved.size(); ++i) {
            EXPECT_EQ(*All()[i], saved[i]);
        }
    }
}

} // namespace
} // namespace PTQ
