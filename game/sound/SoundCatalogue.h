#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "game/sound/SoundData.h"

namespace PTQ {

// The authored clips of the sound service (data/config/sounds.json): the variants of each cue and
// the rising notes of a growing chain of letters, one per position.
struct SoundCatalogue {
    std::vector<SoundData> sounds;
    std::vector<std::string> letterConnectClips;

    // Nothing (logged) when the file cannot be read, names an unknown cue or a cue twice, or
    // gives a cue no clip.
    static std::optional<SoundCatalogue> Load(const std::filesystem::path& file);
};

} // namespace PTQ
