/*
 * Sends taps to the screen manager's Back and fades the button as pages switch. Start makes it
 * invisible and subscribes to the manager's switch event, and OnDestroy takes that subscription
 * off again. The manager is looked up afresh at each use and may be absent.
 */
#include "game/ui/ScreenBackButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

void ScreenBackButton::Start() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(Token(), [] {
            if (ScreenManager* screens = ScreenManager::Instance()) {
                screens->Back();
            }
        });
    }
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        group = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    group->SetAlpha(0.0f);
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->OnSwitchingScreens.Add(this, &ScreenBackButton::OnSwitchingScreens);
    }
}

void ScreenBackButton::OnDestroy() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->OnSwitchingScreens.Remove(this, &ScreenBackButton::OnSwitchingScreens);
    }
}

void ScreenBackButton::OnSwitchingScreens(const std::string& from, const std::string& to) {
    const ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr) {
        return;
    }
    // Only moves into or out of the home page fade the button; a switch between two other pages
    // leaves its alpha alone. The first page shown raises no switch event, so the button then
    // keeps the zero alpha from Start.
    if (to == screens->HomeScreenId()) {
        FadeFrom(1.0f, 0.0f);
    } else if (from == screens->HomeScreenId()) {
        FadeFrom(0.0f, 1.0f);
    }
}

void ScreenBackButton::FadeFrom(float from, float to) {
    UIAnimation& fade = UIAnimation::Alpha(gameObject(), from, to, fadeDuration);
    fade.style = engine::Ease::OutCubic;
    fade.startOnFirstFrame = true;
    fade.Play();
}

} // namespace PTQ
