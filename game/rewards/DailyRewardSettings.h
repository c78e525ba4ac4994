#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Vector2.h"
#include "game/core/IconsData.h"
#include "game/rewards/DailyRewardClaimState.h"

namespace PTQ {

// The daily-reward popup's authored tunables and looks (data/config/daily_reward.json): how many
// claims a new player makes before the day rule applies, the icon glyph of each powerup, the look
// of a day tile in each state, and where a tile puts its one, two or three reward views.
struct DailyRewardSettings {
    // A tile's look: its background as a theme gradient, its texts as a theme palette colour, how
    // opaque its reward views are and whether its glow shows.
    struct TileLook {
        std::string background;
        std::string text;
        float itemsAlpha = 1.0f;
        bool glow = false;
    };

    int rewardMinCheckCount = 0;
    IconsData icons{{{"hint", "\uE0F0", ""}, {"bullseye", "\uE39E", ""}, {"fireworks", "\uEA65", ""}}, "\uE8F6"};
    TileLook active{"secondaryButton", "text", 1.0f, true};
    TileLook locked{"lockedTile", "text", 1.0f, false};
    TileLook claimed{"claimedTile", "textMuted", 0.0f, false};
    TileLook claiming{"secondaryButton", "text", 1.0f, true};
    // Offsets from the middle of a tile's reward area, one list per number of reward views.
    std::vector<std::vector<engine::Vec2>> itemPositions{
        {{0.0f, 0.0f}}, {{-72.0f, 0.0f}, {72.0f, 0.0f}}, {{0.0f, 58.0f}, {-72.0f, -62.0f}, {72.0f, -62.0f}}};

    const TileLook& LookOf(DailyRewardClaimState state) const;

    // The defaults above, logged with the reason, when the file cannot be read or anything in it
    // is of the wrong kind or out of range; absent members keep their defaults.
    static DailyRewardSettings Load(const std::filesystem::path& file);
    static std::optional<DailyRewardSettings> Parse(std::string_view json, std::string_view source);
};

} // namespace PTQ
