/*
 * Replaces the placeholder names in GameAchievements with the identifiers found in a configuration
 * file. Load reads the file through ConfigFile, finds the "achievementIds" object, then walks a
 * table pairing each JSON key with the string to fill. Each identifier is checked before it is
 * stored, so one bad entry does not hold back the others. Code that copied a string before Load
 * keeps the old name.
 */
#include "game/core/GameAchievements.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[GameAchievements]";
constexpr std::string_view kMember = "achievementIds";

using Entry = std::pair<std::string_view, std::string*>;

// The table holds pointers to the static strings, so writing through an entry changes the public
// field itself. A new achievement needs a row here and a larger array size, or Load will pass over
// it.
const std::array<Entry, 10>& Entries() {
    static const std::array<Entry, 10> entries{{
        {"achievement_treasure_hunter", &GameAchievements::achievement_treasure_hunter},
        {"achievement_path_to_glory", &GameAchievements::achievement_path_to_glory},
        {"achievement_super_power", &GameAchievements::achievement_super_power},
        {"achievement_party_animal", &GameAchievements::achievement_party_animal},
        {"achievement_streak_smart", &GameAchievements::achievement_streak_smart},
        {"achievement_streak_master", &GameAchievements::achievement_streak_master},
        {"achievement_streak_freak", &GameAchievements::achievement_streak_freak},
        {"achievement_power_player", &GameAchievements::achievement_power_player},
        {"achievement_explorer", &GameAchievements::achievement_explorer},
        {"achievement_survival_of_the_fittest", &GameAchievements::achievement_survival_of_the_fittest},
    }};
    return entries;
}

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool IsIdCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

bool IsServiceId(std::string_view id) {
    return id.size() == GameAchievements::kIdLength && std::all_of(id.begin(), id.end(), IsIdCharacter);
}

} // namespace

void GameAchievements::Load(const std::filesystem::path& file) {
    const std::optional<nlohmann::json> found = ConfigFile::ReadObject(file, kTag);
    if (!found) {
        return;
    }
    const auto ids = found->find(kMember);
    // The end test must come first, since an end iterator cannot be dereferenced.
    if (ids == found->end() || !ids->is_object()) {
        engine::Log::Error(fmt::format("{} {} has no \"{}\" object; the achievements keep their names", kTag,
                                       file.string(), kMember));
        return;
    }
    for (const auto& [name, field] : Entries()) {
        // Declared anew for each entry, so a missing key leaves it empty and it fails the length
        // check, instead of passing on the identifier of the entry before.
        std::string id;
        JsonField::Read(*ids, name, id);
        if (IsServiceId(id)) {
            *field = std::move(id);
        } else {
            engine::Log::Error(fmt::format("{} {} \"{}\" is not 18 letters and digits; it keeps its name", kTag,
                                           name, id));
        }
    }
}

} // namespace PTQ
