#pragma once
#include <string>
#include <vector>
#include "game/sound/SoundType.h"

namespace PTQ {

// A cue and the clips that may play for it (by name in the sounds folder); one is chosen.
struct SoundData {
    SoundType type = SoundType::BTN_CLICK;
    std::vector<std::string> clips;
};

} // namespace PTQ
