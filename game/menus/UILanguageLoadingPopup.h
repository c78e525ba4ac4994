#pragma once
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class Image;
}

namespace Tormelin::Localization {
class LocalizedTextScript;
}

namespace PTQ {

// "language_loading_popup": a bar that fills while the new language settles in, then closes
// by itself. Shown with the new language as its first input value.
class UILanguageLoadingPopup : public Popup {
public:
    static constexpr float kStartFill = 0.007f;
    static constexpr float kFillSeconds = 1.0f;

    engine::Image* loadingSlider = nullptr;
    Tormelin::Localization::LocalizedTextScript* loadingText = nullptr;

    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

protected:
    void OnShowing(const UIData& inputData) override;
};

} // namespace PTQ
