#pragma once
#include <functional>
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace PTQ {

// "restore_purchase": a one-button message with the result of a purchase restore. Opened with
// [title, message, callback or none, button label], the texts already localized.
class RestorePurchasePopup : public Popup {
public:
    engine::Text* txtTitle = nullptr;
    engine::Text* txtMessage = nullptr;
    engine::Button* btnAction = nullptr;
    engine::Text* txtBtnLabel = nullptr;
    std::function<void()> popupCallback;

    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    void OnButtonCallback();

protected:
    void OnShowing(const UIData& inputData) override;
};

} // namespace PTQ
