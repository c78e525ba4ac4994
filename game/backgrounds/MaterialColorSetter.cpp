/*
 * Samples the gradient once at the given phase and writes that colour to each material, skipping
 * null entries.
 */
#include "game/backgrounds/MaterialColorSetter.h"

namespace PTQ {

void MaterialColorSetter::SetColor(float time) const {
    const engine::Color color = gradient.ColorAt(time);
    for (const std::shared_ptr<engine::Material>& material : materials) {
        if (material != nullptr) {
            material->SetColor(colorName, color);
        }
    }
}

} // namespace PTQ
