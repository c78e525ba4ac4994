#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "engine/core/Template.h"
#include "engine/core/OrderedMap.h"
#include "game/core/MulticastEvent.h"
#include "game/core/SingletonComponent.h"
#include "game/ui/UIData.h"

namespace PTQ {

class Screen;

// Shows the pages of the "Game" scene one at a time by id, keeps the back stack of the pages
// left by forward moves ("main" is home, where the stack ends), announces every switch, and
// turns the back key on the home page into the quit question when the scene's back handler
// hands it the press. The pages it makes are children of its object, so that object fills the
// screen. Main thread only.
class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    std::string homeScreenId = "main";
    // Every page of the scene; the registered templates are added when the manager is created.
    std::vector<Screen*> screens;

    // (from id, to id) when a shown page is replaced.
    MulticastEvent<const std::string&, const std::string&> OnSwitchingScreens;
    // (id) after a page is shown.
    MulticastEvent<const std::string&> OnShowingScreen;

    // Page templates by id; every manager made afterwards makes one page of each, in order.
    static void RegisterTemplate(std::string id, engine::Template page);
    static void ClearTemplates();

    void Show(std::string_view id);
    void Show(std::string_view id, UIData data);
    void Back();
    void BackTo(std::string_view id);
    void Home();
    void HideScreen(std::string_view id);
    // The back key on the home page with no popup and no generic dialog open: saves, then asks
    // whether to quit. False, with nothing done, anywhere else.
    bool HandleBackOnHome();

    // The HUD bar shows or hides itself through what it installs here.
    void SetHud(engine::LifetimeToken owner, std::function<void(bool shown)> showHud);
    void HideShowHud(bool show);

    // Empty when no page is shown.
    const std::string& CurrentScreenId() const;
    bool IsScreenActive(std::string_view id) const { return CurrentScreenId() == id; }
    const std::string& HomeScreenId() const { return homeScreenId; }
    // The page shown before the current one, empty when there was none.
    const std::string& LastScreenId() const { return lastScreenId; }
    // Oldest first.
    const std::vector<std::string>& BackStack() const { return backStack; }
    Screen* FindScreen(std::string_view id) const;

private:
    struct Hud {
        engine::LifetimeToken owner;
        std::function<void(bool)> show;
    };

    void Awake() override;
    void ShowScreen(std::string_view id, bool back, bool immediate, const UIData& data);

    std::vector<std::string> backStack;
    Screen* currentScreen = nullptr;
    std::string lastScreenId;
    Hud hudCanvas;

    static engine::OrderedMap<std::string, engine::Template>& Templates();
};

} // namespace PTQ
