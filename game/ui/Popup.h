#pragma once
#include <functional>
#include <string>
#include "engine/anim/Ease.h"
#include "engine/core/Vector2.h"
#include "game/core/MulticastEvent.h"
#include "game/ui/UIControlBase.h"
#include "game/ui/UIData.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}

namespace PTQ {

// A dialog over the current page, opened by id through the popup manager. Its panel fades,
// zooms or moves in over a dimmed background (the child named "Background"); closing reports
// to the opener whether it was cancelled and what it hands back. Popups read their input in
// OnShowing and clean up in OnHiding, calling the base.
class Popup : public UIControlBase {
public:
    enum class AnimType { Fade, Zoom, Move };
    using PopupClosed = std::function<void(bool cancelled, const UIData& outputData)>;

    bool canAndroidBackClosePopup = false;
    AnimType showAnimType = AnimType::Fade;
    AnimType hideAnimType = AnimType::Fade;
    engine::Ease showAnimEase = engine::Ease::OutBack;
    engine::Ease hideAnimEase = engine::Ease::InBack;
    float showAnimDuration = 0.5f;
    float hideAnimDuration = 0.5f;
    bool hideAnimation = true;
    // The panel that zooms or moves.
    engine::RectTransform* animContainer = nullptr;
    // Anchored positions of the panel for Move: off-screen and resting.
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    bool playSound = true;

    // When the show animation ends, and when the popup has been put away.
    MulticastEvent<> OnPopupShowCompleted;
    MulticastEvent<> OnPopupHideCompleted;

    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    bool IsShowing() const { return isShowing; }
    bool IsInitialized() const { return isInitialized; }

    // Called by the popup manager when it is set up.
    virtual void Initialize();
    void Show();
    // Showing an open popup again only replaces the close callback.
    virtual void Show(const UIData& inputData, PopupClosed closeCallback);
    void Hide(bool cancelled);
    void Hide(bool cancelled, const UIData& outputData);
    // Closes it handing the pressed button's action name to the opener.
    void HideWithAction(const std::string& action);
    // Puts the popup away once its hide animation has ended.
    void ResetContainer();

protected:
    virtual void OnShowing(const UIData& inputData);
    // The base tells the manager the popup is gone.
    virtual void OnHiding();

private:
    void StopTweens();
    void AnimateIn();
    void AnimateOut();

    engine::CanvasGroup* panelCG = nullptr;
    engine::CanvasGroup* darkBG = nullptr;
    bool isInitialized = false;
    bool isShowing = false;
    PopupClosed callback;
};

} // namespace PTQ
