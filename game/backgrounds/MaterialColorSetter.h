#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace PTQ {

// One colour of the day cycle: a colour property of some shared materials, following a
// gradient over the cycle's phase.
class MaterialColorSetter {
public:
    engine::Gradient gradient;
    std::string colorName{engine::Material::TintProperty};
    std::vector<std::shared_ptr<engine::Material>> materials;

    // Sets colorName of every material to the gradient's colour at time (0..1).
    void SetColor(float time) const;
    const engine::Gradient& GetGradient() const { return gradient; }
    // Nothing to recompute: the gradient is read as it stands at every SetColor.
    void Refresh() const {}
};

} // namespace PTQ
