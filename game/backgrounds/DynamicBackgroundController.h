#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/Component.h"
#include "game/backgrounds/MaterialColorSetter.h"
#include "game/backgrounds/RendererColorSetter.h"

namespace engine {
class Image;
}

namespace PTQ {

// On the root of a chapter background: applies the day cycle's phase to the background's own
// colours, its shared materials through the element setters and its sprite layers' colour.
class DynamicBackgroundController : public engine::Component {
public:
    static constexpr std::string_view TypeKey = "DynamicBackgroundController";

    std::vector<MaterialColorSetter> bgElements;
    std::vector<engine::Image*> bgLayers;
    RendererColorSetter bgLayerColorData;

    // Lets background templates written as data name this component (see AddFromSettings).
    static void Register();
    // From a template's settings: {"bgElements": [{"colorName", "materials": [names], "gradient"}],
    // "bgLayers": [layer names], "bgLayerColorData": {"gradient"}}. Names are looked up when the
    // instance wakes, among its materials and its layers; an unknown one is logged and left out.
    static void AddFromSettings(engine::GameObject& object, const nlohmann::json& settings);

    void SetColors(float time) const;

private:
    struct NamedSetter {
        MaterialColorSetter setter;
        std::vector<std::string> materialNames;
    };

    void Awake() override;
    void ResolveNames();

    std::vector<NamedSetter> namedElements;
    std::vector<std::string> layerNames;
};

} // namespace PTQ
