#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace platform {

// The app store's confirmation sheet in the window: it rises over everything the game draws
// with the product's title and price, and pays or cancels as the player says. It stays across
// scene loads until one of its buttons is tapped.
class StoreSheet : public engine::Component {
public:
    // Exactly one of confirmed and cancelled runs, once.
    static StoreSheet& Open(const std::string& title, const std::string& price, std::function<void()> confirmed,
                            std::function<void()> cancelled);

    engine::Text* txtTitle = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Button* btnConfirm = nullptr;
    engine::Button* btnCancel = nullptr;

    void Confirm() { Close(true); }
    void Cancel() { Close(false); }

private:
    void Close(bool confirm);

    std::function<void()> confirmed;
    std::function<void()> cancelled;
};

} // namespace platform
