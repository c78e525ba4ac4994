#pragma once
#include <functional>
#include <string>
#include <vector>
#include "tools/soundgen/Track.h"

namespace PTQ::Tools {

// The recipe of every clip the game plays, by file name (without ".wav").
class SoundBook {
public:
    struct Recipe {
        std::string name;
        std::function<Track()> build;
    };

    static std::vector<Recipe> All();
};

} // namespace PTQ::Tools
