#pragma once
#include <filesystem>

namespace PTQ {

// Where the toast strip sits (data/config/popups.json, "toast"), in design units: its centre
// above the middle of the page, and its size. On the game page it must leave every board cell
// and wheel letter uncovered.
struct ToastPlacement {
    float centreY = 40.0f;
    float width = 880.0f;
    float height = 140.0f;

    // A file that is missing or does not parse gives the defaults above (logged); a member that
    // is absent, of the wrong type or out of range keeps its default.
    static ToastPlacement Load(const std::filesystem::path& file);
};

} // namespace PTQ
