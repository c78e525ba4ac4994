/*
 * Turns a background's written settings into colour setters and paints them for a given phase of
 * the day cycle. Control passes through three stages: AddFromSettings stores gradients and plain
 * names, Awake swaps the names for materials and image layers of the finished instance, and
 * SetColors reads only the resolved lists. Colours from settings therefore show only after Awake.
 * Names that lead nowhere are logged and skipped, so a partly wrong template still colours the
 * rest.
 */
#include "game/backgrounds/DynamicBackgroundController.h"
#include <fmt/format.h>
#include "engine/assets/JsonGradient.h"
#include "engine/assets/TemplateComponents.h"
#include "engine/assets/TemplateMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[DynamicBG]";

// A missing gradient and an unreadable one take the same path: a warning and an empty result. The
// owner text serves only to tell the warnings apart.
std::optional<engine::Gradient> GradientOf(const nlohmann::json& node, std::string_view owner) {
    const auto found = node.find("gradient");
    std::optional<engine::Gradient> gradient =
        found != node.end() ? engine::JsonGradient::Read(*found) : std::optional<engine::Gradient>();
    if (!gradient) {
        engine::Log::Warning(fmt::format("{} {} has no readable gradient; it is left out", kTag, owner));
    }
    return gradient;
}

// A missing key or a value that is no array gives an empty list, and entries that are not strings
// drop out without a warning: ["a", 3, "b"] yields a and b.
std::vector<std::string> NamesOf(const nlohmann::json& node, const char* key) {
    std::vector<std::string> names;
    const auto found = node.find(key);
    if (found == node.end() || !found->is_array()) {
        return names;
    }
    for (const nlohmann::json& name : *found) {
        if (name.is_string()) {
            names.push_back(name.get<std::string>());
        }
    }
    return names;
}

} // namespace

void DynamicBackgroundController::Register() {
    engine::TemplateComponents::Register(std::string(TypeKey), &DynamicBackgroundController::AddFromSettings);
}

void DynamicBackgroundController::AddFromSettings(engine::GameObject& object, const nlohmann::json& settings) {
    DynamicBackgroundController& controller = object.AddComponent<DynamicBackgroundController>();
    // The component is already on the object here, so a template with bad settings still gets a
    // controller; its lists stay empty and SetColors has nothing to do.
    if (!settings.is_object()) {
        engine::Log::Warning(fmt::format("{} the controller of {} has no settings; it colours nothing", kTag, object.Name()));
        return;
    }
    if (const auto elements = settings.find("bgElements"); elements != settings.end() && elements->is_array()) {
        for (const nlohmann::json& element : *elements) {
            if (!element.is_object()) {
                continue;
            }
            std::optional<engine::Gradient> gradient = GradientOf(element, "a background element");
            if (!gradient) {
                continue;
            }
            NamedSetter named;
            named.setter.gradient = std::move(*gradient);
            // Without a text colorName the setter keeps its default property,
            // Material::TintProperty.
            if (const auto name = element.find("colorName"); name != element.end() && name->is_string()) {
                named.setter.colorName = name->get<std::string>();
            }
            named.materialNames = NamesOf(element, "materials");
            controller.namedElements.push_back(std::move(named));
        }
    }
    controller.layerNames = NamesOf(settings, "bgLayers");
    if (const auto layerColor = settings.find("bgLayerColorData"); layerColor != settings.end() && layerColor->is_object()) {
        if (std::optional<engine::Gradient> gradient = GradientOf(*layerColor, "the layer colour")) {
            controller.bgLayerColorData.gradient = std::move(*gradient);
        }
    }
}

void DynamicBackgroundController::Awake() {
    ResolveNames();
}

// Written as data, the controller knows its materials and layers by name until the whole
// instance is built.
void DynamicBackgroundController::ResolveNames() {
    const engine::TemplateMaterials* materials = GetComponentInParent<engine::TemplateMaterials>(true);
    for (NamedSetter& named : namedElements) {
        for (const std::string& name : named.materialNames) {
            // Without a TemplateMaterials component every name falls through to the warning below.
            std::shared_ptr<engine::Material> material = materials != nullptr ? materials->Find(name) : nullptr;
            if (material == nullptr) {
                engine::Log::Warning(fmt::format("{} {} has no material \"{}\"", kTag, gameObject().Name(), name));
                continue;
            }
            named.setter.materials.push_back(std::move(material));
        }
        // The setter joins the list even if none of its materials were found; its SetColor then
        // loops over nothing.
        bgElements.push_back(std::move(named.setter));
    }
    // The setters were moved out above, so the entries are spent; clearing them also keeps a
    // second call from adding hollow setters.
    namedElements.clear();
    for (const std::string& name : layerNames) {
        // A missing object and an object without an Image end in the same warning. The pointers
        // kept are not owned.
        engine::GameObject* layer = gameObject().FindDescendant(name);
        engine::Image* image = layer != nullptr ? layer->GetComponent<engine::Image>() : nullptr;
        if (image == nullptr) {
            engine::Log::Warning(fmt::format("{} {} has no image layer \"{}\"", kTag, gameObject().Name(), name));
            continue;
        }
        bgLayers.push_back(image);
    }
    layerNames.clear();
}

void DynamicBackgroundController::SetColors(float time) const {
    for (const MaterialColorSetter& element : bgElements) {
        element.SetColor(time);
    }
    // A controller without a layer colour leaves its layers as authored.
    if (bgLayers.empty() || bgLayerColorData.gradient.colors.empty()) {
        return;
    }
    // Sampled once, as all layers share the one colour.
    const engine::Color layerColor = bgLayerColorData.GetColor(time);
    for (engine::Image* layer : bgLayers) {
        layer->SetColor(layerColor);
    }
}

} // namespace PTQ
