#pragma once
#include <string_view>

namespace PTQ {

// The games service's identifiers of the game's achievements.
struct GameAchievements {
    static constexpr std::string_view achievement_treasure_hunter = "achievement_treasure_hunter";
    static constexpr std::string_view achievement_path_to_glory = "achievement_path_to_glory";
    static constexpr std::string_view achievement_super_power = "achievement_super_power";
    static constexpr std::string_view achievement_party_animal = "achievement_party_animal";
    static constexpr std::string_view achievement_streak_smart = "achievement_streak_smart";
    static constexpr std::string_view achievement_streak_master = "achievement_streak_master";
    static constexpr std::string_view achievement_streak_freak = "achievement_streak_freak";
    static constexpr std::string_view achievement_power_player = "achievement_power_player";
    static constexpr std::string_view achievement_explorer = "achievement_explorer";
    static constexpr std::string_view achievement_survival_of_the_fittest = "achievement_survival_of_the_fittest";
};

} // namespace PTQ
