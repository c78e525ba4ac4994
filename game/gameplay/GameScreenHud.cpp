/*
 * Carries game-wide HUD events to a back button, a coin counter and a title, and turns taps on the
 * two buttons into page navigation. What Awake subscribes to, OnDestroy unsubscribes from one for
 * one, so an event added in one needs its counterpart in the other. The widget pointers may be
 * null and keys without a matching widget are skipped, so events meant for a fuller bar do no harm
 * here.
 */
#include "game/gameplay/GameScreenHud.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

void GameScreenHud::Awake() {
    GameEvents::OnDisableHudButtons.Add(this, &GameScreenHud::OnDisableHudButtons);
    GameEvents::OnButtonInteractionChanged.Add(this, &GameScreenHud::OnButtonInteractionChanged);
    GameEvents::OnPageTitleChanged.Add(this, &GameScreenHud::OnPageTitleChanged);
    // The widget pointers have to be set before Awake runs: a button that is still null here gets
    // no click listener later.
    if (backButton != nullptr) {
        backButton->onClick.AddListener(Token(), [this] { OnBackClicked(); });
    }
    if (coinsButton != nullptr) {
        coinsButton->onClick.AddListener(Token(), [this] { OnCoinsClicked(); });
    }
}

void GameScreenHud::OnDestroy() {
    GameEvents::OnDisableHudButtons.Remove(this, &GameScreenHud::OnDisableHudButtons);
    GameEvents::OnButtonInteractionChanged.Remove(this, &GameScreenHud::OnButtonInteractionChanged);
    GameEvents::OnPageTitleChanged.Remove(this, &GameScreenHud::OnPageTitleChanged);
}

engine::GameObject* GameScreenHud::Part(const std::string& key) const {
    if (key == backKey && backButton != nullptr) {
        return &backButton->gameObject();
    }
    if (key == coinsKey && coinsButton != nullptr) {
        return &coinsButton->gameObject();
    }
    if (key == titleKey && title != nullptr) {
        return &title->gameObject();
    }
    return nullptr;
}

void GameScreenHud::OnDisableHudButtons(const std::vector<std::string>& keys, bool shown) {
    for (const std::string& key : keys) {
        engine::GameObject* part = Part(key);
        // A part already in the wanted state is left alone, so a repeated show event does not
        // restart the pop-in from scale zero.
        if (part == nullptr || part->ActiveSelf() == shown) {
            continue;
        }
        // A pop-in still under way would otherwise keep changing the scale of a part that is being
        // hidden, or compete with the new one.
        engine::Tween::Kill(*part);
        part->SetActive(shown);
        if (shown) {
            part->transform().SetLocalScale({0.0f, 0.0f});
            engine::Tween::Scale(*part, 1.0f, showSeconds).SetEase(engine::Ease::OutBack);
        }
    }
}

void GameScreenHud::OnButtonInteractionChanged(const std::vector<std::string>& keys, bool interactable) {
    for (const std::string& key : keys) {
        // The title key matches neither branch and has no effect, as a text cannot be made
        // interactable.
        if (key == backKey && backButton != nullptr) {
            backButton->SetInteractable(interactable);
        } else if (key == coinsKey && coinsButton != nullptr) {
            coinsButton->SetInteractable(interactable);
        }
    }
}

void GameScreenHud::OnPageTitleChanged(const std::string& text) {
    if (title != nullptr) {
        title->SetText(text);
    }
}

void GameScreenHud::OnBackClicked() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Back();
    }
}

// The coin counter leads to the store once the scene has one.
void GameScreenHud::OnCoinsClicked() {
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || screens->FindScreen(ScreenIDs::storeScreenID) == nullptr) {
        engine::Log::Info("[GameScreenHud] no store page yet");
        return;
    }
    screens->Show(ScreenIDs::storeScreenID);
}

} // namespace PTQ
