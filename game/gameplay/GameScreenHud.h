#pragma once
#include <string>
#include <vector>
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace PTQ {

// The top parts the game screen needs until the scene has its own HUD bar: the back button
// ("btn_back"), the coin counter ("btn_coins") and the page title ("title_cg"). It answers the
// HUD events for these three keys, so the gameplay drives it exactly as it would drive the bar.
class GameScreenHud : public engine::Component {
public:
    static constexpr const char* backKey = "btn_back";
    static constexpr const char* coinsKey = "btn_coins";
    static constexpr const char* titleKey = "title_cg";
    static constexpr float showSeconds = 0.25f;

    engine::Button* backButton = nullptr;
    engine::Button* coinsButton = nullptr;
    engine::Text* title = nullptr;

    // The part of a key, or nullptr for keys of the full bar this does not draw.
    engine::GameObject* Part(const std::string& key) const;

private:
    void Awake() override;
    void OnDestroy() override;

    void OnDisableHudButtons(const std::vector<std::string>& keys, bool shown);
    void OnButtonInteractionChanged(const std::vector<std::string>& keys, bool interactable);
    void OnPageTitleChanged(const std::string& text);
    void OnBackClicked();
    void OnCoinsClicked();
};

} // namespace PTQ
