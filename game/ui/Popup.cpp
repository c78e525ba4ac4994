/*
 * Runs a popup through its cycle of opening, reporting its result and being put away. Initialize
 * must come first, as it finds the canvas groups the fades use. Show activates the object and
 * starts AnimateIn, which raises OnPopupShowCompleted at its end. Hide marks the popup closed and
 * calls the opener at once, while the object stays active until AnimateOut finishes and
 * ResetContainer deactivates it. The isShowing flag ties this together: it makes a repeated Show
 * or Hide harmless and lets the close callback reopen the popup.
 */
#include "game/ui/Popup.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

void Popup::Initialize() {
    if (animContainer != nullptr && showAnimType == AnimType::Move) {
        animContainer->SetAnchoredPosition(startPos);
    }
    // The group is fetched here and nowhere else, so a Fade type has to be chosen before
    // Initialize; with a null panelCG the fade branches do nothing.
    if (showAnimType == AnimType::Fade || hideAnimType == AnimType::Fade) {
        panelCG = &CG();
    }
    if (engine::GameObject* background = gameObject().FindChild("Background")) {
        darkBG = background->GetComponent<engine::CanvasGroup>();
        if (darkBG == nullptr) {
            darkBG = &background->AddComponent<engine::CanvasGroup>();
        }
    }
    isInitialized = true;
}

void Popup::Show() {
    // Passing no callback also drops one left from an earlier showing.
    Show(std::nullopt, nullptr);
}

void Popup::Show(const UIData& inputData, PopupClosed closeCallback) {
    if (playSound) {
        SoundHandler::PlaySound(SoundType::POPUP_COMMON);
    }
    // Stored before the isShowing check, which is how showing an open popup still replaces its
    // callback.
    callback = std::move(closeCallback);
    if (isShowing) {
        return;
    }
    screenActive = true;
    isShowing = true;
    gameObject().SetActive(true);
    // A hide still animating must not put the popup away once it is open again.
    StopTweens();
    if (darkBG != nullptr) {
        darkBG->SetAlpha(0.0f);
        engine::Tween::Alpha(darkBG->gameObject(), 1.0f, showAnimDuration).SetEase(showAnimEase);
    }
    AnimateIn();
    // Runs with the object already active and the show animation started, not finished.
    OnShowing(inputData);
}

void Popup::Hide(bool cancelled) {
    Hide(cancelled, std::nullopt);
}

void Popup::Hide(bool cancelled, const UIData& outputData) {
    if (!isShowing) {
        return;
    }
    // Cleared before the callback runs, so a Hide from inside it returns early and a Show from
    // inside it opens the popup afresh.
    screenActive = false;
    isShowing = false;
    // The local copy keeps the running function alive if it calls Show, which overwrites the
    // member.
    if (const PopupClosed closed = callback) {
        closed(cancelled, outputData);
    }
    if (isShowing) {
        // Opened again from its own close callback: it stays up.
        return;
    }
    if (darkBG != nullptr) {
        engine::Tween::Kill(darkBG->gameObject());
        // Closing during the fade-in jumps the background to full dimming before it fades out.
        darkBG->SetAlpha(1.0f);
        engine::Tween::Alpha(darkBG->gameObject(), 0.0f, hideAnimDuration).SetEase(hideAnimEase);
    }
    if (hideAnimation) {
        AnimateOut();
    }
    if (PopupManager* manager = PopupManager::Instance()) {
        manager->ClearActivePopup(*this);
    }
    // The popup is no longer the manager's active one by the time overrides run.
    OnHiding();
}

void Popup::HideWithAction(const std::string& action) {
    // The opener gets a one-element list holding a std::string: HideWithAction("retry") arrives
    // with "retry" as its first item.
    Hide(false, std::vector<std::any>{action});
}

void Popup::ResetContainer() {
    screenActive = false;
    isShowing = false;
    gameObject().SetActive(false);
    if (animContainer != nullptr) {
        // A zoom-out ends at scale 0, so the panel is restored for the next showing.
        animContainer->SetLocalScale({1.0f, 1.0f});
    }
    // Raised last, so listeners find the popup already inactive and may show it again.
    OnPopupHideCompleted.Raise();
}

void Popup::OnShowing(const UIData&) {}

void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Instance()) {
        manager->OnPopupHiding(*this);
    }
}

void Popup::StopTweens() {
    engine::Tween::Kill(gameObject());
    if (animContainer != nullptr) {
        engine::Tween::Kill(animContainer->gameObject());
    }
    if (darkBG != nullptr) {
        engine::Tween::Kill(darkBG->gameObject());
    }
}

void Popup::AnimateIn() {
    // The token is captured beside the pointer so that a tween ending after the popup is destroyed
    // does not touch it.
    const auto completed = [this, alive = Token()] {
        if (alive.Alive()) {
            OnPopupShowCompleted.Raise();
        }
    };
    switch (showAnimType) {
    case AnimType::Fade:
        if (panelCG != nullptr) {
            panelCG->SetAlpha(0.0f);
            engine::Tween::Alpha(gameObject(), 1.0f, showAnimDuration).OnComplete(completed);
        }
        break;
    case AnimType::Zoom:
        if (animContainer != nullptr) {
            animContainer->SetLocalScale({0.0f, 0.0f});
            engine::Tween::Scale(animContainer->gameObject(), 1.0f, showAnimDuration)
                .SetEase(showAnimEase)
                .OnComplete(completed);
        }
        break;
    case AnimType::Move:
        if (animContainer != nullptr) {
            animContainer->SetAnchoredPosition(startPos);
            engine::Tween::AnchoredPosition(animContainer->gameObject(), endPos, showAnimDuration)
                .SetEase(showAnimEase)
                .OnComplete(completed);
        }
        break;
    }
}

void Popup::AnimateOut() {
    // Ending the tween is what deactivates the popup; StopTweens in Show cancels it when the popup
    // reopens early.
    const auto putAway = [this, alive = Token()] {
        if (alive.Alive()) {
            ResetContainer();
        }
    };
    switch (hideAnimType) {
    case AnimType::Fade:
        if (panelCG != nullptr) {
            engine::Tween::Kill(gameObject());
            panelCG->SetAlpha(1.0f);
            engine::Tween::Alpha(gameObject(), 0.0f, hideAnimDuration).OnComplete(putAway);
        }
        break;
    case AnimType::Zoom:
        if (animContainer != nullptr) {
            engine::Tween::Kill(animContainer->gameObject());
            animContainer->SetLocalScale({1.0f, 1.0f});
            engine::Tween::Scale(animContainer->gameObject(), 0.0f, hideAnimDuration)
                .SetEase(hideAnimEase)
                .OnComplete(putAway);
        }
        break;
    case AnimType::Move:
        if (animContainer != nullptr) {
            engine::Tween::Kill(animContainer->gameObject());
            // Starts from the resting position even if the move in was cut short, then returns to
            // startPos.
            animContainer->SetAnchoredPosition(endPos);
            engine::Tween::AnchoredPosition(animContainer->gameObject(), startPos, hideAnimDuration)
                .SetEase(hideAnimEase)
                .OnComplete(putAway);
        }
        break;
    }
}

} // namespace PTQ
