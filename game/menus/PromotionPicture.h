#pragma once
#include <string>
#include "engine/render/TextureId.h"

namespace PTQ {

// What a promotion item shows: a downloaded picture, or a built-in one drawn as an icon-font
// glyph on a theme colour.
struct PromotionPicture {
    engine::TextureId texture = engine::NoTexture;
    std::string glyph;
    std::string palette;
};

} // namespace PTQ
