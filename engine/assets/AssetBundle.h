#pragma once
#include <string>
#include <string_view>
#include "engine/core/Template.h"
#include "engine/render/TextureId.h"

namespace engine {

// A delivered pack of art: textures and object templates, each found by its plain name. A
// name the bundle does not hold gives nothing (NoTexture, an empty template), never a fault.
class AssetBundle {
public:
    virtual ~AssetBundle() = default;

    virtual const std::string& Name() const = 0;
    virtual TextureId LoadTexture(std::string_view name) = 0;
    // The template makes its own images from the bundle's textures, so it outlives nothing.
    virtual Template LoadTemplate(std::string_view name) = 0;
};

} // namespace engine
