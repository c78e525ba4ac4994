#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace platform {

// The games service's achievements view in the window: a page over everything the game draws
// with the signed-in player's name, the achievements they unlocked and a close button. It stays
// across scene loads until it is closed.
class AchievementsPage : public engine::Component {
public:
    // closed runs once, when the player closes the page.
    static AchievementsPage& Open(const std::string& player, const std::vector<std::string>& unlocked,
                                  std::function<void()> closed);

    engine::Text* txtPlayer = nullptr;
    // How many achievements the player unlocked.
    engine::Text* txtCount = nullptr;
    engine::Button* btnClose = nullptr;

    void Close();

private:
    std::function<void()> closed;
};

} // namespace platform
