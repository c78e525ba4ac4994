/*
 * Searches an instance's materials by name in the order they were added; the first match wins.
 */
#include "engine/assets/TemplateMaterials.h"

namespace engine {

std::shared_ptr<Material> TemplateMaterials::Find(std::string_view name) const {
    for (const auto& material : materials)
        if (material->Name() == name)
            return material;
    return nullptr;
}

} // namespace engine
