/*
 * Turns a JSON document into a Template in two stages. ReadSpec checks the document with small
 * readers that throw Malformed at the first fault, then loads the images, and gives a TemplateSpec
 * that owns the textures. The Template holds that spec, and Build makes the materials, layers and
 * components on a root object from it without reading the document again. Materials are read
 * before layers and layers before components, because the later lists may name entries of the
 * earlier ones. A malformed document or a missing image gives an empty template, while an unknown
 * component type is only skipped with a warning.
 */
#include "engine/assets/JsonTemplate.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TemplateComponents.h"
#include "engine/assets/TemplateMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rectangle.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Far beyond any screen, yet small enough that sizes and places stay exact in a float.
constexpr double kLargestMeasure = 1'000'000.0;
constexpr double kLargestRepeat = 1'000.0;

// Carries the message of the first fault from any reader up to JsonTemplate::Read, which logs it.
// It does not leave this file.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MaterialSpec {
    std::string name;
    std::vector<std::pair<std::string, Color>> colors;
};

// One layer as authored. place is measured from the top left corner with y growing downwards, and
// Build turns it into the transform's terms. texture stays NoTexture until ReadSpec has accepted
// the whole document and loads the images.
struct LayerSpec {
    std::string name;
    std::string image;
    Rect place;
    int order = 0;
    std::string material;
    Color color = Color::White();
    Vec2 uvRepeat{1.0f, 1.0f};
    TextureId texture = NoTexture;
};

// An empty layer means the component goes on the root object. settings is an object even when the
// document gives none, so whoever receives it need not test for null.
struct ComponentSpec {
    std::string type;
    std::string layer;
    nlohmann::json settings;
};

// What a document said, with the textures it loaded; shared by every copy of the template and
// releasing the textures with the last one.
struct TemplateSpec {
    std::string name;
    Vec2 size;
    std::vector<MaterialSpec> materials;
    std::vector<LayerSpec> layers;
    std::vector<ComponentSpec> components;
    // Each distinct texture once, though several layers may show it.
    std::vector<TextureId> textures;

    TemplateSpec() = default;
    // A copy would list the same textures, and both destructors would release them.
    TemplateSpec(const TemplateSpec&) = delete;
    TemplateSpec& operator=(const TemplateSpec&) = delete;
    ~TemplateSpec() {
        for (const TextureId texture : textures)
            TextureLoader::Release(texture);
    }
};

// The pointer leads into object itself, so it is good only while the document lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// An empty result means the key was left out, since an empty string in the document is refused.
// Callers rely on this to tell an optional name that was not given.
std::string Text(const nlohmann::json& object, const char* key, const std::string& where, bool required) {
    const nlohmann::json* value = Member(object, key);
    if (value == nullptr) {
        if (required)
            throw Malformed(fmt::format("{} has no \"{}\"", where, key));
        return {};
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty())
        throw Malformed(fmt::format("{}: \"{}\" is not a name", where, key));
    return value->get<std::string>();
}

Color ColorOf(const nlohmann::json& value, const std::string& where) {
    const std::optional<Color> color = value.is_string() ? Color::FromHex(value.get<std::string>()) : std::nullopt;
    if (!color)
        throw Malformed(fmt::format("{} is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"", where));
    return *color;
}

// Positive refuses zero as well as negative numbers, as sizes and repeats need. Any leaves the
// sign to the caller: ReadLayer allows a negative position but not a negative width or height.
enum class Sign { Any, Positive };

// count numbers no larger than highest either way; Positive asks for more than 0.
std::vector<float> Numbers(const nlohmann::json& value, std::size_t count, Sign sign, double highest,
                           const std::string& where) {
    // The length is settled here, so callers may index the result up to count without checking it
    // again.
    if (!value.is_array() || value.size() != count)
        throw Malformed(fmt::format("{} is not a list of {} numbers", where, count));
    std::vector<float> numbers;
    for (const nlohmann::json& item : value) {
        if (!item.is_number())
            throw Malformed(fmt::format("{} is not a list of {} numbers", where, count));
        const double number = item.get<double>();
        // The bounds are checked on the double, before narrowing to float could round the value.
        // NaN would pass both comparisons, hence the separate finite check.
        if (!std::isfinite(number) || std::abs(number) > highest || (sign == Sign::Positive && number <= 0.0))
            throw Malformed(fmt::format("{} holds a number out of bounds", where));
        numbers.push_back(static_cast<float>(number));
    }
    return numbers;
}

std::vector<MaterialSpec> ReadMaterials(const nlohmann::json& document) {
    std::vector<MaterialSpec> materials;
    const nlohmann::json* list = Member(document, "materials");
    if (list == nullptr)
        return materials;
    if (!list->is_array())
        throw Malformed("\"materials\" is not a list");
    for (const nlohmann::json& entry : *list) {
        // Each entry is either added or ends the reading, so the size so far is the entry's index
        // in the document, counted from 0.
        const std::string where = fmt::format("material {}", materials.size());
        if (!entry.is_object())
            throw Malformed(where + " is not an object");
        MaterialSpec material{Text(entry, "name", where, true), {}};
        // Layers refer to materials by name, so a second one of the same name would make the
        // reference ambiguous.
        for (const MaterialSpec& earlier : materials)
            if (earlier.name == material.name)
                throw Malformed(fmt::format("material '{}' is named twice", material.name));
        if (const nlohmann::json* colors = Member(entry, "colors")) {
            if (!colors->is_object())
                throw Malformed(fmt::format("material '{}': \"colors\" is not an object", material.name));
            for (const auto& [property, color] : colors->items())
                material.colors.emplace_back(
                    property, ColorOf(color, fmt::format("material '{}': the colour '{}'", material.name, property)));
        }
        materials.push_back(std::move(material));
    }
    return materials;
}

LayerSpec ReadLayer(const nlohmann::json& entry, const std::string& where, const std::vector<MaterialSpec>& materials) {
    if (!entry.is_object())
        throw Malformed(where + " is not an object");
    LayerSpec layer;
    layer.name = Text(entry, "name", where, true);
    // Once the name is known, messages use it in place of the index.
    const std::string named = fmt::format("layer '{}'", layer.name);
    layer.image = Text(entry, "image", named, true);
    const nlohmann::json* place = Member(entry, "place");
    if (place == nullptr)
        throw Malformed(named + " has no \"place\"");
    const std::vector<float> rect = Numbers(*place, 4, Sign::Any, kLargestMeasure, named + ": \"place\"");
    // Zero is allowed, so [10, 20, 0, 50] passes while [10, 20, -1, 50] does not.
    if (rect[2] < 0.0f || rect[3] < 0.0f)
        throw Malformed(named + ": \"place\" has a negative size");
    layer.place = Rect{rect[0], rect[1], rect[2], rect[3]};
    if (const nlohmann::json* order = Member(entry, "order")) {
        // The test goes by how the number was written, so 1.0 is refused although its value is
        // whole.
        if (!order->is_number_integer() || *order < -1'000'000 || *order > 1'000'000)
            throw Malformed(named + ": \"order\" is not a whole number");
        layer.order = order->get<int>();
    }
    layer.material = Text(entry, "material", named, false);
    // Checked while reading, so a mistyped material is reported with the layer that names it,
    // before any texture is loaded.
    if (!layer.material.empty() &&
        std::none_of(materials.begin(), materials.end(), [&](const MaterialSpec& m) { return m.name == layer.material; }))
        throw Malformed(fmt::format("{} names the material '{}' the template does not have", named, layer.material));
    if (const nlohmann::json* color = Member(entry, "color"))
        layer.color = ColorOf(*color, named + ": \"color\"");
    if (const nlohmann::json* repeat = Member(entry, "uvRepeat")) {
        const std::vector<float> times = Numbers(*repeat, 2, Sign::Positive, kLargestRepeat, named + ": \"uvRepeat\"");
        layer.uvRepeat = Vec2{times[0], times[1]};
    }
    return layer;
}

std::vector<LayerSpec> ReadLayers(const nlohmann::json& document, const std::vector<MaterialSpec>& materials) {
    const nlohmann::json* list = Member(document, "layers");
    if (list == nullptr || !list->is_array())
        throw Malformed("\"layers\" is not a list");
    std::vector<LayerSpec> layers;
    for (const nlohmann::json& entry : *list) {
        LayerSpec layer = ReadLayer(entry, fmt::format("layer {}", layers.size()), materials);
        for (const LayerSpec& earlier : layers)
            if (earlier.name == layer.name)
                throw Malformed(fmt::format("layer '{}' is named twice", layer.name));
        layers.push_back(std::move(layer));
    }
    // Sorted only after all layers are read, so the indices in messages match the document. The
    // stable sort keeps layers of equal order as written: A, B and C with orders 5, 0 and 0 become
    // B, C, A, and Build creates the children in that order.
    std::stable_sort(layers.begin(), layers.end(), [](const LayerSpec& a, const LayerSpec& b) { return a.order < b.order; });
    return layers;
}

std::vector<ComponentSpec> ReadComponents(const nlohmann::json& document, const std::vector<LayerSpec>& layers) {
    std::vector<ComponentSpec> components;
    const nlohmann::json* list = Member(document, "components");
    if (list == nullptr)
        return components;
    if (!list->is_array())
        throw Malformed("\"components\" is not a list");
    for (const nlohmann::json& entry : *list) {
        const std::string where = fmt::format("component {}", components.size());
        if (!entry.is_object())
            throw Malformed(where + " is not an object");
        ComponentSpec component{Text(entry, "type", where, true), Text(entry, "layer", where, false),
                                nlohmann::json::object()};
        // This check is what lets Build look the layer up with at() without failing. The type is
        // not checked here, as only TemplateComponents can tell whether it is known.
        if (!component.layer.empty() &&
            std::none_of(layers.begin(), layers.end(), [&](const LayerSpec& l) { return l.name == component.layer; }))
            throw Malformed(fmt::format("{} ('{}') names the layer '{}' the template does not have", where,
                                        component.type, component.layer));
        if (const nlohmann::json* settings = Member(entry, "settings")) {
            if (!settings->is_object())
                throw Malformed(fmt::format("{} ('{}'): \"settings\" is not an object", where, component.type));
            component.settings = *settings;
        }
        components.push_back(std::move(component));
    }
    return components;
}

// The document first, whole, so a bad one never reaches the bundle; then each image once.
std::shared_ptr<const TemplateSpec> ReadSpec(std::string name, const nlohmann::json& document, AssetBundle& images) {
    if (!document.is_object())
        throw Malformed("the document is not an object");
    auto spec = std::make_shared<TemplateSpec>();
    spec->name = std::move(name);
    const nlohmann::json* size = Member(document, "size");
    if (size == nullptr)
        throw Malformed("it has no \"size\"");
    const std::vector<float> measures = Numbers(*size, 2, Sign::Positive, kLargestMeasure, "\"size\"");
    spec->size = Vec2{measures[0], measures[1]};
    spec->materials = ReadMaterials(document);
    spec->layers = ReadLayers(document, spec->materials);
    spec->components = ReadComponents(document, spec->layers);

    std::map<std::string, TextureId, std::less<>> loaded;
    for (LayerSpec& layer : spec->layers) {
        // Layers showing the images "a", "b" and "a" load two textures; the third layer takes the
        // first one's.
        if (const auto found = loaded.find(layer.image); found != loaded.end()) {
            layer.texture = found->second;
            continue;
        }
        layer.texture = images.LoadTexture(layer.image);
        if (layer.texture == NoTexture)
            throw Malformed(fmt::format("layer '{}' shows the image '{}' that the bundle '{}' does not hold", layer.name,
                                        layer.image, images.Name()));
        loaded.emplace(layer.image, layer.texture);
        // Recorded as soon as it is loaded: if a later image is missing, the throw drops the spec,
        // and its destructor releases the textures gathered so far.
        spec->textures.push_back(layer.texture);
    }
    return spec;
}

// Fills root from the spec, which it leaves unchanged so that it can serve any number of objects.
// The materials come first because the layers look them up, and the components last because they
// may sit on any layer.
void Build(const TemplateSpec& spec, GameObject& root) {
    RectTransform& frame = root.transform();
    // The root is centred on its parent at the authored size, whatever size the parent has.
    frame.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frame.SetPivot({0.5f, 0.5f});
    frame.SetAnchoredPosition({0.0f, 0.0f});
    frame.SetSizeDelta(spec.size);

    TemplateMaterials& materials = root.AddComponent<TemplateMaterials>();
    for (const MaterialSpec& authored : spec.materials) {
        // Made anew for each object, so a colour changed on one object's material does not show on
        // another built from the same template.
        auto material = std::make_shared<Material>(authored.name);
        for (const auto& [property, color] : authored.colors)
            material->SetColor(property, color);
        materials.Add(std::move(material));
    }

    std::map<std::string, GameObject*, std::less<>> layers;
    for (const LayerSpec& layer : spec.layers) {
        GameObject& object = root.CreateChild(layer.name);
        RectTransform& place = object.transform();
        // Anchors and pivot sit at the top left, where the document measures from. The transform's
        // y grows upwards, so it is negated: a place of [10, 20, 100, 50] gives the anchored
        // position (10, -20).
        place.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        place.SetPivot({0.0f, 1.0f});
        place.SetAnchoredPosition({layer.place.x, -layer.place.y});
        place.SetSizeDelta(layer.place.Size());
        Image& image = object.AddComponent<Image>();
        image.SetColor(layer.color);
        image.SetSprite(layer.texture);
        image.SetRepeat(layer.uvRepeat);
        image.SetMaterial(materials.Find(layer.material));
        // Scenery: taps go to the pages above it.
        image.SetRaycastTarget(false);
        // ReadLayers refuses repeated names, so each layer gets an entry of its own here.
        layers.emplace(layer.name, &object);
    }

    for (const ComponentSpec& component : spec.components) {
        GameObject& target = component.layer.empty() ? root : *layers.at(component.layer);
        if (!TemplateComponents::Add(component.type, target, component.settings))
            Log::Warning(fmt::format("[JsonTemplate] '{}' names the component '{}' the game does not know; it is left out",
                                     spec.name, component.type));
    }
}

} // namespace

// Both kinds of exception end here as a logged message and an empty template, so a caller tests
// the result with IsEmpty rather than catching anything for a malformed document. The JSON
// library's own exceptions are caught beside Malformed because they do not derive from it.
Template JsonTemplate::Read(std::string name, const nlohmann::json& document, AssetBundle& images) {
    std::shared_ptr<const TemplateSpec> spec;
    try {
        // The name is copied here, as the messages below and the finished template still need it.
        spec = ReadSpec(name, document, images);
    } catch (const Malformed& fault) {
        Log::Error(fmt::format("[JsonTemplate] the template '{}' cannot be read: {}", name, fault.what()));
        return {};
    } catch (const nlohmann::json::exception& fault) {
        Log::Error(fmt::format("[JsonTemplate] the template '{}' cannot be read: {}", name, fault.what()));
        return {};
    }
    // The function shares ownership of the spec, which keeps the textures loaded for as long as
    // the function or a copy of it exists. An object built from it does not hold the spec through
    // Build.
    return Template(std::move(name), [spec](GameObject& root) { Build(*spec, root); });
}

} // namespace engine
