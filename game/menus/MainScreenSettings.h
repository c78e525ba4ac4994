#pragma once
#include <filesystem>

namespace PTQ {

// Where the main screen's title and play button come to rest (data/config/main_screen.json),
// in design units from the middle of the page: the play button sits higher before the tutorial,
// where the points panel is hidden.
struct MainScreenSettings {
    float titleEndPosY = 420.0f;
    float tutorialPlayYPos = -160.0f;
    float regularPlayYPos = -520.0f;

    // A file that is missing or does not parse gives the defaults above (logged); a member that
    // is absent, of the wrong type or off the page keeps its default.
    static MainScreenSettings Load(const std::filesystem::path& file);
};

} // namespace PTQ
