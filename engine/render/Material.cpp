/*
 * Keeps a material's colours by property name and passes each write on to FrameChanges.
 */
#include "engine/render/Material.h"
#include "engine/core/FrameChanges.h"

namespace engine {

void Material::SetColor(std::string_view property, Color value) {
    const auto found = colors.find(property);
    if (found == colors.end()) {
        // A new entry has no old value to hand to Assign, so the change is marked directly.
        colors.emplace(std::string(property), value);
        FrameChanges::Mark();
        return;
    }
    FrameChanges::Assign(found->second, value);
}

std::optional<Color> Material::GetColor(std::string_view property) const {
    const auto found = colors.find(property);
    if (found == colors.end())
        return std::nullopt;
    return found->second;
}

} // namespace engine
