#pragma once
#include <string>
#include "engine/render/FontWeight.h"

namespace Tormelin::Localization {

// A face of the font library and the weight to set a language's text in.
struct FontAsset {
    std::string face = "Comfortaa";
    engine::FontWeight weight = engine::FontWeight::Regular;

    friend bool operator==(const FontAsset&, const FontAsset&) = default;
};

} // namespace Tormelin::Localization
