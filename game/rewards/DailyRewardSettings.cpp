/*
 * Turns the JSON text of the daily-reward config into a DailyRewardSettings. Load reads the file
 * and hands its text to Parse, which starts from a default-built value and lets the members found
 * in the JSON overwrite it. The helpers before them check the shape of a node with
 * ConfigFile::Require, whose failure ends in the catch of Parse. A rejected description thus gives
 * no settings, and Load answers with untouched defaults.
 */
#include "game/rewards/DailyRewardSettings.h"
#include <set>
#include <stdexcept>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[DailyReward]";

// A list in the file replaces the default icons as a whole, it is not merged by id: naming just
// "hint" drops the default glyphs of the other two.
void ReadIcons(const nlohmann::json& node, IconsData& icons) {
    ConfigFile::Require(node.is_array(), "icons must be a list");
    icons.data.clear();
    for (const nlohmann::json& entry : node) {
        ConfigFile::Require(entry.is_object(), "an icon must be an object");
        SpriteData icon;
        ConfigFile::ReadMember(entry, "id", icon.id);
        ConfigFile::ReadMember(entry, "icon", icon.icon);
        ConfigFile::Require(!icon.id.empty() && !icon.icon.empty(), "every icon names its id and its glyph");
        icons.data.push_back(std::move(icon));
    }
}

// Overwrites one look in place. An absent state leaves its default look, and an absent member
// keeps the value already in it, so {"glow": false} alone is a valid look.
void ReadLook(const nlohmann::json& looks, const char* state, DailyRewardSettings::TileLook& look) {
    const auto found = looks.find(state);
    if (found == looks.end()) {
        return;
    }
    ConfigFile::Require(found->is_object(), std::string("the look of ") + state + " must be an object");
    ConfigFile::ReadMember(*found, "background", look.background);
    ConfigFile::ReadMember(*found, "text", look.text);
    ConfigFile::ReadMember(*found, "itemsAlpha", look.itemsAlpha);
    ConfigFile::ReadMember(*found, "glow", look.glow);
    // Checked after the merge, so this rejects an empty string written in the file, not a missing
    // member.
    ConfigFile::Require(!look.background.empty() && !look.text.empty(),
                        std::string("the look of ") + state + " names its background and its text colour");
    ConfigFile::Require(look.itemsAlpha >= 0.0f && look.itemsAlpha <= 1.0f,
                        std::string("itemsAlpha of ") + state + " must be within 0..1");
}

void ReadPositions(const nlohmann::json& node, std::vector<std::vector<engine::Vec2>>& positions) {
    ConfigFile::Require(node.is_array(), "itemPositions must be a list");
    positions.clear();
    std::set<std::size_t> counts;
    for (const nlohmann::json& set : node) {
        ConfigFile::Require(set.is_array() && !set.empty(), "each itemPositions entry is a list of points");
        // The lists are told apart by their length, so two of the same length would compete: lists
        // of 1, 2 and 3 points pass, lists of 2 and 2 do not.
        ConfigFile::Require(counts.insert(set.size()).second, "two itemPositions entries hold as many points");
        std::vector<engine::Vec2>& points = positions.emplace_back();
        for (const nlohmann::json& point : set) {
            ConfigFile::Require(point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number(),
                                "a point is [x, y]");
            points.push_back({point[0].get<float>(), point[1].get<float>()});
        }
    }
}

} // namespace

// Locked leaves the switch and shares the final return, which also covers a value outside the
// enum. The reference points into this object and lives no longer than it.
const DailyRewardSettings::TileLook& DailyRewardSettings::LookOf(DailyRewardClaimState state) const {
    switch (state) {
    case DailyRewardClaimState::Active: return active;
    case DailyRewardClaimState::Claimed: return claimed;
    case DailyRewardClaimState::Claiming: return claiming;
    case DailyRewardClaimState::Locked: break;
    }
    return locked;
}

DailyRewardSettings DailyRewardSettings::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = ConfigFile::ReadText(file, kTag);
    std::optional<DailyRewardSettings> settings = text ? Parse(*text, file.string()) : std::nullopt;
    if (!settings) {
        engine::Log::Error(std::string(kTag) + " the daily-reward popup takes its defaults");
        return {};
    }
    return *settings;
}

// Fills a local value, so a failure half way, say in the third look, discards what was read before
// it.
std::optional<DailyRewardSettings> DailyRewardSettings::Parse(std::string_view json, std::string_view source) {
    try {
        const nlohmann::json root = engine::JsonText::Parse(json);
        ConfigFile::Require(root.is_object(), "the top level must be an object");
        DailyRewardSettings settings;
        ConfigFile::ReadMember(root, "rewardMinCheckCount", settings.rewardMinCheckCount);
        ConfigFile::Require(settings.rewardMinCheckCount >= 0, "rewardMinCheckCount cannot be negative");
        if (const auto icons = root.find("icons"); icons != root.end()) {
            ReadIcons(*icons, settings.icons);
        }
        // ReadIcons leaves defaultIcon alone, so without this member the default glyph stays even
        // when the list was replaced.
        ConfigFile::ReadMember(root, "defaultIcon", settings.icons.defaultIcon);
        ConfigFile::Require(!settings.icons.defaultIcon.empty(), "defaultIcon cannot be empty");
        if (const auto looks = root.find("looks"); looks != root.end()) {
            ConfigFile::Require(looks->is_object(), "looks must be an object");
            ReadLook(*looks, "Active", settings.active);
            ReadLook(*looks, "Locked", settings.locked);
            ReadLook(*looks, "Claimed", settings.claimed);
            ReadLook(*looks, "Claiming", settings.claiming);
        }
        if (const auto positions = root.find("itemPositions"); positions != root.end()) {
            ReadPositions(*positions, settings.itemPositions);
        }
        return settings;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(kTag) + " " + std::string(source) + " is not a daily-reward description: " +
                           error.what());
        return std::nullopt;
    }
}

} // namespace PTQ
