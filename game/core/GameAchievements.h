#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace PTQ {

// The games service's identifiers of the game's achievements, given when the achievements were
// registered with the service and read from data/config/online.json at start. Until then, and
// for any the file lacks, each holds its own name, which keeps the unlock marks apart but which
// the service does not know. Main thread only.
struct GameAchievements {
    static inline std::string achievement_treasure_hunter = "achievement_treasure_hunter";
    static inline std::string achievement_path_to_glory = "achievement_path_to_glory";
    static inline std::string achievement_super_power = "achievement_super_power";
    static inline std::string achievement_party_animal = "achievement_party_animal";
    static inline std::string achievement_streak_smart = "achievement_streak_smart";
    static inline std::string achievement_streak_master = "achievement_streak_master";
    static inline std::string achievement_streak_freak = "achievement_streak_freak";
    static inline std::string achievement_power_player = "achievement_power_player";
    static inline std::string achievement_explorer = "achievement_explorer";
    static inline std::string achievement_survival_of_the_fittest = "achievement_survival_of_the_fittest";

    static constexpr std::size_t kIdLength = 18;

    // Reads the "achievementIds" object (achievement name to identifier). A missing file or
    // member, or an identifier that is not 18 letters, digits, "-" or "_", is logged and leaves
    // that achievement as it was.
    static void Load(const std::filesystem::path& file);
};

} // namespace PTQ
