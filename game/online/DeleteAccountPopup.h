#pragma once
#include <string>
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
}

namespace PTQ {

class UISettingsScreen;

// "delete_account_popup": what deleting the account means, in a scrolling text, an agreement
// box the player must tick before the confirm button wakes, and the player's id, which a tap
// copies. Each opening starts afresh: the text at its top, the box clear, confirm asleep.
// Confirming online hands over to the account deletion; closing gives the settings page its
// id line back.
class DeleteAccountPopup : public Popup {
public:
    engine::Toggle* agreeToggle = nullptr;
    engine::Image* agreeToggleOffBG = nullptr;
    engine::Image* agreeToggleOnBG = nullptr;
    engine::Button* btnConfirm = nullptr;
    engine::Text* labelAgreeBtn = nullptr;
    engine::Color disabledBtnColor = engine::Color::White();
    engine::Color disabledBtnTxtColor = engine::Color::White();
    engine::Color enabledBtnTxtColor = engine::Color::White();
    // The awake face; asleep the face is plain disabledBtnColor, since a gradient takes no tint.
    engine::Gradient enabledBtnGradient;
    engine::Text* txtUserID = nullptr;
    UISettingsScreen* screenSettings = nullptr;
    engine::RectTransform* scrollContentRect = nullptr;

    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    void Show(const UIData& inputData, PopupClosed closeCallback) override;
    void OnToggleChanged(bool isOn);
    void OnDeleteConfirmButton();
    void CopyIDToClipboard();
    void SetButtonStates();

protected:
    void OnHiding() override;
};

} // namespace PTQ
