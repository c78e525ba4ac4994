/*
 * Builds a small scene around the HUD bar and the back handler, and records what they tell the
 * rest of the game as lines of text. HudHub subscribes to the game's events when constructed and
 * appends to one list, so a test can compare both content and order. The fixture's constructor
 * prepares layers, theme and flags, but the managers, bar and handler stay null until Build runs;
 * the opening, tapping and reading helpers need it first. Those that act on the scene raise an
 * event, inject input or call a manager, then let frames pass so that the result can be read.
 */
#include "tests/game/menus/HudSceneFixture.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/InterstitialData.h"
#include "game/core/Preferences.h"
#include "game/ui/CommonPopups.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupIDs.h"
#include "platform/backend/AnalyticsParameter.h"
#include "tests/TestDataDir.h"

namespace PTQ {

namespace {

// The template's function runs when the popup is made, after this call has returned, so the flag
// is captured by value. The popup starts inactive and skips its hide animation, which spares tests
// the wait when it closes.
engine::Template PlainPopup(std::string id, bool closesOnBack) {
    return engine::Template(id, [closesOnBack](engine::GameObject& root) {
        const engine::UIBuilder layer(root);
        layer.Stretch().AddCanvas("Popups", 0, true);
        // A dimmed screen, so a popup takes the taps meant for what lies under it.
        layer.AddImage(engine::Color{0, 0, 0, 120});
        Popup& popup = root.AddComponent<Popup>();
        popup.canAndroidBackClosePopup = closesOnBack;
        popup.hideAnimation = false;
        root.SetActive(false);
    });
}

const char* const kPages[] = {"main", "chapter", "level", "store", "game", "level_complete",
                              "challenge_level_complete", "restore_progress", "settings",
                              "tutorial_level_complete", "mystery_gift"};

} // namespace

// The handlers are bound to this object's address, so it must stay where it was built; the fixture
// holds it as a member.
HudHub::HudHub() {
    GameEvents::OnLogAnalyticsDictEvent.Add(this, &HudHub::OnDictEvent);
    GameEvents::OnLogAnalyticsEvent.Add(this, &HudHub::OnOneParameter);
    GameEvents::OnLogAnalyticsEventOnly.Add(this, &HudHub::OnNameOnly);
    GameEvents::OnAFEventLoggedNoParams.Add(this, &HudHub::OnAttribution);
    GameEvents::OnShowInterstitial.Add(this, &HudHub::OnInterstitial);
    GameEvents::OnStreakBroken.Add(this, &HudHub::OnStreakBroken);
    GameEvents::OnPauseChallengeTimer.Add(this, &HudHub::OnPauseTimer);
    GameEvents::OnShowChallengeCoinsUI.Add(this, &HudHub::OnChallengeCoins);
    GameEvents::OnShowAppPromotion.Add(this, &HudHub::OnAppPromotion);
    GameEvents::OnShowSocialPromotion.Add(this, &HudHub::OnSocialPromotion);
    GameEvents::OnMainScreenOutroCalled.Add(this, &HudHub::OnOutro);
    GameEvents::OnShowingHidingLoading.Add(this, &HudHub::OnLoading);
    GameEvents::OnGenericPopupShow.Add(this, &HudHub::OnDialog);
    GameEvents::OnSignInStarted.Add(this, &HudHub::OnSignIn);
    GameEvents::OnCheckProgressStarted.Add(this, &HudHub::OnCheckProgress);
}

void HudHub::OnDictEvent(const std::string& name, const GameEvents::TextParameters& parameters) {
    // This event is left out of the record. The match is on the whole name, so
    // "rateus_popup_shown" is still kept.
    if (name == "popup_shown") {
        return;
    }
    std::string line = name;
    // Parameters are written in the container's own order, and expected lines must follow it.
    for (const auto& [key, value] : parameters) {
        line += " " + key + "=" + value;
    }
    events.push_back(line);
}

void HudHub::OnOneParameter(const std::string& name, const platform::AnalyticsParameter* parameter) {
    if (parameter == nullptr) {
        events.push_back(name);
        return;
    }
    // The "#" tells an integer from text with the same digits: a number 5 is written "k=#5", the
    // string "5" is written "k=5".
    const bool number = std::holds_alternative<std::int64_t>(parameter->value);
    events.push_back(name + " " + parameter->name + "=" + (number ? "#" : "") + parameter->ValueText());
}

// The callbacks are ignored, so a recorded dialog shows its texts but none of its buttons can be
// pressed from here.
void HudHub::OnDialog(const std::vector<std::string>& values, const std::vector<GameEvents::Callback>&) {
    std::string line = "dialog";
    for (const std::string& value : values) {
        line += " " + value;
    }
    events.push_back(line);
}

// The callback is kept and not called, so the sign-in stays open until a test calls signInResult
// with the outcome it wants. The number is signingInFrom as it stood when the request came.
void HudHub::OnSignIn(const std::function<void(bool)>& onResult) {
    signInResult = onResult;
    events.push_back("sign_in " + std::to_string(static_cast<int>(GameConstants::signingInFrom)));
}

// Returns copies in the order told, so later events do not change a list already taken. An empty
// prefix matches everything.
std::vector<std::string> HudHub::Starting(std::string_view prefix) const {
    std::vector<std::string> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [prefix](const std::string& event) { return event.starts_with(prefix); });
    return found;
}

HudSceneFixture::HudSceneFixture() {
    // The layers must be configured before anything is built, since the plain popups place their
    // canvas on "Popups" by name.
    engine::SortingLayers::Configure({"Background", "Default", "Screens", "Hud", "Popups", "Overlay"});
    // If no theme can be loaded, the active one stays as it is.
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    Preferences::SetIsTutorialCompleted(true);
    ResetFlags();
}

// The flags and layers are static and would otherwise carry over into the next test in the same
// process.
HudSceneFixture::~HudSceneFixture() {
    ResetFlags();
    engine::SortingLayers::Configure({"Default"});
}

// Runs before and after each test. The connection flag is the one set to true, so tests start
// online; a flag missing from this list has to be put back by the fixture that uses it.
void HudSceneFixture::ResetFlags() {
    GameConstants::isWordForming = false;
    GameConstants::isPowerupActive = false;
    GameConstants::isChallengeModeActive = false;
    GameConstants::isGenericPopupActive = false;
    GameConstants::isReplayingLevel = false;
    GameConstants::isReplayingFromLevelSelect = false;
    GameConstants::IsMidLevelQuit = false;
    GameConstants::IsSignedIn = false;
    GameConstants::IsInternetConnected = true;
    GameConstants::isAchievementsShowPending = false;
    GameConstants::selectedPack.reset();
    GameConstants::interstitialData = InterstitialData{};
}

// The order matters: templates are registered before the managers are made, and the bar exists
// before the screen manager and the back handler are given it. The closing frame lets the new
// objects start. Passing {"store"} leaves ten of the eleven pages, so a test can see what happens
// when a page is absent.
void HudSceneFixture::Build(const std::vector<std::string>& without) {
    for (const char* id : kPages) {
        // `without` holds std::string, so this compares text and not pointers.
        if (std::find(without.begin(), without.end(), id) == without.end()) {
            ScreenManager::RegisterTemplate(id, Page(id, TransitionInfo{}, TransitionInfo{}));
        }
    }
    CommonPopups::Register();
    PopupManager::RegisterTemplate(kClosable, PlainPopup(kClosable, true));
    PopupManager::RegisterTemplate(kSticky, PlainPopup(kSticky, false));
    PopupManager::RegisterTemplate(std::string(PopupIDs::assetProgressPopup),
                                   PlainPopup(std::string(PopupIDs::assetProgressPopup), true));
    PopupManager::RegisterTemplate(std::string(PopupIDs::challengeQuitPopup),
                                   PlainPopup(std::string(PopupIDs::challengeQuitPopup), false));
    screens = &MakeScreenManager();
    popups = &MakePopupManager();
    bar = UIHudBar::MakeTemplate().Instantiate(nullptr).GetComponent<UIHudBar>();
    screens->SetHud(bar->Token(), [this](bool shown) { bar->ShowHUD(shown); });
    backHandler = &engine::GameObject::Create("BackHandler").AddComponent<UIBackButtonHandler>();
    backHandler->hudBar = bar;
    app.RunFrames(1);
}

void HudSceneFixture::Open(std::string_view id) {
    screens->Show(id);
    app.RunFrames(1);
}

void HudSceneFixture::ShowParts(const GameEvents::Keys& keys) {
    // Despite the event's name, true shows the parts. The wait is the bar's own fade time, so
    // sizes are read after the tween has ended.
    GameEvents::DisableHudButtons(keys, true);
    Run(UIHudBar::kTitleFadeSeconds);
}

void HudSceneFixture::PressBackKey() {
    engine::Input::InjectKeyPress(engine::Key::Escape);
    app.RunFrames(1);
}

void HudSceneFixture::TapBackButton() {
    const engine::RectTransform& rect = *bar->btnBack;
    // Taps the point where the button is drawn and does not call its handler, so an open popup's
    // dimmed screen takes the tap instead.
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
    app.RunFrames(1);
}

// Reads the x scale alone. The part is used without a null check, so the key must name one the bar
// has.
float HudSceneFixture::Scale(std::string_view key) const {
    return bar->Part(key)->gameObject().transform().LocalScale().x;
}

float HudSceneFixture::Alpha(std::string_view key) const {
    return bar->Part(key)->Alpha();
}

} // namespace PTQ
