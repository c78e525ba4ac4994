/*
 * Builds the looks of the sky, sun and stars by laying a JSON file over built-in defaults. Load
 * starts from Defaults and hands each section that is an object to its own reader, which writes
 * straight into the looks. A missing or malformed section therefore leaves the others untouched.
 * Single values keep what they held when they cannot be read, while list entries that lack an
 * essential part are dropped.
 */
#include "game/backgrounds/BackgroundLooks.h"
#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/assets/JsonGradient.h"
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[BackgroundLooks]";

void Warn(std::string_view what) {
    engine::Log::Warning(fmt::format("{} {} is unreadable; it keeps its default", kTag, what));
}

// An absent key is silent because every point is optional; only a value that is present but not
// exactly two numbers is warned about. Both are checked before the write, so the target is never
// half changed.
void ReadPoint(const nlohmann::json& node, const char* key, engine::Vec2& into) {
    const auto found = node.find(key);
    if (found == node.end()) {
        return;
    }
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number()) {
        Warn(key);
        return;
    }
    into = {(*found)[0].get<float>(), (*found)[1].get<float>()};
}

void ReadColor(const nlohmann::json& node, const char* key, engine::Color& into) {
    const auto found = node.find(key);
    if (found == node.end()) {
        return;
    }
    // A value that is not a string takes the same path as a string FromHex cannot parse: a
    // warning, and the old colour stays.
    const std::optional<engine::Color> color =
        found->is_string() ? engine::Color::FromHex(found->get<std::string>()) : std::nullopt;
    if (!color) {
        Warn(key);
        return;
    }
    into = *color;
}

// An absent gradient and an unreadable one both give nullopt and a warning, so callers for whom it
// is optional must test for the key first, as the sky images do.
std::optional<engine::Gradient> ReadGradient(const nlohmann::json& node, std::string_view owner) {
    const auto found = node.find("gradient");
    std::optional<engine::Gradient> gradient = found != node.end() ? engine::JsonGradient::Read(*found) : std::nullopt;
    if (!gradient) {
        engine::Log::Warning(fmt::format("{} {} has no readable gradient; it is left out", kTag, owner));
    }
    return gradient;
}

// Entries that are not strings are skipped without a warning, and a missing list gives an empty
// one.
std::vector<std::string> ReadNames(const nlohmann::json& node, const char* key) {
    std::vector<std::string> names;
    if (const auto found = node.find(key); found != node.end() && found->is_array()) {
        for (const nlohmann::json& name : *found) {
            if (name.is_string()) {
                names.push_back(name.get<std::string>());
            }
        }
    }
    return names;
}

void ReadSky(const nlohmann::json& node, BackgroundLooks& looks) {
    const auto images = node.find("images");
    if (images == node.end() || !images->is_array()) {
        return;
    }
    // The file's images replace the default sky rather than add to it. This comes after the array
    // check, so a bad "images" keeps the default, but an empty array leaves no sky images.
    looks.sky.clear();
    for (const nlohmann::json& image : *images) {
        if (!image.is_object() || !image.contains("name") || !image["name"].is_string()) {
            Warn("a sky image");
            continue;
        }
        BackgroundLooks::SkyImage sky;
        sky.name = image["name"].get<std::string>();
        ReadColor(image, "color", sky.color);
        // An image may do without a gradient, but one whose gradient is present and unreadable is
        // dropped whole, unlike a bad colour or place, which only loses that value.
        if (image.contains("gradient")) {
            std::optional<engine::Gradient> gradient = ReadGradient(image, sky.name);
            if (!gradient) {
                continue;
            }
            sky.gradient = std::move(*gradient);
        }
        if (const auto place = image.find("place"); place != image.end()) {
            if (place->is_array() && place->size() == 4 &&
                std::all_of(place->begin(), place->end(), [](const nlohmann::json& n) { return n.is_number(); })) {
                sky.place = engine::Rect{(*place)[0].get<float>(), (*place)[1].get<float>(), (*place)[2].get<float>(),
                                         (*place)[3].get<float>()};
            } else {
                Warn(sky.name + " place");
            }
        }
        if (const auto material = image.find("material"); material != image.end() && material->is_string()) {
            sky.material = material->get<std::string>();
        }
        looks.sky.push_back(std::move(sky));
    }
    // Reached only when "images" is an array, since the early return above skips the setters too.
    if (const auto setters = node.find("setters"); setters != node.end() && setters->is_array()) {
        for (const nlohmann::json& setter : *setters) {
            if (!setter.is_object()) {
                continue;
            }
            BackgroundLooks::SkySetter sky;
            sky.colorName = setter.value("colorName", std::string("tint"));
            sky.materials = ReadNames(setter, "materials");
            // A setter exists to apply its gradient, so it is added only when one was read; an
            // empty material list does not exclude it.
            if (std::optional<engine::Gradient> gradient = ReadGradient(setter, "a sky setter")) {
                sky.gradient = std::move(*gradient);
                looks.skySetters.push_back(std::move(sky));
            }
        }
    }
}

void ReadSun(const nlohmann::json& node, BackgroundLooks::Sun& sun) {
    ReadPoint(node, "pivot", sun.pivot);
    ReadPoint(node, "offset", sun.offset);
    JsonField::Read(node, "size", sun.size);
    ReadColor(node, "color", sun.color);
    JsonField::Read(node, "glowSize", sun.glowSize);
    ReadColor(node, "glowColor", sun.glowColor);
}

void ReadStars(const nlohmann::json& node, BackgroundLooks::Stars& stars) {
    ReadPoint(node, "centre", stars.centre);
    ReadPoint(node, "area", stars.area);
    JsonField::Read(node, "ratePerSecond", stars.ratePerSecond);
    JsonField::Read(node, "minLifetime", stars.minLifetime);
    JsonField::Read(node, "maxLifetime", stars.maxLifetime);
    JsonField::Read(node, "startSize", stars.startSize);
    JsonField::Read(node, "endSize", stars.endSize);
    ReadColor(node, "startColor", stars.startColor);
    ReadColor(node, "endColor", stars.endColor);
    // The count passes through a float for the JSON reader, starting from the current value so an
    // absent key keeps it. The cast drops the fraction and negatives become zero: 99.9 gives 99
    // and -5 gives 0.
    float most = static_cast<float>(stars.maxParticles);
    JsonField::Read(node, "maxParticles", most);
    stars.maxParticles = std::max(0, static_cast<int>(most));
}

} // namespace

// One plain image with no place, an empty gradient and no material, so there is a sky even without
// a file.
BackgroundLooks BackgroundLooks::Defaults() {
    BackgroundLooks looks;
    looks.sky.push_back({"Sky", std::nullopt, engine::Color{140, 196, 240, 255}, engine::Gradient(), ""});
    return looks;
}

BackgroundLooks BackgroundLooks::Load(const std::filesystem::path& file) {
    BackgroundLooks looks = Defaults();
    const std::optional<nlohmann::json> node = ConfigFile::ReadObject(file, kTag);
    if (!node) {
        return looks;
    }
    if (const auto sky = node->find("sky"); sky != node->end() && sky->is_object()) {
        ReadSky(*sky, looks);
    }
    if (const auto sun = node->find("sun"); sun != node->end() && sun->is_object()) {
        ReadSun(*sun, looks.sun);
    }
    if (const auto stars = node->find("stars"); stars != node->end() && stars->is_object()) {
        ReadStars(*stars, looks.stars);
    }
    return looks;
}

} // namespace PTQ
