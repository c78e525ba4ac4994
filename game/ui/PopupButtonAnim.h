#pragma once
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"

namespace PTQ {

class Popup;

// A button of a popup that pops in once the popup has finished opening, and is gone again
// when the popup has been put away. Each tap is reported to analytics with its label.
class PopupButtonAnim : public engine::Component {
private:
    void Awake() override;
    void OnDestroy() override;
    void OnPopupShowCompleted();
    void OnPopupHideCompleted();
    void OnClicked();

    Popup* popup = nullptr;
    engine::LifetimeToken popupToken;
};

} // namespace PTQ
