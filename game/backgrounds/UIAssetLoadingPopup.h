#pragma once
#include <string>
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}

namespace PTQ {

class PackInfo;

// "asset_download": covers the game while the player waits for a chapter's art, with the
// chapter's pack progress on a bar. Shown with a ChapterDownloadData; it asks for a fresh retry
// of the background download at once and closes, not cancelled, when the chapter's art has been
// unpacked. The back key closes it cancelled.
class UIAssetLoadingPopup : public Popup {
public:
    static constexpr float kTitleStartY = 500.0f;
    static constexpr float kTitleEndY = -500.0f;
    static constexpr float kIntroDelay = 0.5f;
    static constexpr float kIntroSeconds = 0.5f;
    static constexpr float kBackDelay = 0.3f;
    static constexpr const char* kTitleTrigger = "Start";

    engine::Animator* titleAnimator = nullptr;
    engine::RectTransform* titleRect = nullptr;
    engine::Text* txtMsg = nullptr;
    // The bar scales in; its fill shows the awaited pack's progress.
    engine::RectTransform* progressBar = nullptr;
    engine::Image* progressSlider = nullptr;

    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    using Popup::Show;
    void Initialize() override;
    void Show(const UIData& inputData, PopupClosed closeCallback) override;

    // The chapter waited for, or nullptr.
    const PackInfo* Chapter() const { return packInfo; }
    float Progress() const;

protected:
    void OnHiding() override;

private:
    void OnDestroy() override;
    void OnProgressUpdated(const std::string& packName, float progress);
    void OnPackDownloaded();
    engine::Routine EnableBackLater();

    PackInfo* packInfo = nullptr;
    engine::RoutineHandle enablingBack;
};

} // namespace PTQ
