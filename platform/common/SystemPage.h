#pragma once
#include <string>
#include <string_view>
#include "engine/render/Color.h"
#include "engine/ui/UIBuilder.h"

namespace engine {
class Text;
}

namespace platform {

// What the platform's own pages in the window (an ad, the store's sheet) are drawn with: a root
// above every canvas of the game, the overlays included, that stays across scene loads, and
// centred labels that leave touches to what lies under them.
class SystemPage {
public:
    static constexpr int kSortingOrder = 30000;

    static engine::UIBuilder Root(const std::string& name);
    static engine::Text& Label(const engine::UIBuilder& place, std::string text, std::string_view style,
                               engine::Color color);
};

} // namespace platform
