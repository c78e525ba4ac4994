/*
 * Brings the whole game up for a benchmark and plays its way to a level as a user would. The
 * constructor prepares a profile in a temporary store, starts the services, loads the splash scene
 * and runs frames until the main screen or the daily reward is ready to be tapped. It claims the
 * reward if one is open, taps play and waits for a level to show. The static queries serve as
 * conditions for those waits, and taps go in as pointer input.
 */
#include "bench/game_scenes/BenchGame.h"
#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ActiveLevel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/menus/UIMainScreen.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/rewards/UIDailyRewardPopup.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

// prepareProfile runs once the store is current but before the services exist, so its preferences
// are in place when they start; it must be callable. beforeStart may be empty and runs with the
// services made but no scene loaded.
BenchGame::BenchGame(const std::string& name, const RendererMaker& makeRenderer,
                     const std::function<void()>& prepareProfile, const std::function<void(BenchGame&)>& beforeStart)
    : folder(std::filesystem::temp_directory_path() / ("glyphstead-bench-" + name + "-" + std::to_string(::getpid()))),
      fonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts")),
      renderer(makeRenderer(fonts)) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::filesystem::create_directories(folder);
    engine::Device::Reset();
    engine::Device::LoadConfig(DataDir() / "config/app.json");
    store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
    engine::SettingsStore::SetCurrent(store.get());
    // A player who accepted the ad consent before, so the game opens without asking.
    PTQ::Preferences::SetHasAdConsentGiven(true);
    PTQ::Preferences::SetShouldShowPersonalizedAd(true);
    prepareProfile();
    services = std::make_unique<PTQ::GameServices>(app, *renderer, fonts, nullptr,
                                                   PTQ::GameServices::Setup{DataDir(), {}, true, false, false, false, folder});
    if (beforeStart)
        beforeStart(*this);
    PTQ::GameScenes::Register({DataDir(), services->Audio(), PTQ::BackgroundVariantKind::Regular});
    engine::SceneManager::LoadScene(PTQ::GameScenes::splash);
    // Whether the daily reward opens depends on the profile, so either outcome ends the wait.
    // While the popup is in the way, play is not tapped; it is claimed first and the button
    // awaited again.
    app.RunUntil([] { return PlayButtonAtRest() != nullptr || OpenDailyReward() != nullptr; }, 20.0);
    if (OpenDailyReward() != nullptr) {
        ClaimDailyReward();
        app.RunUntil([] { return PlayButtonAtRest() != nullptr; }, 20.0);
    }
    TapPlay();
    app.RunUntil([] { return ShownLevel() >= 0; }, 20.0);
}

// The app shuts down while services, renderer and store are still there. The store goes only after
// the services, and its folder last.
BenchGame::~BenchGame() {
    app.Shutdown();
    services.reset();
    PTQ::GameEvents::Clear();
    engine::SettingsStore::SetCurrent(nullptr);
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The environment variable wins when it is set; otherwise the data folder of the source tree is
// used.
std::filesystem::path BenchGame::DataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

// Returns the button only when a tap would hit it: main screen active, button interactable and at
// full size, and no tween running on the button or the screen. In all other cases it gives null,
// so it can be polled from the first frame on, before any screen manager exists.
engine::GameObject* BenchGame::PlayButtonAtRest() {
    const PTQ::ScreenManager* pages = PTQ::ScreenManager::Instance();
    if (pages == nullptr || !pages->IsScreenActive(PTQ::ScreenIDs::mainScreenID)) {
        return nullptr;
    }
    const auto* main = dynamic_cast<const PTQ::UIMainScreen*>(pages->FindScreen(PTQ::ScreenIDs::mainScreenID));
    if (main == nullptr || main->btnPlay == nullptr || !main->btnPlay->IsInteractable()) {
        return nullptr;
    }
    engine::GameObject& button = main->btnPlay->gameObject();
    const bool grown = button.transform().LocalScale().x >= 1.0f && !engine::Tween::IsTweening(button);
    return grown && !engine::Tween::IsTweening(main->gameObject()) ? &button : nullptr;
}

// Looks the button up again, so a wait that ended without it leads to a log line and not to a tap
// on null.
void BenchGame::TapPlay() {
    engine::GameObject* button = PlayButtonAtRest();
    if (button == nullptr) {
        engine::Log::Error("[BenchGame] the main screen's play button never came to rest");
        return;
    }
    Tap(*button);
}

// Gives null unless the popup is active, is found in the manager's list and has the expected type.
PTQ::UIDailyRewardPopup* BenchGame::OpenDailyReward() {
    const PTQ::PopupManager* popups = PTQ::PopupManager::Instance();
    if (popups == nullptr || !popups->IsPopupActive(PTQ::PopupIDs::dailyReward)) {
        return nullptr;
    }
    for (const PTQ::PopupManager::PopupInfo& info : popups->popupInfos) {
        if (info.popupId == PTQ::PopupIDs::dailyReward) {
            return dynamic_cast<PTQ::UIDailyRewardPopup*>(info.popup);
        }
    }
    return nullptr;
}

// Call it only while OpenDailyReward returns a popup, which is used here unchecked. The steps
// follow the popup's animation: wait for the content to stop moving, tap today's tile, wait for
// the continue button to grow to full size, tap that, then wait for the flag that the reward is
// finished.
void BenchGame::ClaimDailyReward() {
    PTQ::UIDailyRewardPopup* popup = OpenDailyReward();
    const auto today = std::ranges::find_if(popup->Items(), [](const PTQ::UIDailyRewardItem* item) {
        return item->State() == PTQ::DailyRewardClaimState::Active;
    });
    if (today == popup->Items().end()) {
        engine::Log::Error("[BenchGame] the daily reward offers no tile");
        return;
    }
    const auto still = [](const engine::GameObject& object) {
        return object.transform().LocalScale().x >= 1.0f && !engine::Tween::IsTweening(object);
    };
    app.RunUntil([&] { return !engine::Tween::IsTweening(popup->content->gameObject()); }, 5.0);
    Tap((*today)->gameObject());
    const engine::GameObject& next = popup->continueBtnCG->gameObject();
    app.RunUntil([&] { return still(next); }, 10.0);
    Tap(next);
    app.RunUntil([] { return PTQ::GameConstants::isDailyRewardFinished; }, 5.0);
}

// Presses at the centre of the object's rectangle in screen coordinates. A frame runs after the
// press and another after the release, so the two are handled in separate frames.
void BenchGame::Tap(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    const engine::Vec2 at = rect.LocalToScreen(rect.GetRect().Center());
    engine::Input::InjectPointerDown(at);
    app.RunFrames(1);
    engine::Input::InjectPointerUp(at);
    app.RunFrames(1);
}

// The result -1 stands for no level on screen. Level number 0 is a valid answer, which is why the
// constructor waits for a value of at least 0.
int BenchGame::ShownLevel() {
    const PTQ::GameController* controller = PTQ::GameController::Instance();
    const PTQ::ScreenManager* pages = PTQ::ScreenManager::Instance();
    if (controller == nullptr || pages == nullptr || !pages->IsScreenActive(PTQ::ScreenIDs::gameScreenID) ||
        !controller->CurrentActiveLevel() || controller->CurrentActiveLevel()->Level() == nullptr) {
        return -1;
    }
    return controller->CurrentActiveLevel()->Level()->GameLevelNumber();
}
