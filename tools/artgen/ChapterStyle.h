#pragma once
#include <map>
#include <string>
#include "tools/artgen/Paint.h"

namespace PTQ::Tools {

// One chapter's look as data/art/chapters.json gives it: what it shows, in which colours, and
// how each tinted part changes over the day.
struct ChapterStyle {
    // The colours of a part at the four times of day, as authored ("#RRGGBB[AA]").
    struct DayTints {
        std::string dawn;
        std::string day;
        std::string dusk;
        std::string night;
    };

    struct Palette {
        Paint skyTop;
        Paint skyHorizon;
        Paint far;
        Paint mid;
        Paint near;
        Paint water;
        Paint accent;
        Paint wood;
        Paint stone;
    };

    int chapter = 0;
    std::string packName;
    // The base of the art names: packName in lower case without spaces.
    std::string artName;
    // The catalogue's pack for the chapter; empty when the art ships with the game.
    std::string assetBundleName;
    std::string motif;
    Palette palette;
    // By material name; the shared defaults with the chapter's own over them.
    std::map<std::string, DayTints> dayCycle;
};

} // namespace PTQ::Tools
