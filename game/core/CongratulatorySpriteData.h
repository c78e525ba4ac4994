#pragma once
#include <string>
#include <vector>
#include "game/core/LocalizedSprite.h"

namespace PTQ {

// A praise id and its lettering in each language.
struct CongratulatorySpriteData {
    std::string id;
    std::vector<LocalizedSprite> sprites;
};

} // namespace PTQ
