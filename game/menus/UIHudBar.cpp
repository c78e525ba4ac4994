/*
 * Builds the top bar and runs it from hub events. MakeTemplate creates the parts and stores
 * pointers to them; Awake files their canvas groups in btnsDict under HUD keys, hides them and
 * wires the clicks, and from then on requests by key go through Part. Visibility has two levels:
 * ShowHUD fades the whole bar, while single buttons are scaled and the title is faded. A click
 * that leaves for another page goes either straight to the screen manager or through
 * TransitionFromMainScreen, which lets the main screen finish first.
 */
#include "game/menus/UIHudBar.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/text/CodePoints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/AchievementsHandler.h"
#include "game/core/Debugger.h"
#include "game/core/EventValues.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/menus/LevelNumbers.h"
#include "game/ui/HudKeys.h"
#include "game/ui/LayoutText.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UIHudBar]";
constexpr const char* kHudLayer = "Hud";
constexpr const char* kPopupsLayer = "Popups";

// Material Icons glyphs.
constexpr const char* kSettingsIcon = "\uE8B8";
constexpr const char* kBackIcon = "\uE5C4";
constexpr const char* kChaptersIcon = "\uE8EF";
constexpr const char* kGamesServiceIcon = "\uEA28";
constexpr const char* kTrophyIcon = "\uEA23";
constexpr const char* kCoinIcon = "\uE263";
constexpr const char* kPlusIcon = "\uE145";

// Design units; the game page keeps the same height free at its top.
constexpr float kBarHeight = 170.0f;
constexpr float kButtonSize = 130.0f;
constexpr float kEdgeX = 100.0f;
// Measured from one button to the next: with buttons 130 wide it leaves a gap of 20, and puts the
// row at x = 100, 250 and 400.
constexpr float kButtonSpacing = 150.0f;

// A round button that keeps its size when pressed: the bar's own scale tweens show and hide it.
engine::UIBuilder RoundButton(const engine::UIBuilder& parent, const char* key, engine::Vec2 at) {
    const engine::UIBuilder button = parent.Child(key);
    button.Anchor({0.0f, 1.0f}).At(at).Size({kButtonSize, kButtonSize});
    button.AddCircle(engine::Color::White()).SetGradient(engine::Theme::Active().GradientOf("panel"));
    // Awake looks this group up to register the button. Without it the key would map to nullptr,
    // and show, hide and interaction requests for the button would be skipped.
    button.AddGroup();
    engine::Button& press = button.Object().AddComponent<engine::Button>();
    press.transition = engine::Button::Transition::ColorTint;
    // White leaves the colours untinted, so a button locked during a page change does not look
    // greyed out.
    press.disabledColor = engine::Color::White();
    return button;
}

// Same box, glyph size and colour as the coin icon in the counter, so a flying coin matches the
// icon it lands on. Change them together.
engine::Template FlyingCoin() {
    return engine::Template("FlyingCoin", [](engine::GameObject& root) {
        const engine::UIBuilder coin(root);
        coin.Size({90.0f, 90.0f});
        LayoutText::Icon(coin, kCoinIcon, 84.0f).SetColor(engine::Theme::Active().Palette("coin"));
    });
}

// The listener holds the bar by reference, which is why it is registered under the bar's own
// token. A missing button, or one without a Button component, is left unwired.
void OnClick(engine::RectTransform* button, UIHudBar& bar, void (UIHudBar::*handler)()) {
    if (engine::Button* press = button != nullptr ? button->gameObject().GetComponent<engine::Button>() : nullptr) {
        press->onClick.AddListener(bar.Token(), [&bar, handler] { (bar.*handler)(); });
    }
}

void ShowScreen(const std::string& screenId) {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(screenId);
    }
}

} // namespace

engine::Template UIHudBar::MakeTemplate() {
    return engine::Template("HudBar", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder layer(root);
        layer.Stretch();
        UIHudBar& bar = root.AddComponent<UIHudBar>();
        bar.canvas = &layer.AddCanvas(kHudLayer, 0, true);
        // This group belongs to the whole bar and is separate from the groups of the parts.
        // ShowHUD changes only this one, so each part keeps its own shown or hidden state
        // meanwhile.
        bar.cg = &layer.AddGroup();

        const engine::UIBuilder top = layer.Child("Bar");
        top.Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f});
        top.Object().transform().SetSizeDelta({0.0f, kBarHeight});
        // Half the bar's height below its top edge: -170 / 2 = -85. The buttons are anchored to
        // the top left corner, so the offset is negative.
        const float rowY = -kBarHeight / 2.0f;

        // Settings and back share the corner (a page shows one or the other); chapters and
        // achievements follow along the top, where the home page shows no title.
        const engine::UIBuilder settings = RoundButton(top, HudKeys::kSettings, {kEdgeX, rowY});
        LayoutText::Icon(settings.Child("Icon").Stretch(), kSettingsIcon, 80.0f);
        bar.btnSettings = &settings.Object().transform();

        const engine::UIBuilder back = RoundButton(top, HudKeys::kBack, {kEdgeX, rowY});
        LayoutText::Icon(back.Child("Icon").Stretch(), kBackIcon, 80.0f);
        bar.btnBack = &back.Object().transform();

        const engine::UIBuilder chapters = RoundButton(top, HudKeys::kChapter, {kEdgeX + kButtonSpacing, rowY});
        LayoutText::Icon(chapters.Child("Icon").Stretch(), kChaptersIcon, 76.0f);
        bar.btnChapter = &chapters.Object().transform();

        const engine::UIBuilder achievements =
            RoundButton(top, HudKeys::kAchievements, {kEdgeX + 2.0f * kButtonSpacing, rowY});
        // Both marks are built on top of each other, and SetUpAchievementsIcon picks one by its
        // child name. Renaming "GPGSIcon" here without changing it there would hide both.
        LayoutText::Icon(achievements.Child("GPGSIcon").Stretch(), kGamesServiceIcon, 76.0f);
        LayoutText::Icon(achievements.Child("TrophyIcon").Stretch(), kTrophyIcon, 76.0f);
        bar.btnAchievements = &achievements.Object().transform();

        const engine::UIBuilder title = top.Child(HudKeys::kTitle);
        title.At({0.0f, 0.0f}).Size({440.0f, 120.0f});
        bar.pageTitleCG = &title.AddGroup();
        engine::Text& titleText = title.Child("Text").Stretch().AddLabel("", "title");
        titleText.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        titleText.SetFontSize(kTitleSize);
        const engine::Theme::Shadow shadow = theme.ShadowOf("text");
        titleText.SetShadow(true, shadow.offset, shadow.color);
        bar.txtPageTitle = &titleText;

        const engine::UIBuilder coins = top.Child(HudKeys::kCoins);
        coins.Anchor({1.0f, 0.5f}).At({-170.0f, 0.0f}).Size({280.0f, 110.0f});
        coins.AddPanel("panel", "pill");
        // The coin button is built without RoundButton, so it has to add its own group for Awake
        // to find.
        coins.AddGroup();
        engine::Button& store = coins.Object().AddComponent<engine::Button>();
        store.transition = engine::Button::Transition::ColorTint;
        store.disabledColor = engine::Color::White();
        bar.btnCoinsShop = &coins.Object().transform();
        const engine::UIBuilder coinIcon = coins.Child("CoinIcon");
        coinIcon.Anchor({0.0f, 0.5f}).At({60.0f, 0.0f}).Size({90.0f, 90.0f});
        LayoutText::Icon(coinIcon, kCoinIcon, 84.0f).SetColor(theme.Palette("coin"));
        const engine::UIBuilder count = coins.Child("Count");
        count.Stretch({110.0f, 70.0f, 0.0f, 0.0f});
        engine::Text& counter = count.AddLabel("0", "subtitle");
        counter.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        // The pill has a fixed width while the number can gain digits, so the text may shrink from
        // the style's size down to 30 to stay inside.
        counter.SetBestFit(true, 30.0f, counter.FontSize());
        const engine::UIBuilder plus = coins.Child("CoinPlus");
        plus.Anchor({1.0f, 0.5f}).At({-40.0f, 0.0f}).Size({64.0f, 64.0f});
        // The plus is decoration on top of the store button, so its circle takes no touches
        // itself.
        plus.AddCircle(theme.Palette("success")).SetRaycastTarget(false);
        LayoutText::Icon(plus.Child("Icon").Stretch(), kPlusIcon, 52.0f).SetColor(theme.Palette("textOnPrimary"));
        bar.coinPlusIcon = &plus.Object();

        // Over the bar, so the coins land on top of the counter.
        const engine::UIBuilder flights = layer.Child("FlyingCoins");
        flights.Stretch();
        CoinController& coinController = coins.Object().AddComponent<CoinController>();
        coinController.coinsText = &counter;
        coinController.animateTo = &coinIcon.Object().transform();
        coinController.hudCoinRect = &coinIcon.Object().transform();
        coinController.dummyRect = &layer.Object().transform();
        coinController.animationContainer = &flights.Object();
        coinController.coinPrefab = FlyingCoin();
        bar.coinController = &coinController;
    });
}

// Registration has to come before the hiding loop, which walks btnsDict. Each listener added to
// the hub here has its counterpart in OnDestroy; a new one needs both.
void UIHudBar::Awake() {
    GameEvents::OnDisableHudButtons.Add(this, &UIHudBar::OnDisableHudButtons);
    GameEvents::OnButtonInteractionChanged.Add(this, &UIHudBar::OnButtonInteractionChanged);
    GameEvents::OnPageTitleChanged.Add(this, &UIHudBar::OnPageTitleChanged);
    GameEvents::OnChangeHudSortingOrder.Add(this, &UIHudBar::OnChangeHudSortingOrder);
    GameEvents::OnGameStateChanged.Add(this, &UIHudBar::OnGameStateChanged);
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->OnShowingScreen.Add(this, &UIHudBar::OnShowingScreen);
        // Remembers the life of the manager subscribed to, so OnDestroy can tell whether that one
        // still exists.
        screensLife = screens->Token();
    }

    // A missing button gives nullptr. The key is still registered, and the users of btnsDict test
    // the group before touching it.
    const auto group = [](engine::RectTransform* button) {
        return button != nullptr ? button->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    };
    btnsDict.Set(HudKeys::kCoins, group(btnCoinsShop));
    btnsDict.Set(HudKeys::kBack, group(btnBack));
    btnsDict.Set(HudKeys::kSettings, group(btnSettings));
    btnsDict.Set(HudKeys::kChapter, group(btnChapter));
    btnsDict.Set(HudKeys::kTitle, pageTitleCG);
    btnsDict.Set(HudKeys::kAchievements, group(btnAchievements));
    SetUpAchievementsIcon();

    for (const auto& [key, part] : btnsDict) {
        if (part == nullptr) {
            continue;
        }
        // Each part is hidden by the property that later reveals it: alpha for the title in
        // ShowHideTitle, scale for the buttons in ShowHideButton. Mixing them up would leave a
        // part invisible after its show animation.
        if (part == pageTitleCG) {
            part->SetAlpha(0.0f);
        } else {
            part->gameObject().transform().SetLocalScale({0.0f, 0.0f});
        }
    }
    OnClick(btnSettings, *this, &UIHudBar::OnSettingsClicked);
    OnClick(btnChapter, *this, &UIHudBar::OnChaptersClicked);
    OnClick(btnAchievements, *this, &UIHudBar::OnAchievementsClicked);
    // The back button gets no listener here, unlike the other four.
    OnClick(btnCoinsShop, *this, &UIHudBar::OnStoreClicked);
}

void UIHudBar::OnDestroy() {
    GameEvents::OnDisableHudButtons.Remove(this, &UIHudBar::OnDisableHudButtons);
    GameEvents::OnButtonInteractionChanged.Remove(this, &UIHudBar::OnButtonInteractionChanged);
    GameEvents::OnPageTitleChanged.Remove(this, &UIHudBar::OnPageTitleChanged);
    GameEvents::OnChangeHudSortingOrder.Remove(this, &UIHudBar::OnChangeHudSortingOrder);
    GameEvents::OnGameStateChanged.Remove(this, &UIHudBar::OnGameStateChanged);
    // The screen manager may go before the bar during teardown. Both the instance and the
    // remembered token are tested, so the removal happens only while the manager from Awake is
    // alive.
    if (ScreenManager* screens = ScreenManager::Instance(); screens != nullptr && screensLife.Alive()) {
        screens->OnShowingScreen.Remove(this, &UIHudBar::OnShowingScreen);
    }
}

// The games-service mark is the one this build shows.
void UIHudBar::SetUpAchievementsIcon() {
    if (btnAchievements == nullptr) {
        return;
    }
    for (engine::GameObject* child : btnAchievements->gameObject().Children()) {
        child->SetActive(child->Name() == "GPGSIcon");
    }
}

// The map stores pointers, so Find yields a pointer to a pointer. An unknown key and a known key
// with a missing part both come back as nullptr, which lets callers make a single test.
engine::CanvasGroup* UIHudBar::Part(std::string_view key) const {
    engine::CanvasGroup* const* part = btnsDict.Find(std::string(key));
    return part != nullptr ? *part : nullptr;
}

void UIHudBar::ShowHUD(bool show) {
    if (cg == nullptr) {
        return;
    }
    cg->SetAlpha(show ? 1.0f : 0.0f);
    cg->SetInteractable(show);
}

// A hidden button stays active in the scene and is merely scaled to 0, hence the scale test. A
// button that is still growing or shrinking counts as active as long as its scale is above 0.
bool UIHudBar::IsButtonActive(std::string_view key) const {
    const engine::CanvasGroup* part = Part(key);
    return part != nullptr && part->Interactable() && part->gameObject().ActiveInHierarchy() &&
           part->gameObject().transform().LocalScale().x > 0.0f;
}

// --- The hub's protocol ---

void UIHudBar::OnDisableHudButtons(const std::vector<std::string>& keys, bool status) {
    // Counts registered keys for the log, including those whose group is nullptr. Two known keys
    // and one foreign key are logged as 3:2.
    const auto known = std::count_if(keys.begin(), keys.end(), [this](const std::string& key) {
        return btnsDict.Find(key) != nullptr;
    });
    Debugger::Log(fmt::format("DisablingHUDButtons:{}:{}", keys.size(), known));
    for (const std::string& key : keys) {
        Debugger::Log(key + (status ? " Enabling" : " Disabling"));
        engine::CanvasGroup* part = Part(key);
        if (part == nullptr) {
            continue;
        }
        if (part == pageTitleCG) {
            ShowHideTitle(status);
        } else {
            ShowHideButton(part->gameObject(), status);
        }
    }
}

// The fade starts from the opposite end, so a title caught half-way still fades all the way.
void UIHudBar::ShowHideTitle(bool status) {
    const float target = status ? 1.0f : 0.0f;
    if (pageTitleCG->Alpha() == target) {
        return;
    }
    // Interaction switches at once, before the half-second fade has run, so a title on its way out
    // is already inert.
    pageTitleCG->ChangeInteraction(status);
    engine::Tween::Kill(pageTitleCG->gameObject());
    pageTitleCG->SetAlpha(1.0f - target);
    engine::Tween::Alpha(pageTitleCG->gameObject(), target, kTitleFadeSeconds);
}

void UIHudBar::ShowHideButton(engine::GameObject& button, bool status) {
    // The running tween is stopped before the scale is compared. If a hide arrives before a fresh
    // show has moved the scale off 0, the early return would otherwise leave that show running and
    // the button would grow anyway.
    engine::Tween::Kill(button);
    const float target = status ? 1.0f : 0.0f;
    if (button.transform().LocalScale().x == target) {
        return;
    }
    // Restarts from the opposite end: a button caught at 0.5 and asked to show drops to 0 and
    // grows to 1. OutBack overshoots full size before settling; InBack swells a little before
    // shrinking.
    button.transform().SetLocalScale({1.0f - target, 1.0f - target});
    engine::Tween::Scale(button, target, kButtonSeconds)
        .SetEase(status ? engine::Ease::OutBack : engine::Ease::InBack);
}

// Changes whether parts respond, not whether they are seen: scale and alpha are left to
// OnDisableHudButtons. OnStoreClicked also calls this directly to lock its buttons.
void UIHudBar::OnButtonInteractionChanged(const std::vector<std::string>& keys, bool status) {
    for (const std::string& key : keys) {
        engine::CanvasGroup* part = Part(key);
        if (part == nullptr) {
            continue;
        }
        Debugger::Log(key + (status ? " Interaction ON" : " Interaction OFF"));
        part->ChangeInteraction(status);
    }
}

void UIHudBar::OnPageTitleChanged(const std::string& title) {
    if (txtPageTitle == nullptr) {
        return;
    }
    txtPageTitle->SetText(title);
    // Counts code points rather than bytes, so accented or non-Latin titles are not judged too
    // long. Nine letters still get size 40; ten get 33.
    txtPageTitle->SetFontSize(engine::CodePoints::Length(title) > kShortTitleLetters ? kLongTitleSize : kTitleSize);
}

void UIHudBar::OnChangeHudSortingOrder(bool onTop) {
    if (canvas == nullptr) {
        return;
    }
    // Layer and order change together. Going back restores the "Hud" layer and order 0 that
    // MakeTemplate gave the canvas.
    canvas->SetSortingLayer(onTop ? kPopupsLayer : kHudLayer);
    canvas->SetSortingOrder(onTop ? kOnTopSortingOrder : 0);
}

void UIHudBar::OnGameStateChanged(GameStates state) {
    switch (state) {
    case GameStates::Game:
        ShowHUD(true);
        // Entering the game makes back and coins usable again, which undoes the lock
        // OnStoreClicked puts on them.
        for (const char* key : {HudKeys::kBack, HudKeys::kCoins}) {
            if (engine::CanvasGroup* part = Part(key)) {
                part->SetInteractable(true);
            }
        }
        break;
    case GameStates::Tutorial:
        ShowHUD(false);
        break;
    case GameStates::Consent:
        // During consent the bar is shown only to players who have finished the tutorial; for
        // others it stays as hidden as in the tutorial state.
        ShowHUD(Preferences::IsTutorialCompleted());
        break;
    // These two states leave the bar exactly as the previous state had it.
    case GameStates::DailyReward:
    case GameStates::AppUpdate:
        break;
    }
}

void UIHudBar::OnShowingScreen(const std::string& screenId) {
    if (coinPlusIcon != nullptr) {
        // Restored for each screen first, so leaving the store brings the plus back without a
        // separate event. Only the store page then hides it, as the player is already there.
        coinPlusIcon->SetActive(true);
    }
    if (screenId == ScreenIDs::tutorialLevelCompleteScreenID) {
        // The tutorial state hid the bar; its completion page is where it comes back.
        ShowHUD(true);
    } else if (screenId == ScreenIDs::storeScreenID && coinPlusIcon != nullptr) {
        coinPlusIcon->SetActive(false);
    }
}

// --- Buttons ---

bool UIHudBar::HasScreen(std::string_view screenId, std::string_view button) {
    // No screen manager counts as no page. A true result therefore also guarantees that the
    // manager exists, which OnStoreClicked relies on.
    const ScreenManager* screens = ScreenManager::Instance();
    if (screens != nullptr && screens->FindScreen(screenId) != nullptr) {
        return true;
    }
    Debugger::Log(fmt::format("{} {}: no {} page yet", kTag, button, screenId));
    return false;
}

void UIHudBar::OnSettingsClicked() {
    // Tested before the event is sent, so a tap that opens nothing is not counted as a visit to
    // settings.
    if (!HasScreen(ScreenIDs::settingsScreenID, "settings")) {
        return;
    }
    GameEvents::LogAnalyticsEvent("settings_clicked", {{"level_num", LevelNumbers::Next()},
                                                       {"sign_in_state", std::string(EventValues::GetSignInState())}});
    ShowScreen(std::string(ScreenIDs::settingsScreenID));
}

void UIHudBar::OnChaptersClicked() {
    if (engine::CanvasGroup* back = Part(HudKeys::kBack)) {
        back->SetInteractable(true);
    }
    GameEvents::LogAnalyticsEvent("chapters_btn_clicked");
    const std::string target(ScreenIDs::chapterScreenID);
    // The lambda keeps its own copy of the id, because the main screen may run it after this
    // method has returned.
    TransitionFromMainScreen([target] { ShowScreen(target); }, target);
}

// Runs done itself only when the main screen is not active, including when there is no manager.
// Otherwise done is handed over with the target, and calling it here too would open the page
// twice.
void UIHudBar::TransitionFromMainScreen(const std::function<void()>& done, const std::string& targetScreenId) {
    const ScreenManager* screens = ScreenManager::Instance();
    if (screens != nullptr && screens->IsScreenActive(ScreenIDs::mainScreenID)) {
        GameEvents::MainScreenOutroStart(done, targetScreenId);
        return;
    }
    done();
}

void UIHudBar::OnAchievementsClicked() {
    if (!GameConstants::HasInternet()) {
        return;
    }
    GameEvents::LogAnalyticsEvent("achievements_btn_clicked",
                                  {{"sign_in_state", std::string(EventValues::GetSignInState())},
                                   {"user_type", std::string(EventValues::GetUserType())},
                                   {"level_num", LevelNumbers::Next()}});
    // A signed-in player gets the view immediately. Anyone else goes through sign-in first, with
    // the request remembered in isAchievementsShowPending.
    if (GameConstants::IsSignedIn) {
        if (AchievementsHandler* achievements = AchievementsHandler::Instance()) {
            achievements->ShowAchivementsUI();
        } else {
            Debugger::Log(fmt::format("{} ShowAchivementsUI: no achievements service", kTag));
        }
        return;
    }
    GameEvents::ShowHideLoading(true, GetLocalizedString("msg_signing_in"));
    // Set before sign-in starts, so the flag is in place whenever the answer comes. Success leaves
    // it set for the progress check; failure clears it in OnSignInFinished.
    GameConstants::isAchievementsShowPending = true;
    Debugger::Log("signIn From Achivement:");
    // The answer can arrive after the bar is destroyed, so the token is tested before this is
    // used.
    GameEvents::StartSignIn(StateSignInFrom::Achievements, [this, life = Token()](bool signedIn) {
        if (life.Alive()) {
            OnSignInFinished(signedIn);
        }
    });
}

// The progress check hides the wait and opens the view once the progress is settled.
void UIHudBar::OnSignInFinished(bool signedIn) {
    if (signedIn) {
        GameEvents::StartCheckingProgress();
        return;
    }
    // On failure no progress check follows, so the loading view and the pending request have to be
    // cleared here before the popup appears.
    GameEvents::ShowHideLoading(false, "");
    GameConstants::isAchievementsShowPending = false;
    GameEvents::ShowGenericPopup({"sign_in_failed", GetLocalizedString("title_signin_failed"),
                                  GetLocalizedString("msg_signin_failed"), GetLocalizedString("btn_okay")},
                                 {GameEvents::Callback{}});
}

void UIHudBar::OnStoreClicked() {
    // The store stays shut while a word is being formed or a power-up is in use; the tap is
    // dropped without a log or event.
    if (GameConstants::isWordForming || GameConstants::isPowerupActive) {
        return;
    }
    if (!HasScreen(ScreenIDs::storeScreenID, "store")) {
        return;
    }
    GameEvents::SendAFEvent("coin_shop_pressed");
    // Locks coins and back before the page change begins, so a second tap during the main screen's
    // outro cannot start another one.
    OnButtonInteractionChanged({HudKeys::kCoins, HudKeys::kBack}, false);

    const ScreenManager* screens = ScreenManager::Instance();
    GameEvents::TextParameters parameters;
    parameters.Set("screen_name", screens->CurrentScreenId());
    // In a level, an extra gameplay event carries the level in play and the general event goes
    // without level_num. Elsewhere the general event carries the next level instead.
    if (screens->IsScreenActive(ScreenIDs::gameScreenID)) {
        const platform::AnalyticsParameter level("level_num", LevelNumbers::InPlay());
        GameEvents::LogAnalyticsEvent("coin_shop_pressed_gameplay", &level);
    } else {
        parameters.Set("level_num", LevelNumbers::Next());
    }
    GameEvents::LogAnalyticsEvent("coin_shop_pressed", parameters);

    GameEvents::ShowSocialPromotion(false);
    GameEvents::ShowAppPromotion(false);
    const std::string target(ScreenIDs::storeScreenID);
    TransitionFromMainScreen([target] { ShowScreen(target); }, target);
    // Outside the main screen the store has already been requested by this point; from the main
    // screen it is still waiting for the outro. The challenge timer is paused either way.
    if (GameConstants::isChallengeModeActive) {
        GameEvents::PauseChallengeTimer(true);
        GameEvents::ShowChallengeCoinsUI(false);
    }
}

} // namespace PTQ
