/*
 * Holds the page ids as compile-time string views, so that code which shows or compares pages
 * shares one spelling. The screen manager finds a page by exact match with its id.
 */
#pragma once
#include <string_view>

namespace PTQ {

// The ids of the pages of the "Game" scene.
struct ScreenIDs {
    // Equals the default of ScreenManager::homeScreenId. HandleBackOnHome compares with this
    // constant while Home uses the field, so the two have to change together.
    static constexpr std::string_view mainScreenID = "main";
    static constexpr std::string_view levelScreenID = "level";
    static constexpr std::string_view chapterScreenID = "chapter";
    static constexpr std::string_view gameScreenID = "game";
    // No page is shown under it.
    static constexpr std::string_view hudScreenID = "hud";
    static constexpr std::string_view tutorialLevelCompleteScreenID = "tutorial_level_complete";
    static constexpr std::string_view storeScreenID = "store";
    static constexpr std::string_view levelCompletedScreenID = "level_complete";
    static constexpr std::string_view cheatScreenID = "cheat";
    static constexpr std::string_view restoreProgressScreen = "restore_progress";
    static constexpr std::string_view chapterTransition = "chapter_transition";
    static constexpr std::string_view challengeCompleteScreenID = "challenge_level_complete";
    static constexpr std::string_view mysterGiftScreenID = "mystery_gift";
    static constexpr std::string_view settingsScreenID = "settings";
};

} // namespace PTQ
