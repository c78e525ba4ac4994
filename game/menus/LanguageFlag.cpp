/*
 * Turns a JSON list into flag shapes and draws them as UI images under a holder. ReadParts passes
 * the entries to ReadPart, which fills one Part or refuses it, and the accepted parts keep their
 * order. Draw resolves the colour names against the theme active at that moment and puts the
 * images beneath one child named Shapes, which is how the next Draw finds what to replace.
 */
#include "game/menus/LanguageFlag.h"
#include <array>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Theme.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[LanguageFlag]";
constexpr std::string_view kShapes = "Shapes";

// False means the entry is unusable; the part may be half filled by then, so the caller must drop
// it. The colour is required, while a missing shape, rect or rotation keeps the rectangle, the
// full flag area and no turn.
bool ReadPart(const nlohmann::json& node, LanguageFlag::Part& part) {
    if (!node.is_object() || !node.contains("color") || !node["color"].is_string()) {
        return false;
    }
    part.color = node["color"].get<std::string>();
    const std::string shape = node.value("shape", std::string("rectangle"));
    if (shape == "circle") {
        part.shape = LanguageFlag::Part::Shape::Circle;
    } else if (shape != "rectangle") {
        return false;
    }
    if (node.contains("rect")) {
        const nlohmann::json& rect = node["rect"];
        if (!rect.is_array() || rect.size() != 4) {
            return false;
        }
        std::array<float, 4> values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!rect[i].is_number()) {
                return false;
            }
            values[i] = rect[i].get<float>();
        }
        part.left = values[0];
        part.top = values[1];
        part.width = values[2];
        part.height = values[3];
    }
    if (node.contains("rotation")) {
        if (!node["rotation"].is_number()) {
            return false;
        }
        part.rotation = node["rotation"].get<float>();
    }
    // Left and top may be negative or above 1, but a shape without a positive width and height is
    // refused.
    return part.width > 0.0f && part.height > 0.0f;
}

} // namespace

std::vector<LanguageFlag::Part> LanguageFlag::ReadParts(const nlohmann::json& node, std::string_view where) {
    std::vector<Part> parts;
    if (!node.is_array()) {
        engine::Log::Warning(std::string(kTag) + " the flag of " + std::string(where) + " is not a list of shapes");
        return parts;
    }
    for (const nlohmann::json& entry : node) {
        Part part;
        if (ReadPart(entry, part)) {
            parts.push_back(std::move(part));
        } else {
            engine::Log::Warning(std::string(kTag) + " a shape of the flag of " + std::string(where) +
                                 " does not read; it is left out");
        }
    }
    return parts;
}

void LanguageFlag::Draw(const engine::UIBuilder& holder, const std::vector<Part>& parts) {
    engine::GameObject& object = holder.Object();
    // The mask stays on the holder across redraws, so it is added once.
    if (object.GetComponent<engine::Mask>() == nullptr) {
        object.AddComponent<engine::Mask>();
    }
    if (engine::GameObject* old = object.FindChild(kShapes)) {
        engine::GameObject::Destroy(*old);
        // Destruction waits for the frame's end; the new drawing must not be found as the old.
        old->SetName("Shapes (old)");
        // Hidden at once, or the old shapes would stay beside the new ones until the frame ends.
        old->SetActive(false);
    }
    const engine::UIBuilder shapes = holder.Child(std::string(kShapes));
    shapes.Stretch();
    const engine::Theme& theme = engine::Theme::Active();
    for (const Part& part : parts) {
        const engine::UIBuilder piece = shapes.Child("Shape");
        piece.Stretch();
        // The authored top counts down from the upper edge, while anchors count up from the lower
        // one. A top of 0.1 with a height of 0.3 gives vertical anchors from 0.6 to 0.9.
        piece.Anchor({part.left, 1.0f - part.top - part.height}, {part.left + part.width, 1.0f - part.top});
        piece.Object().transform().SetRotation(part.rotation);
        engine::Image& image = part.shape == Part::Shape::Circle ? piece.AddCircle(theme.Palette(part.color))
                                                                 : piece.AddImage(theme.Palette(part.color));
        image.SetRaycastTarget(false);
    }
}

} // namespace PTQ
