#pragma once
#include <string>
#include <string_view>
#include "engine/anim/Tween.h"
#include "game/ui/AdjustRectTransformForSafeArea.h"
#include "game/ui/TransitionInfo.h"
#include "game/ui/UIData.h"

namespace engine {
class Canvas;
}

namespace PTQ {

// A full-screen page of the "Game" scene, shown and hidden by the screen manager by its id,
// with a fade or a swipe. Pages read what they are shown with in OnShowing and clean up in
// OnHiding; a page that overrides Show or Hide calls the base.
class Screen : public AdjustRectTransformForSafeArea {
public:
    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;
    bool allowPhysicalBack = true;

    // Finds the page's canvas.
    virtual void Initialize();
    virtual void Show(bool back, bool immediate, const UIData& data);
    // Tells the ad service to show or hide the banner for this page, once it is ready.
    virtual void ShowBannerAds();
    virtual void Hide(bool back, bool immediate);

    engine::Canvas* GetCanvas() const;

protected:
    void Start() override;
    virtual void OnAdManagerInitialized();
    virtual void OnShowing(const UIData& data);
    virtual void OnHiding();

private:
    void OnRemoveAds();
    void SetBannerVisibility();
    void RunTransition(const TransitionInfo& transition, bool back, bool immediate, bool show);
    void Fade(float duration, bool show);
    void Swipe(const TransitionInfo& transition, float duration, bool back, bool show);
    void SetCanvasEnabled(bool enabled);

    engine::Canvas* _canvas = nullptr;
    engine::Tween fading;
    engine::LifetimeToken canvasToken;
};

} // namespace PTQ
