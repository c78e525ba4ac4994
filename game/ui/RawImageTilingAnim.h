#pragma once
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Component.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class Image;
}

namespace PTQ {

// Scrolls a repeating texture through its image, as clouds drifting across a background.
class RawImageTilingAnim : public engine::Component {
public:
    static constexpr std::string_view TypeKey = "RawImageTilingAnim";

    // The image scrolled; its own object's image when left unset.
    engine::Image* img = nullptr;
    // UV units per second.
    float xAnimSpeed = 2.0f;
    float yAnimSpeed = 2.0f;

    // Lets templates written as data name this component, with {"xAnimSpeed", "yAnimSpeed"}.
    static void Register();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Scroll();

    engine::RoutineHandle scrolling;
};

} // namespace PTQ
