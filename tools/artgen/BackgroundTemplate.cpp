/*
 * Builds the JSON that tells the game how to assemble a chapter's background from its layer
 * images. Layers take one of two paths: those with a material are tinted through it with a
 * gradient of their own, and those without are listed for the controller to colour directly. Names
 * tie the parts together, so layer, material and image names must match across the lists and with
 * the files ArtWriter saves.
 */
#include "tools/artgen/BackgroundTemplate.h"
#include <stdexcept>

namespace PTQ::Tools {

namespace {

// The part is a material's name for layers that have one and the layer's own name otherwise; both
// share the one day cycle map.
const ChapterStyle::DayTints& Tints(const ChapterStyle& style, const std::string& part) {
    const auto found = style.dayCycle.find(part);
    if (found == style.dayCycle.end())
        throw std::runtime_error("\"" + style.packName + "\" has no day cycle for " + part);
    return found->second;
}

// Six keys from four colours, in rising order of time. Night stands at both 0.7 and 0.85, so it
// holds steady between them, and dawn stands at both 0.0 and 1.0, so the cycle closes without a
// jump.
nlohmann::ordered_json Gradient(const ChapterStyle::DayTints& tints) {
    using Key = std::pair<double, const std::string*>;
    const Key keys[] = {{BackgroundTemplate::kDawn, &tints.dawn},       {BackgroundTemplate::kDay, &tints.day},
                        {BackgroundTemplate::kDusk, &tints.dusk},       {BackgroundTemplate::kNightFrom, &tints.night},
                        {BackgroundTemplate::kNightTo, &tints.night},   {1.0, &tints.dawn}};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [t, colour] : keys)
        list.push_back({{"t", t}, {"color", *colour}});
    return {{"keys", list}};
}

} // namespace

// ArtWriter saves the image under this same name: the art name "greenhills" and the layer "far"
// give "greenhills_far".
std::string BackgroundTemplate::ImageName(const ChapterStyle& style, const SceneLayer& layer) {
    return style.artName + "_" + layer.name;
}

nlohmann::ordered_json BackgroundTemplate::Make(const ChapterStyle& style, const std::vector<SceneLayer>& layers) {
    nlohmann::ordered_json materials = nlohmann::ordered_json::array();
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    nlohmann::ordered_json placed = nlohmann::ordered_json::array();
    nlohmann::ordered_json colouredLayers = nlohmann::ordered_json::array();
    for (const SceneLayer& layer : layers) {
        nlohmann::ordered_json entry = {{"name", layer.name},
                                        {"image", ImageName(style, layer)},
                                        {"place", layer.place},
                                        {"order", layer.order}};
        if (layer.tiles)
            entry["uvRepeat"] = {1, 1};
        if (layer.material.empty()) {
            // Coloured by the controller every frame; the day colour until it first runs.
            entry["color"] = Tints(style, layer.name).day;
            colouredLayers.push_back(layer.name);
        } else {
            // The material starts with the day colour as its tint, and the gradient drives that
            // same "tint" over the cycle.
            const ChapterStyle::DayTints& tints = Tints(style, layer.material);
            entry["material"] = layer.material;
            materials.push_back({{"name", layer.material}, {"colors", {{"tint", tints.day}}}});
            elements.push_back({{"colorName", "tint"}, {"materials", {layer.material}}, {"gradient", Gradient(tints)}});
        }
        placed.push_back(std::move(entry));
    }
    nlohmann::ordered_json controller = {{"bgElements", elements}, {"bgLayers", colouredLayers}};
    // One gradient serves the whole list and comes from its first layer; the other layers' day
    // cycles supply just their starting colour. Without such layers the member is left out, as
    // front() needs a list that is not empty.
    if (!colouredLayers.empty())
        controller["bgLayerColorData"] = {{"gradient", Gradient(Tints(style, colouredLayers.front().get<std::string>()))}};
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    components.push_back({{"type", "DynamicBackgroundController"}, {"settings", controller}});
    // One component for each tiling layer, tied to it by name. The drift is sideways only; at 0.01
    // widths a second, a full turn takes 100 seconds.
    for (const SceneLayer& layer : layers)
        if (layer.tiles)
            components.push_back({{"type", "RawImageTilingAnim"},
                                  {"layer", layer.name},
                                  {"settings", {{"xAnimSpeed", kCloudSpeed}, {"yAnimSpeed", 0.0}}}});
    return {{"size", {1080, 1920}}, {"materials", materials}, {"layers", placed}, {"components", components}};
}

} // namespace PTQ::Tools
