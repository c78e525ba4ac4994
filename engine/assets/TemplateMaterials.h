#pragma once
#include <memory>
#include <string_view>
#include <vector>
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// The materials an instance of a data template made, on its root: its images share them, and
// whatever recolours the instance finds them here by name.
class TemplateMaterials : public Component {
public:
    void Add(std::shared_ptr<Material> material) { materials.push_back(std::move(material)); }
    // nullptr when the instance has none of that name.
    std::shared_ptr<Material> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<Material>>& All() const { return materials; }

private:
    std::vector<std::shared_ptr<Material>> materials;
};

} // namespace engine
