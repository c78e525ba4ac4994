#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include "engine/render/Color.h"

namespace engine {

// Named colour properties shared by every image that uses the material: setting one recolours
// all of them at once, as a background's layers are tinted by one colour setter. Main thread.
class Material {
public:
    // The property an image multiplies its own colour by.
    static constexpr std::string_view TintProperty = "tint";

    explicit Material(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    // Marks the frame changed when the value differs.
    void SetColor(std::string_view property, Color value);
    std::optional<Color> GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return GetColor(property).has_value(); }
    Color Tint() const { return GetColor(TintProperty).value_or(Color::White()); }

private:
    std::string name;
    std::map<std::string, Color, std::less<>> colors;
};

} // namespace engine
