#pragma once
#include <string>
#include <nlohmann/json_fwd.hpp>
#include "engine/core/Template.h"

namespace engine {

class AssetBundle;

// A background written as data, turned into a template that builds like one written in code:
//   {"size": [w, h],
//    "materials": [{"name": "far", "colors": {"tint": "#RRGGBB[AA]"}}],
//    "layers": [{"name": "far", "image": "texture", "place": [x, y, w, h], "order": 0,
//                "material": "far", "color": "#RRGGBB[AA]", "uvRepeat": [rx, ry]}],
//    "components": [{"type": "Registered", "layer": "far", "settings": {...}}]}
// The root is a size rectangle centred in its parent; a layer is an image placed from the root's
// top-left corner, y down, and layers are children in rising order (file order among equals).
// Every instance gets materials of its own, in a TemplateMaterials on its root, so recolouring one
// instance leaves the others alone. Components are added through TemplateComponents, to the root
// or to the named layer.
class JsonTemplate {
public:
    // The textures are loaded from images now and kept by the template (released with its last
    // copy), so it outlives the bundle. A document of another form, or one naming an image the
    // bundle lacks, gives an empty template and one log line saying what is wrong.
    static Template Read(std::string name, const nlohmann::json& document, AssetBundle& images);
};

} // namespace engine
