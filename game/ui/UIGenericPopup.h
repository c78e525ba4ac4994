#pragma once
#include <string>
#include <vector>
#include "engine/anim/Ease.h"
#include "engine/core/Vector2.h"
#include "game/core/GameEvents.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Template;
class Text;
}

namespace PTQ {

// The one- or two-button message dialog any part of the game opens by raising
// GameEvents::ShowGenericPopup with [name, title, message, first label, optional second label]
// and the buttons' actions. It is not one of the popup manager's popups: whoever must know that
// it is open reads GameConstants::isGenericPopupActive. A request while it is open is dropped.
class UIGenericPopup : public UIControlBase {
public:
    // The dimming, the body's scale and the buttons' pop each take this long.
    static constexpr float animationSeconds = 0.5f;
    static constexpr int sortingOrder = 100;

    engine::CanvasGroup* darkBG = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtMsg = nullptr;
    engine::Button* btnOne = nullptr;
    engine::Button* btnTwo = nullptr;
    engine::Text* txtBtnOne = nullptr;
    engine::Text* txtBtnTwo = nullptr;
    engine::Ease showEaseEffect = engine::Ease::OutBack;
    engine::Ease hideEaseEffect = engine::Ease::InBack;

    // A rounded panel over a dimmed screen: title, message and a row of one or two buttons.
    static engine::Template MakeTemplate();

    // Open, or opening.
    bool IsActive() const { return isActive; }

private:
    void Awake() override;
    void OnDestroy() override;
    void OnGenericPopupShow(const std::vector<std::string>& values, const std::vector<GameEvents::Callback>& callbacks);
    void SetUpButton(engine::Button& button, GameEvents::Callback action);
    void OnButtonPressed(const GameEvents::Callback& action);
    void ShowHidePopup(bool show, engine::Ease ease);
    void OnBodyScaled(bool shown);
    void KillTweens();

    engine::Canvas* canvas = nullptr;
    engine::Vec2 showScale;
    engine::Vec2 hideScale;
    bool isActive = false;
    std::string popupName;
};

} // namespace PTQ
