#pragma once
#include <memory>
#include "engine/core/Template.h"
#include "engine/ui/UIBuilder.h"
#include "game/rewards/DailyRewardSettings.h"

namespace PTQ {

class UIDailyRewardPopup;

// Builds the popup "daily_reward" in the 1080x1920 portrait design: a title ribbon, three columns
// of day tiles (the first made here, the rest by the popup from the same template), a line that
// fades in under them, the continue button, the tutorial hand, the claim burst and the pool of
// powerup icons that fly off when a tile is claimed. Looks come from the theme and the settings.
class DailyRewardLayout {
public:
    static engine::Template MakeTemplate(DailyRewardSettings settings);

    // A day tile, an item view of coins and of a powerup, and a flying powerup icon.
    static engine::Template Tile(std::shared_ptr<const DailyRewardSettings> settings);
    static engine::Template CoinItem();
    static engine::Template PowerupItem();
    static engine::Template FlyingPowerup();

private:
    static void Build(engine::GameObject& root, const std::shared_ptr<const DailyRewardSettings>& settings);
    static void AddTitle(const engine::UIBuilder& container);
    static void AddRow(const engine::UIBuilder& container, UIDailyRewardPopup& popup);
    static void AddFooter(const engine::UIBuilder& container, UIDailyRewardPopup& popup);
    static void AddEffects(const engine::UIBuilder& container, UIDailyRewardPopup& popup);
    static void AddFingerPointer(const engine::UIBuilder& container, UIDailyRewardPopup& popup);
};

} // namespace PTQ
