#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "engine/core/OrderedMap.h"
#include "game/core/GameStates.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class Template;
class Text;
}

namespace PTQ {

class CoinController;

// The one top bar of the "Game" scene, on a canvas of its own above the pages: the coin counter
// with its store button, the back, settings, chapters and achievements buttons and the page
// title. Pages, popups and the gameplay drive it through the hub by HUD key (HudKeys); the
// screen manager shows or hides it whole. Every part starts hidden.
class UIHudBar : public UIControlBase {
public:
    static constexpr float kButtonSeconds = 0.35f;
    static constexpr float kTitleFadeSeconds = 0.5f;
    static constexpr float kTitleSize = 40.0f;
    static constexpr float kLongTitleSize = 33.0f;
    // Titles longer than this many letters take the smaller size.
    static constexpr std::size_t kShortTitleLetters = 9;
    // Over popups (the asset download shows only the back button) and under the overlays.
    static constexpr int kOnTopSortingOrder = 2;

    // Authored parts; each button carries a fading group and a Button.
    engine::RectTransform* btnSettings = nullptr;
    engine::RectTransform* btnBack = nullptr;
    engine::RectTransform* btnChapter = nullptr;
    engine::RectTransform* btnCoinsShop = nullptr;
    engine::RectTransform* btnAchievements = nullptr;
    engine::CanvasGroup* pageTitleCG = nullptr;
    engine::Text* txtPageTitle = nullptr;
    engine::GameObject* coinPlusIcon = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* cg = nullptr;
    // The counter in the coin button.
    CoinController* coinController = nullptr;

    // The bar with its parts hidden; make it a child of the scene's root.
    static engine::Template MakeTemplate();

    // The whole bar seen and usable, or neither; touch blocking stays as it is.
    void ShowHUD(bool show);
    // Usable, active in the scene and grown (the back routing asks before it acts).
    bool IsButtonActive(std::string_view key) const;

    void OnSettingsClicked();
    void OnChaptersClicked();
    void OnAchievementsClicked();
    void OnStoreClicked();

    // On "main" the main screen plays its outro first and then runs done; elsewhere done runs at once.
    static void TransitionFromMainScreen(const std::function<void()>& done, const std::string& targetScreenId);

    // The part of a key, nullptr for a key that is not the bar's.
    engine::CanvasGroup* Part(std::string_view key) const;

private:
    void Awake() override;
    void OnDestroy() override;

    void OnDisableHudButtons(const std::vector<std::string>& keys, bool status);
    void OnButtonInteractionChanged(const std::vector<std::string>& keys, bool status);
    void OnPageTitleChanged(const std::string& title);
    void OnChangeHudSortingOrder(bool onTop);
    void OnGameStateChanged(GameStates state);
    void OnShowingScreen(const std::string& screenId);

    void ShowHideTitle(bool status);
    void ShowHideButton(engine::GameObject& button, bool status);
    void SetUpAchievementsIcon();
    void OnSignInFinished(bool signedIn);
    // The page exists; otherwise the button says so and does nothing.
    static bool HasScreen(std::string_view screenId, std::string_view button);

    engine::OrderedMap<std::string, engine::CanvasGroup*> btnsDict;
    engine::LifetimeToken screensLife;
};

} // namespace PTQ
