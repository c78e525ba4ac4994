#pragma once

namespace PTQ {

// The names by which pages, popups and the gameplay address the parts of the HUD bar through
// GameEvents::DisableHudButtons and ChangeHudButtonsInteractions.
struct HudKeys {
    static constexpr const char* kCoins = "btn_coins";
    static constexpr const char* kBack = "btn_back";
    static constexpr const char* kSettings = "btn_settings";
    static constexpr const char* kChapter = "btn_chapter";
    static constexpr const char* kTitle = "title_cg";
    static constexpr const char* kAchievements = "btn_achievements";
};

} // namespace PTQ
