/*
 * Makes the pages from the registered templates and switches between them. Show, Back, BackTo and
 * Home all end in ShowScreen, which hides the current page, announces the switch and shows the
 * next one. Only forward moves push the page being left, so going from main to level to game
 * leaves main and level on the stack. Templates have to be registered before Awake, which reads
 * them once.
 */
#include "game/ui/ScreenManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/save/SaveManager.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

engine::OrderedMap<std::string, engine::Template>& ScreenManager::Templates() {
    // Built on first call, so templates can be registered before any manager exists, and shared by
    // the managers made later.
    static engine::OrderedMap<std::string, engine::Template> templates;
    return templates;
}

void ScreenManager::RegisterTemplate(std::string id, engine::Template page) {
    Templates().Set(std::move(id), std::move(page));
}

void ScreenManager::ClearTemplates() {
    Templates().Clear();
}

void ScreenManager::Awake() {
    SingletonComponent::Awake();
    backStack.clear();
    for (const auto& [id, page] : Templates()) {
        engine::GameObject& made = page.Instantiate(&gameObject());
        Screen* screen = made.GetComponent<Screen>();
        if (screen == nullptr) {
            Debugger::LogError("[ScreenController] Template " + id + " makes no screen");
            continue;
        }
        // A page that brings its own id keeps it and is found by that id, not by the one its
        // template was registered under.
        if (screen->id.empty()) {
            screen->id = id;
        }
        screens.push_back(screen);
    }
    for (Screen* screen : screens) {
        screen->CG();
        screen->Initialize();
        if (engine::Canvas* canvas = screen->GetCanvas()) {
            canvas->SetEnabled(true);
        }
        // Leaves each page switched off without animation. This also runs OnHiding on pages that
        // have never been shown, so their clean-up has to cope with that.
        screen->Hide(false, true);
    }
}

bool ScreenManager::HandleBackOnHome() {
    if (CurrentScreenId() != ScreenIDs::mainScreenID || GameConstants::isGenericPopupActive) {
        return false;
    }
    PopupManager* popups = PopupManager::Instance();
    if (popups != nullptr && popups->IsAnyPopupActive()) {
        return false;
    }
    if (SaveManager* saves = SaveManager::Instance()) {
        // Saved before the question appears, so progress is stored whatever the player answers.
        saves->Save();
    }
    if (popups != nullptr) {
        popups->Show(PopupIDs::quitPopup);
    }
    return true;
}

void ScreenManager::Show(std::string_view id) {
    Show(id, std::nullopt);
}

void ScreenManager::Show(std::string_view id, UIData data) {
    if (currentScreen != nullptr && currentScreen->id == id) {
        return;
    }
    Debugger::Log("[ScreenManager]:SHOW:::" + std::string(id));
    ShowScreen(id, false, false, data);
}

void ScreenManager::Back() {
    if (backStack.empty()) {
        return;
    }
    // Copied, because pop_back destroys the string and ShowScreen takes only a view.
    const std::string id = backStack.back();
    backStack.pop_back();
    ShowScreen(id, true, false, std::nullopt);
}

void ScreenManager::BackTo(std::string_view id) {
    while (!backStack.empty()) {
        // Drops the pages above the wanted one and lets Back pop that one too. With main, level
        // and chapter stacked, BackTo level leaves just main. An id that is not stacked empties
        // the stack and goes home.
        if (backStack.back() == id) {
            Back();
            return;
        }
        backStack.pop_back();
    }
    Home();
}

void ScreenManager::Home() {
    if (currentScreen != nullptr && currentScreen->id == homeScreenId) {
        return;
    }
    ShowScreen(homeScreenId, true, false, std::nullopt);
    backStack.clear();
}

void ScreenManager::HideScreen(std::string_view id) {
    Debugger::Log("HidingScreen:" + std::string(id));
    Screen* screen = FindScreen(id);
    if (screen == nullptr) {
        return;
    }
    if (engine::Canvas* canvas = screen->GetCanvas()) {
        canvas->SetEnabled(false);
    }
    screen->Hide(false, true);
    if (screen == currentScreen) {
        // With no current page, the next ShowScreen pushes nothing, raises no switch event and
        // leaves lastScreenId empty.
        currentScreen = nullptr;
    }
}

void ScreenManager::SetHud(engine::LifetimeToken owner, std::function<void(bool shown)> showHud) {
    hudCanvas = Hud{std::move(owner), std::move(showHud)};
}

void ScreenManager::HideShowHud(bool show) {
    if (hudCanvas.owner.Alive() && hudCanvas.show) {
        hudCanvas.show(show);
    }
}

const std::string& ScreenManager::CurrentScreenId() const {
    // Static, so the returned reference stays valid when no page is shown.
    static const std::string none;
    return currentScreen != nullptr ? currentScreen->id : none;
}

Screen* ScreenManager::FindScreen(std::string_view id) const {
    for (Screen* screen : screens) {
        if (screen != nullptr && screen->id == id) {
            return screen;
        }
    }
    return nullptr;
}

void ScreenManager::ShowScreen(std::string_view id, bool back, bool immediate, const UIData& data) {
    Debugger::Log("[ScreenController] Showing screen " + std::string(id));
    Screen* screen = FindScreen(id);
    // Checked before anything is hidden, so an unknown id leaves the current page up.
    if (screen == nullptr) {
        Debugger::LogError("[ScreenController] Could not find screen with the given screenId: " + std::string(id));
        return;
    }
    std::string previous;
    if (currentScreen != nullptr) {
        previous = currentScreen->id;
        currentScreen->Hide(back, immediate);
        if (!back) {
            backStack.push_back(previous);
        }
        OnSwitchingScreens.Raise(previous, screen->id);
    }
    lastScreenId = previous;
    screen->Show(back, immediate, data);
    // Set only after Show, so switch listeners and the page's OnShowing still read the old page
    // from CurrentScreenId; OnShowingScreen listeners read the new one.
    currentScreen = screen;
    OnShowingScreen.Raise(screen->id);
}

} // namespace PTQ
