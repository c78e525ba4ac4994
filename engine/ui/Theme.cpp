/*
 * Turns theme JSON into tables and answers lookups by name from them. Load reads the file and
 * hands its text to Parse, which fills a local theme through the Read helpers. A helper throws on
 * a malformed value, and the catch in Parse logs the reason and refuses the whole theme, so a
 * half-filled one is never returned. The getters go through Find, which reports a missing name,
 * and then supply their own fallback. The active theme is one shared object that SetActive
 * overwrites.
 */
#include "engine/ui/Theme.h"
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr Color missingColor{255, 0, 255, 255};

// Built on first use, so it is ready whatever order other static objects start in. Its maps are
// empty until SetActive, so named lookups give their fallbacks.
Theme& ActiveTheme() {
    static Theme theme;
    return theme;
}

// The where text is the entry's path, such as "palette.primary", and ends up in the logged reason.
// ReadGradient passes its own path for each colour in its list, so the message then names the
// gradient.
Color ReadColor(const nlohmann::json& value, std::string_view where) {
    if (!value.is_string())
        throw std::runtime_error(fmt::format("{} is not a colour text", where));
    const auto color = Color::FromHex(value.get<std::string>());
    if (!color)
        throw std::runtime_error(fmt::format("{} is not a #RRGGBB or #RRGGBBAA colour", where));
    return *color;
}

float ReadNumber(const nlohmann::json& value, std::string_view where) {
    if (!value.is_number())
        throw std::runtime_error(fmt::format("{} is not a number", where));
    return value.get<float>();
}

// A missing section counts as empty, while one of the wrong type is an error. The contains check
// must come first, because indexing a const json object with an absent key is not allowed. The
// empty object is static because a reference to it is returned.
const nlohmann::json& Section(const nlohmann::json& root, const char* name) {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!root.contains(name))
        return empty;
    if (!root[name].is_object())
        throw std::runtime_error(fmt::format("{} is not an object", name));
    return root[name];
}

// Reads each entry of a section and files it under its key. The path text lives only for the one
// read call, so a reader must not keep the view it gets.
template <typename Map, typename Read>
void ReadSection(const nlohmann::json& root, const char* name, Map& into, Read read) {
    for (const auto& [key, value] : Section(root, name).items())
        into.emplace(key, read(value, fmt::format("{}.{}", name, key)));
}

Gradient ReadGradient(const nlohmann::json& value, std::string_view where) {
    if (!value.is_object() || !value.contains("colors") || !value["colors"].is_array())
        throw std::runtime_error(fmt::format("{} needs a colors list", where));
    Gradient gradient;
    // Vertical when left out. A direction that is not text makes value() throw a json error, which
    // Parse catches like the errors thrown here.
    const std::string direction = value.value("direction", "vertical");
    if (direction == "horizontal")
        gradient.direction = Gradient::Direction::Horizontal;
    else if (direction != "vertical")
        throw std::runtime_error(fmt::format("{}.direction is neither vertical nor horizontal", where));
    for (const auto& color : value["colors"])
        gradient.colors.push_back(ReadColor(color, where));
    if (gradient.colors.size() < 2)
        throw std::runtime_error(fmt::format("{} needs at least two colours", where));
    return gradient;
}

Theme::Face ReadFace(const nlohmann::json& value, std::string_view where) {
    if (!value.is_object() || !value.contains("face") || !value["face"].is_string())
        throw std::runtime_error(fmt::format("{} needs a face name", where));
    Theme::Face face{value["face"].get<std::string>(), FontWeight::Regular};
    if (value.contains("weight")) {
        // Text that is not a known weight and a value that is not text both end as an empty
        // optional, so one check refuses both. Only a missing weight falls back to Regular.
        const auto weight = value["weight"].is_string() ? ParseFontWeight(value["weight"].get<std::string>())
                                                        : std::nullopt;
        if (!weight)
            throw std::runtime_error(fmt::format("{}.weight is not a known weight", where));
        face.weight = *weight;
    }
    return face;
}

Theme::Shadow ReadShadow(const nlohmann::json& value, std::string_view where) {
    if (!value.is_object() || !value.contains("offset") || !value["offset"].is_array() ||
        value["offset"].size() != 2)
        throw std::runtime_error(fmt::format("{} needs an offset [x, y]", where));
    // Without a color the shadow is black with alpha 0x66, which is 102 of 255 or about 40
    // percent.
    return {{ReadNumber(value["offset"][0], where), ReadNumber(value["offset"][1], where)},
            ReadColor(value.value("color", nlohmann::json("#00000066")), where)};
}

// A missing optional field comes back as an empty string, which Parse and TextStyleOf take to mean
// no shadow. A field that is present must be text, required or not.
std::string ReadReference(const nlohmann::json& style, const char* field, std::string_view where, bool required) {
    if (!style.contains(field)) {
        if (required)
            throw std::runtime_error(fmt::format("{} needs {}", where, field));
        return {};
    }
    if (!style[field].is_string())
        throw std::runtime_error(fmt::format("{}.{} is not a name", where, field));
    return style[field].get<std::string>();
}

} // namespace

std::optional<Theme> Theme::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("[Theme] Cannot open {}", file.string()));
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::optional<Theme> Theme::Parse(std::string_view json, std::string_view source) {
    try {
        const auto root = JsonText::Parse(json);
        if (!root.is_object())
            throw std::runtime_error("the theme is not an object");
        Theme theme;
        ReadSection(root, "palette", theme.palette, ReadColor);
        ReadSection(root, "gradients", theme.gradients, ReadGradient);
        ReadSection(root, "faces", theme.faces, ReadFace);
        ReadSection(root, "textSizes", theme.textSizes, ReadNumber);
        ReadSection(root, "radii", theme.radii, ReadNumber);
        ReadSection(root, "spacing", theme.spacing, ReadNumber);
        ReadSection(root, "shadows", theme.shadows, ReadShadow);
        // Without this key the theme keeps the default of 132 from the header.
        if (root.contains("touchTarget"))
            theme.touchTarget = ReadNumber(root["touchTarget"], "touchTarget");
        // The styles come last because their references are checked against faces, textSizes,
        // palette and shadows, which must be filled by then.
        for (const auto& [key, value] : Section(root, "textStyles").items()) {
            const std::string where = "textStyles." + key;
            if (!value.is_object())
                throw std::runtime_error(where + " is not an object");
            StyleEntry entry{ReadReference(value, "face", where, true), ReadReference(value, "size", where, true),
                             ReadReference(value, "color", where, true), ReadReference(value, "shadow", where, false)};
            // A style naming an entry that does not exist is a typo in the file: refuse it now
            // rather than drawing magenta text on some screen later.
            if (!theme.faces.contains(entry.face) || !theme.textSizes.contains(entry.size) ||
                !theme.palette.contains(entry.color) || (!entry.shadow.empty() && !theme.shadows.contains(entry.shadow)))
                throw std::runtime_error(where + " names a face, size, colour or shadow the theme does not have");
            theme.textStyles.emplace(key, std::move(entry));
        }
        return theme;
    } catch (const std::exception& error) {
        Log::Error(fmt::format("[Theme] {} is not a valid theme: {}", source, error.what()));
        return std::nullopt;
    }
}

const Theme& Theme::Active() {
    return ActiveTheme();
}

// Replaces the contents, not the object, so a reference from Active() stays valid and shows the
// new theme. The set of reported names is replaced too, so a name the new theme also lacks can be
// logged again.
void Theme::SetActive(Theme theme) {
    ActiveTheme() = std::move(theme);
}

// The pointer leads into the map and may be null, so the getters copy the value out instead of
// passing the pointer on.
template <typename Map>
const typename Map::mapped_type* Theme::Find(const Map& map, std::string_view kind, std::string_view name) const {
    const auto found = map.find(name);
    if (found != map.end())
        return &found->second;
    // The kind is part of the key, so a missing "colour:panel" and a missing "shadow:panel" each
    // get their own warning. insert reports true only the first time, which keeps a lookup
    // repeated every frame from flooding the log.
    const std::string key = fmt::format("{}:{}", kind, name);
    if (reported.insert(key).second)
        Log::Warning(fmt::format("[Theme] No {} named \"{}\"", kind, name));
    return nullptr;
}

Color Theme::Palette(std::string_view name) const {
    const auto* color = Find(palette, "colour", name);
    return color ? *color : missingColor;
}

Gradient Theme::GradientOf(std::string_view name) const {
    const auto* gradient = Find(gradients, "gradient", name);
    return gradient ? *gradient : Gradient{Gradient::Direction::Vertical, {missingColor, missingColor}};
}

Theme::Face Theme::FaceOf(std::string_view name) const {
    const auto* face = Find(faces, "face", name);
    return face ? *face : Face{};
}

float Theme::TextSize(std::string_view name) const {
    const auto* size = Find(textSizes, "text size", name);
    return size ? *size : 48.0f;
}

float Theme::Radius(std::string_view name) const {
    const auto* radius = Find(radii, "radius", name);
    return radius ? *radius : 0.0f;
}

float Theme::Spacing(std::string_view name) const {
    const auto* space = Find(spacing, "spacing", name);
    return space ? *space : 0.0f;
}

Theme::Shadow Theme::ShadowOf(std::string_view name) const {
    const auto* shadow = Find(shadows, "shadow", name);
    return shadow ? *shadow : Shadow{};
}

// Resolves the entry's names one by one through the other getters. An unknown style gives the
// default TextStyle in magenta. For a known one maxSize equals size, so a size of 40 gives 40 for
// both.
TextStyle Theme::TextStyleOf(std::string_view name) const {
    TextStyle style;
    const auto* entry = Find(textStyles, "text style", name);
    if (!entry) {
        style.color = missingColor;
        return style;
    }
    const Face face = FaceOf(entry->face);
    style.face = face.face;
    style.weight = face.weight;
    style.size = TextSize(entry->size);
    style.maxSize = style.size;
    style.color = Palette(entry->color);
    if (!entry->shadow.empty()) {
        const Shadow shadow = ShadowOf(entry->shadow);
        style.shadow = true;
        style.shadowOffset = shadow.offset;
        style.shadowColor = shadow.color;
    }
    return style;
}

} // namespace engine
