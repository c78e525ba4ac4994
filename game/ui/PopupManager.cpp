/*
 * Turns registered templates into popups and opens them by id. Awake makes one popup per template
 * and lists it in popupInfos, which Show searches. Two pieces of state follow an opening:
 * activePopups holds every open popup in order, while currentPopupId holds only the name opened
 * last. They are cleared separately, by OnPopupHiding and ClearActivePopup, so one can change
 * without the other.
 */
#include "game/ui/PopupManager.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

// A function-local static is built on first use, so templates can be registered before any manager
// exists, and all managers share them.
engine::OrderedMap<std::string, engine::Template>& PopupManager::Templates() {
    static engine::OrderedMap<std::string, engine::Template> templates;
    return templates;
}

// Awake reads the templates once; one registered later does not reach a manager that is already
// awake, for which AddPopup is the way in.
void PopupManager::RegisterTemplate(std::string id, engine::Template popup) {
    Templates().Set(std::move(id), std::move(popup));
}

void PopupManager::ClearTemplates() {
    Templates().Clear();
}

// Works in two passes: every popup is made and listed before the first Initialize, so setup code
// can already find the others by id.
void PopupManager::Awake() {
    const bool isInstance = SetInstance();
    currentPopupId.clear();
    activePopups.clear();
    for (const auto& [id, popup] : Templates()) {
        engine::GameObject& made = popup.Instantiate(&gameObject());
        if (Popup* found = made.GetComponent<Popup>()) {
            popupInfos.push_back({id, found});
        } else {
            Debugger::LogError("[PopupController] Template " + id + " makes no popup");
        }
    }
    for (const PopupInfo& info : popupInfos) {
        if (info.popup != nullptr && !info.popup->IsInitialized()) {
            info.popup->Initialize();
        }
    }
    // A second manager stays unreachable, so the hub keeps opening through the first.
    if (isInstance) {
        GameEvents::SetPopupOpener(Token(), [this](const std::string& id) { Show(id); });
    }
}

void PopupManager::AddPopup(std::string id, Popup& popup) {
    popupInfos.push_back({std::move(id), &popup});
    // An entry added before Awake simply waits, since Awake initializes everything in the list.
    if (IsActiveAndEnabled() && !popup.IsInitialized()) {
        popup.Initialize();
    }
}

void PopupManager::Show(std::string_view id) {
    Show(id, std::nullopt, nullptr);
}

void PopupManager::Show(std::string_view id, const UIData& inputData) {
    Show(id, inputData, nullptr);
}

void PopupManager::Show(std::string_view id, const UIData& inputData, Popup::PopupClosed closeCallback) {
    const ScreenManager* screens = ScreenManager::Instance();
    GameEvents::TextParameters parameters;
    // The event goes out before the lookup, so an unknown id is reported as well. Without a screen
    // manager, coming_from is empty.
    parameters.Set("coming_from", screens != nullptr ? screens->CurrentScreenId() : std::string());
    parameters.Set("popup_name", std::string(id));
    GameEvents::LogAnalyticsEvent("popup_shown", parameters);

    Popup* popup = Find(id);
    if (popup == nullptr) {
        Debugger::LogErrorFormat("[PopupController] Popup with id {0} does not exist", id);
        return;
    }
    // Both records are updated before the popup's own Show, so code running inside it already sees
    // this popup as open and current.
    activePopups.push_back(popup);
    currentPopupId = std::string(id);
    popup->Show(inputData, std::move(closeCallback));
    GameEvents::ChangePopupScreen(std::string(id));
}

bool PopupManager::CloseActivePopup(bool force) {
    if (activePopups.empty()) {
        return false;
    }
    // The pointer is taken out first, because activePopups may change while Hide runs.
    Popup* top = activePopups.back();
    if (top->CanAndroidBackClosePopup() || force) {
        top->Hide(true);
        // Unless its own close callback opened it again.
        if (!top->IsShowing()) {
            ClearActivePopup(*top);
        }
    }
    return true;
}

void PopupManager::ClearActivePopup(const Popup& hiding) {
    // A popup opened from the close callback has taken the name already and stays reported.
    if (Find(currentPopupId) == &hiding) {
        currentPopupId = std::string(none);
    }
}

void PopupManager::OnPopupHiding(const Popup& popup) {
    // Every entry goes, so a popup shown twice leaves nothing behind once it is closed.
    std::erase(activePopups, &popup);
}

void PopupManager::QuitApp() {
    // Without a callback the value is -1, so the reported level is 0; a last completed level of 7
    // reports 8.
    const int completed = lastCompletedLevel ? lastCompletedLevel() : -1;
    GameEvents::TextParameters level;
    level.Set("level_num", std::to_string(completed + 1));
    GameEvents::LogAnalyticsEvent("exit_popup_yes_clicked", level);
    GameEvents::TextParameters screen;
    screen.Set("screen_name", std::string(ScreenIDs::mainScreenID));
    GameEvents::LogAnalyticsEvent("app_quit", screen);
    // Comes last, so both events are logged before the app is asked to quit.
    engine::Device::Quit();
}

void PopupManager::ResumeChallengeTimer() {
    const ScreenManager* screens = ScreenManager::Instance();
    // The open list must be empty, so calling this before the closing popup has left activePopups
    // does nothing.
    if (screens != nullptr && screens->IsScreenActive(ScreenIDs::gameScreenID) && activePopups.empty() &&
        GameConstants::isChallengeModeActive) {
        GameEvents::PauseChallengeTimer(false);
    }
}

std::string PopupManager::IdOf(const Popup& popup) const {
    for (const PopupInfo& info : popupInfos) {
        if (info.popup == &popup) {
            return info.popupId;
        }
    }
    return {};
}

std::string PopupManager::NameForButtonOf(const Popup* popup) {
    const PopupManager* manager = Instance();
    if (manager == nullptr) {
        return {};
    }
    std::string id = popup != nullptr ? manager->IdOf(*popup) : std::string();
    // The id is empty for a null popup as well as for an unregistered one; both fall back to the
    // current name.
    return id.empty() ? manager->CurrentPopupID() : id;
}

Popup* PopupManager::Find(std::string_view id) const {
    // Searches in order, so with duplicate ids the entry added first is the one returned.
    for (const PopupInfo& info : popupInfos) {
        if (info.popupId == id) {
            return info.popup;
        }
    }
    return nullptr;
}

} // namespace PTQ
