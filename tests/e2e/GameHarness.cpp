/*
 * Plays the real game from a test by wiring settings, services and scenes to chosen folders, then
 * injecting pointer events and running frames. The constructor sets static state and the
 * destructor clears part of it, so one harness must end before the next begins. StartGame runs
 * from the splash to the game scene; helpers then wait for a condition, check that the target
 * takes a finger, and tap it. Pages and popups are looked up afresh while waiting, because they
 * come and go. Kill records the files, and the destructor puts them back as a sudden end would
 * leave them.
 */
#include "tests/e2e/GameHarness.h"
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include "engine/anim/Tween.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenSpace.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/CodePoints.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ScratchImage.h"
#include "game/challenge/ChallengeTriggerFTUE.h"
#include "game/challenge/ChallengeTriggerPopup.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/LetterUI.h"
#include "game/gameplay/LetterWheel.h"
#include "game/menus/ButtonWithTag.h"
#include "game/monetization/RewardAdFetchingPopup.h"
#include "game/online/FirebaseUserData.h"
#include "game/rewards/LevelCompleteScreen.h"
#include "game/rewards/RegularPanelUI.h"
#include "game/rewards/ReplayPanelUI.h"
#include "game/rewards/ScratchCardUI.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/rewards/UIDailyRewardPopup.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/DatabaseFile.h"
#include "tests/TestDataDir.h"
#include "tests/game/gameplay/WheelPath.h"

namespace PTQ {

namespace {

// A finger covers this much of the way between two tiles in a frame.
constexpr int glideSteps = 8;

// Shown, no longer moving or growing (nor anything above it), at a size above nothing, and
// usable when it is a button.
bool IsTappable(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    // A tween on a parent carries the child with it, so the walk starts at the object and goes up
    // to the root. A tap aimed during such a move could miss.
    for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (engine::Tween::IsTweening(*at)) {
            return false;
        }
    }
    const engine::Vec2 scale = object.transform().LossyScale();
    const auto* button = object.GetComponent<engine::Button>();
    // The lossy scale includes the parents' scales, so a parent shrunk to zero also rules the
    // object out. An object without a Button, such as an overlay closed by a touch, passes on size
    // alone.
    return scale.x > 0.0f && scale.y > 0.0f && (button == nullptr || button->IsInteractable());
}

// A missing ScreenManager counts as not being on the page, and TapContinue takes that as having
// moved on.
bool OnLevelCompletePage() {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(ScreenIDs::levelCompletedScreenID);
}

// The "later" button of a rate-us or notification prompt that is open, or nullptr.
engine::GameObject* PromptLaterButton() {
    const PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        return nullptr;
    }
    for (const Popup* popup : popups->ActivePopups()) {
        const std::string id = popups->IdOf(*popup);
        if (id == PopupIDs::rateusPopupID || id == PopupIDs::pnsPopup) {
            // The first matching popup decides. If it has no such button the result is nullptr,
            // the same as when no prompt is open.
            return popup->gameObject().FindDescendant("btn_later");
        }
    }
    return nullptr;
}

// A player who lets the challenge offer go; the very first close only shows a hint.
engine::GameObject* ChallengeOfferClose() {
    const PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        return nullptr;
    }
    for (const Popup* popup : popups->ActivePopups()) {
        if (popups->IdOf(*popup) == PopupIDs::challengeTriggerPopup) {
            return popup->gameObject().FindDescendant("Close");
        }
    }
    return nullptr;
}

} // namespace

GameHarness::UserFolder::UserFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-e2e-XXXXXX").string();
    // mkdtemp replaces the six X's in place with a unique ending and creates the folder, so the
    // buffer must be writable and the final name is read back from it.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary user folder");
    }
    path = pattern;
}

// A folder given by the caller stays on disk when this object ends, and so does the server folder
// beside it.
GameHarness::UserFolder::UserFolder(std::filesystem::path kept) : path(std::move(kept)), removeAtEnd(false) {
    std::filesystem::create_directories(path);
}

// Makes a second device: it gets a new user folder of its own but uses the first one's server
// folder. Holding the shared pointer keeps the first device's destructor, which may delete that
// folder, from running too early.
GameHarness::UserFolder::UserFolder(std::shared_ptr<UserFolder> device) : UserFolder() {
    sameServersAs = std::move(device);
}

GameHarness::UserFolder::~UserFolder() {
    if (!removeAtEnd) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    // A device that borrows its servers leaves them to the owner, which may still be using them.
    if (!sameServersAs) {
        std::filesystem::remove_all(ServerPath(), ignored);
    }
}

std::filesystem::path GameHarness::UserFolder::ServerPath() const {
    // The call follows the chain of borrowed devices to the one that owns the servers. A user
    // folder /tmp/a gives /tmp/a-server, a sibling, so clearing the player's folder leaves the
    // servers' data in place.
    return sameServersAs ? sameServersAs->ServerPath() : std::filesystem::path(path.string() + "-server");
}

GameHarness::GameHarness() : GameHarness(std::make_shared<UserFolder>()) {}

GameHarness::GameHarness(std::shared_ptr<UserFolder> folder) : GameHarness(std::move(folder), Options{}) {}

GameHarness::GameHarness(Options options) : GameHarness(std::make_shared<UserFolder>(), std::move(options)) {}

GameHarness::GameHarness(std::shared_ptr<UserFolder> folder, Options options)
    : folder(std::move(folder)), fonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts")) {
    // A non-empty variable turns on software rendering and names the folder for the pictures.
    // Otherwise nothing is drawn, and Screenshot returns at once because screenshotDir stays
    // empty.
    if (const char* dir = std::getenv("GLYPHSTEAD_SCREENSHOTS"); dir != nullptr && *dir != '\0') {
        screenshotDir = dir;
        std::filesystem::create_directories(screenshotDir);
        renderer = std::make_unique<engine::SoftwareRenderer>(fonts);
    } else {
        renderer = std::make_unique<engine::NullRenderer>();
    }
    // In this constructor's body `folder` names the parameter, which has been moved from. Wire
    // sees the member of that name, which holds the real folder.
    Wire(options);
}

// What the binary does before its first frame, in the same order.
void GameHarness::Wire(const Options& options) {
    // These values are static and survive from one harness to the next in the same process, so
    // they are put back before anything reads them.
    GameConstants::Reset();
    FirebaseUserData::Reset();
    engine::Input::Reset();
    engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
    engine::Device::Reset();
    engine::Device::LoadConfig(DataDir() / "config/app.json");
    settings = std::make_unique<engine::SettingsStore>(UserDir() / "settings.db");
    // The store is registered by raw pointer while the harness owns it, so the destructor has to
    // clear the registration before freeing the store.
    engine::SettingsStore::SetCurrent(settings.get());
    if (!options.platform.empty()) {
        // Beside the player's folder, not in it: the file is the world's, not the player's.
        platformFile = UserDir().string() + "-platform.json";
        std::ofstream(platformFile) << options.platform;
    }
    dailyRewardDue = options.dailyRewardDue;
    // A fixed day, so no run crosses a midnight unless a test moves the calendar there.
    SetLocalTime({2026, 6, 15, 12, 0, 0});
    // The services are built on the app, the renderer and the fonts, and take the platform file's
    // path, which stays empty when the options give no platform text. The platform file therefore
    // has to be written before this point.
    services = std::make_unique<GameServices>(
        app, *renderer, fonts, nullptr, GameServices::Setup{DataDir(), platformFile, options.offline, false, false,
                                                           options.adPages, UserDir(), folder->ServerPath(),
                                                           options.gamesAccount, options.packFolder});
    // Registration passes on the services' audio, so it has to follow their creation.
    GameScenes::Register({DataDir(), services->Audio(), BackgroundVariantKind::Regular});
}

GameHarness::~GameHarness() {
    // The app shuts down first, while the services and settings it may use still exist. The
    // services go next, and the current-store pointer is cleared before the store it points to.
    app.Shutdown();
    services.reset();
    engine::SettingsStore::SetCurrent(nullptr);
    settings.reset();
    engine::Input::Reset();
    if (!platformFile.empty()) {
        std::error_code ignored;
        std::filesystem::remove(platformFile, ignored);
    }
    // The files go back only after everything that could write has closed, which undoes saves made
    // between Kill and this point. Both folders are emptied first, so files created after the kill
    // disappear too. The folder member is still held here; if this was its last holder, its own
    // destructor runs afterwards.
    if (killed) {
        std::error_code ignored;
        for (const std::filesystem::path& root : {UserDir(), folder->ServerPath()}) {
            for (const auto& entry : std::filesystem::directory_iterator(root, ignored)) {
                std::filesystem::remove_all(entry.path(), ignored);
            }
        }
        for (const auto& [path, bytes] : filesAtKill) {
            // Emptying the folders removed their subfolders as well, so a file's parent has to be
            // made again before the file is written.
            std::filesystem::create_directories(path.parent_path(), ignored);
            std::ofstream(path, std::ios::binary) << bytes;
        }
    }
}

engine::AudioBackend& GameHarness::Audio() {
    return *services->Audio();
}

void GameHarness::UseLanguage(const std::string& code) {
    engine::Device::SetLanguageOverride(code);
}

// Stores the answer directly in the preferences, the state that AcceptConsent reaches by tapping
// the popup.
void GameHarness::GiveConsent() {
    Preferences::SetHasAdConsentGiven(true);
    Preferences::SetShouldShowPersonalizedAd(true);
}

// The timeout applies to the popup's opening and to its button separately, so the call can take up
// to twice as long. Success is read back from the preferences and not assumed from the tap.
bool GameHarness::AcceptConsent(double timeoutSeconds) {
    const auto consentShown = [] {
        const PopupManager* popups = PopupManager::Instance();
        return popups != nullptr && popups->IsPopupActive(PopupIDs::consentPopup);
    };
    if (!WaitFor(consentShown, timeoutSeconds)) {
        return false;
    }
    const engine::GameObject* accept = nullptr;
    for (const PopupManager::PopupInfo& info : PopupManager::Instance()->popupInfos) {
        // The list can hold entries with no popup object, hence the null check before the button
        // is searched for.
        if (info.popupId == PopupIDs::consentPopup && info.popup != nullptr) {
            accept = info.popup->gameObject().FindDescendant("btn_accept");
        }
    }
    if (accept == nullptr || !WaitUntilTappable(*accept, timeoutSeconds)) {
        return false;
    }
    Tap(*accept);
    return Preferences::HasAdConsentGiven();
}

// A date the clock refuses is a mistake in the test, so it throws here and doesn't let the run go
// on with the wrong day.
void GameHarness::SetLocalTime(const engine::DateTime& local) {
    if (!engine::CalendarClock::SetLocal(local)) {
        throw std::invalid_argument("not a local time");
    }
}

UIDailyRewardPopup* GameHarness::DailyRewardOffer() {
    const PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || !popups->IsPopupActive(PopupIDs::dailyReward)) {
        return nullptr;
    }
    for (const PopupManager::PopupInfo& info : popups->popupInfos) {
        if (info.popupId == PopupIDs::dailyReward) {
            // The cast gives nullptr when the entry is empty or of another type, so callers see
            // that as no offer.
            return dynamic_cast<UIDailyRewardPopup*>(info.popup);
        }
    }
    return nullptr;
}

// Claims the day's reward by finger in two taps, the active item and then the continue button.
// Each of the four waits gets the full timeout.
bool GameHarness::ClaimDailyReward(double timeoutSeconds) {
    UIDailyRewardPopup* offer = nullptr;
    // The assignment inside the condition keeps the pointer found on the very check that ends the
    // wait.
    if (!WaitFor([&offer] { return (offer = DailyRewardOffer()) != nullptr; }, timeoutSeconds)) {
        return false;
    }
    const auto today = std::ranges::find_if(
        offer->Items(), [](const UIDailyRewardItem* item) { return item->State() == DailyRewardClaimState::Active; });
    // The end check comes first because dereferencing `today` is invalid when no item is active.
    if (today == offer->Items().end() || !WaitUntilTappable((*today)->gameObject(), timeoutSeconds)) {
        return false;
    }
    Tap((*today)->gameObject());
    if (!WaitUntilTappable(offer->continueBtnCG->gameObject(), timeoutSeconds)) {
        return false;
    }
    Tap(offer->continueBtnCG->gameObject());
    return WaitFor([] { return GameConstants::isDailyRewardFinished; }, timeoutSeconds);
}

bool GameHarness::StartGame(double timeoutSeconds) {
    // Unless the test asked for a due reward, a player past the tutorial with none recorded gets a
    // count of 1 dated today's midnight, as if today's had been taken. A new player, or one with a
    // count already, is left as they are.
    if (!dailyRewardDue && Preferences::IsTutorialCompleted() && Preferences::LastDailyRewardCount() == 0) {
        Preferences::SetLastDailyRewardCount(1);
        Preferences::SetLastDailyRewardDate(
            engine::DateText::Format(engine::CalendarClock::LocalMidnight(engine::CalendarClock::Now())));
    }
    engine::SceneManager::LoadScene(GameScenes::splash);
    return app.RunUntil([] { return engine::SceneManager::ActiveScene().Name() == GameScenes::game; }, timeoutSeconds);
}

bool GameHarness::WaitFor(const std::function<bool()>& condition, double timeoutSeconds) {
    // The condition is tried before any frame runs, so one that already holds costs no game time.
    // It can run many times, so it should look up objects that may vanish on each call.
    return condition() || app.RunUntil(condition, timeoutSeconds);
}

RewardAdFetchingPopup* GameHarness::RewardedWait() {
    const PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || !popups->IsPopupActive(PopupIDs::rewardAdFetching)) {
        return nullptr;
    }
    const std::vector<Popup*>& open = popups->ActivePopups();
    // The cast looks at the last popup in the list, so a different popup opened after the waiting
    // one gives nullptr.
    return open.empty() ? nullptr : dynamic_cast<RewardAdFetchingPopup*>(open.back());
}

bool GameHarness::SitThroughRewardedAd(const std::function<bool()>& ended, double timeoutSeconds) {
    constexpr double kLook = 0.5;
    // The wait is cut into half-second looks so that a failed fetch can be retried between them: a
    // timeout of 20 gives up to 40 looks. Frames spent on a retry tap are not counted.
    for (double waited = 0.0; waited < timeoutSeconds; waited += kLook) {
        if (WaitFor(ended, kLook)) {
            return true;
        }
        // The failed panel offers "yes" (the second button) beside "no"; the waiting one only "later".
        const RewardAdFetchingPopup* wait = RewardedWait();
        if (wait != nullptr && wait->btnOne->gameObject().ActiveInHierarchy() && IsTappable(wait->btnTwo->gameObject())) {
            Tap(wait->btnTwo->gameObject());
        }
    }
    // The tap in the last round may have brought the end about, so the condition gets one more
    // check.
    return ended();
}

std::vector<std::size_t> GameHarness::TilesFor(const LetterWheel& wheel, std::string_view word) {
    std::vector<std::size_t> path = WheelPath(wheel, word);
    // A path shorter than the word means the wheel lacks a letter, and a partial stroke would
    // spell something else, so it becomes empty. Lengths are compared in code points because a
    // five-letter Cyrillic word is ten bytes in UTF-8 but needs five tiles.
    return path.size() == engine::CodePoints::Length(word) ? path : std::vector<std::size_t>{};
}

bool GameHarness::SpellOnWheel(std::string_view word) {
    auto* wheel = engine::GameObject::FindObjectOfType<LetterWheel>();
    if (wheel == nullptr) {
        engine::Log::Error("[GameHarness] no letter wheel to spell '" + std::string(word) + "' on");
        return false;
    }
    return SpellOnWheel(*wheel, word);
}

// Waits for the wheel to rest, then draws one unbroken stroke through the word's tiles. The result
// true means the stroke was made, not that the game accepted the word; callers check that
// themselves.
bool GameHarness::SpellOnWheel(LetterWheel& wheel, std::string_view word) {
    // Running frames can destroy the wheel, so the token is asked before the reference is used
    // again.
    const engine::LifetimeToken alive = wheel.Token();
    // The tiles grow in after the circle's intro and only take a finger at full size.
    const auto atRest = [&] {
        return wheel.IsIntroFinished() && !wheel.IsAnimatingLetters() &&
               std::ranges::none_of(wheel.LetterUIs(),
                                    [](const LetterUI* tile) { return engine::Tween::IsTweening(tile->gameObject()); });
    };
    // The token is tested first, so a destroyed wheel ends the wait without being touched. The
    // result is ignored: a wheel still moving after five seconds is tried anyway.
    WaitFor([&] { return !alive.Alive() || atRest(); }, 5.0);
    if (!alive.Alive()) {
        return false;
    }
    const std::vector<std::size_t> path = TilesFor(wheel, word);
    // This catches the empty path from TilesFor and also one-letter words, which give no stroke
    // between tiles.
    if (path.size() < 2) {
        engine::Log::Error("[GameHarness] the wheel has no tiles to spell '" + std::string(word) + "'");
        return false;
    }
    std::vector<engine::Vec2> points;
    // All centres are read before the press, so the stroke follows the places the tiles had at
    // rest.
    for (const std::size_t index : path) {
        points.push_back(ScreenCentre(wheel.LetterUIs()[index]->gameObject()));
    }
    engine::Input::InjectPointerDown(points.front());
    app.RunFrames(1);
    // A word of five letters takes one frame to press, four glides of eight frames and one to
    // release, 34 frames in all.
    for (std::size_t i = 1; i < points.size(); ++i) {
        Glide(points[i - 1], points[i]);
    }
    engine::Input::InjectPointerUp(points.back());
    app.RunFrames(1);
    return true;
}

// Rubs the object in horizontal strokes from top to bottom. It returns false if the object was not
// shown at the start, but true if it vanishes part way, since a finished rub may close it.
bool GameHarness::ScratchAcross(const engine::GameObject& object, int rows) {
    const engine::LifetimeToken alive = object.Token();
    const auto shown = [&] { return alive.Alive() && object.ActiveInHierarchy(); };
    if (!shown()) {
        return false;
    }
    for (int row = 0; row < rows && shown(); ++row) {
        const engine::RectTransform& rect = object.transform();
        const engine::Rect area = rect.GetRect();
        // Each stroke runs along the middle of its band. With 5 rows and a height of 100, row 0
        // lies 90 above area.y and row 4 lies 10 above it.
        const float y = area.y + area.height * (1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(rows));
        // Back and forth, as a hand goes.
        const bool rightwards = row % 2 == 0;
        // A little inside the edges, so the press lands on the object for sure.
        const float inset = area.width * 0.02f;
        const engine::Vec2 left = rect.LocalToScreen({area.x + inset, y});
        const engine::Vec2 right = rect.LocalToScreen({area.x + area.width - inset, y});
        const engine::Vec2 from = rightwards ? left : right;
        const engine::Vec2 to = rightwards ? right : left;
        engine::Input::InjectPointerDown(from);
        app.RunFrames(1);
        Glide(from, to);
        engine::Input::InjectPointerUp(to);
        app.RunFrames(1);
    }
    return true;
}

void GameHarness::PullDown(float pixels) {
    const engine::Vec2 from{270.0f, 400.0f};
    engine::Input::InjectPointerDown(from);
    app.RunFrames(1);
    for (int step = 1; step <= 20; ++step) {
        // Each position is worked out from the start, so rounding does not build up. A pull of 300
        // pixels moves 15 per frame and ends exactly at 300.
        engine::Input::InjectPointerMove(from + engine::Vec2{0.0f, pixels * static_cast<float>(step) / 20.0f});
        app.RunFrames(1);
    }
    engine::Input::InjectPointerUp(from + engine::Vec2{0.0f, pixels});
    // Two seconds of game time let whatever the pull set off play out before the caller looks.
    app.Advance(2.0);
}

bool GameHarness::IsOnTop(const engine::GameObject& object) {
    // The ray meets the topmost graphic, which may be a label inside the button, so the walk up
    // the parents accepts a hit on a descendant. Only the centre is tested; a cover over one edge
    // goes unnoticed.
    const engine::Graphic* top = engine::GraphicRaycaster::Raycast(ScreenCentre(object));
    for (const engine::GameObject* at = top != nullptr ? &top->gameObject() : nullptr; at != nullptr;
         at = at->Parent()) {
        if (at == &object) {
            return true;
        }
    }
    return false;
}

void GameHarness::Swipe(engine::Vec2 from, engine::Vec2 to) {
    engine::Input::InjectPointerDown(from);
    app.RunFrames(1);
    Glide(from, to);
    engine::Input::InjectPointerUp(to);
    app.RunFrames(1);
}

// Moves a pointer that the caller has already pressed and will release. Steps start at 1 because
// the press was at `from`, and the last lands on `to`: from x = 0 to 80 the moves are 10, 20 and
// so on up to 80, one per frame.
void GameHarness::Glide(engine::Vec2 from, engine::Vec2 to) {
    for (int step = 1; step <= glideSteps; ++step) {
        engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(step) / glideSteps));
        app.RunFrames(1);
    }
}

engine::Vec2 GameHarness::ScreenCentre(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    return rect.LocalToScreen(rect.GetRect().Center());
}

bool GameHarness::WaitUntilTappable(const engine::GameObject& object, double timeoutSeconds) {
    // The object has to exist when this is called, but may be destroyed while frames run. It then
    // counts as not tappable and the wait runs to its timeout, so use the reference again only
    // after a true result.
    const engine::LifetimeToken alive = object.Token();
    return WaitFor([&] { return alive.Alive() && IsTappable(object); }, timeoutSeconds);
}

engine::GameObject* GameHarness::PlayButton() {
    return PlayButtonOn(ScreenIDs::mainScreenID);
}

// Finds the button even when its page is not the active one, so TapPlayOn checks for the active
// page itself.
engine::GameObject* GameHarness::PlayButtonOn(std::string_view pageId) {
    const ScreenManager* screens = ScreenManager::Instance();
    Screen* page = screens != nullptr ? screens->FindScreen(pageId) : nullptr;
    return page != nullptr ? page->gameObject().FindDescendant("btn_play") : nullptr;
}

bool GameHarness::TapPlay(double timeoutSeconds) {
    return TapPlayOn(ScreenIDs::mainScreenID, timeoutSeconds);
}

bool GameHarness::TapTutorialPlay(double timeoutSeconds) {
    return TapPlayOn(ScreenIDs::tutorialLevelCompleteScreenID, timeoutSeconds);
}

bool GameHarness::TapPlayOn(std::string_view pageId, double timeoutSeconds) {
    const auto onPage = [pageId] {
        const ScreenManager* screens = ScreenManager::Instance();
        return screens != nullptr && screens->IsScreenActive(pageId) && PlayButtonOn(pageId) != nullptr;
    };
    if (!WaitFor(onPage, timeoutSeconds)) {
        engine::Log::Error("[GameHarness] the page \"" + std::string(pageId) + "\" never showed its play button");
        return false;
    }
    const engine::GameObject& play = *PlayButtonOn(pageId);
    // The first wait is about the button itself, the second about anything lying over it, such as
    // a popup. With the wait for the page, the call can take three full timeouts.
    if (!WaitUntilTappable(play, timeoutSeconds) || !WaitFor([&play] { return IsOnTop(play); }, timeoutSeconds)) {
        engine::Log::Error("[GameHarness] the play button of \"" + std::string(pageId) + "\" never became tappable");
        return false;
    }
    Tap(play);
    // True means the finger went down and up on the button. What it opens takes more frames, so
    // the caller waits for that.
    return true;
}

ChallengeTriggerPopup* GameHarness::ChallengeOffer() {
    const PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || !popups->IsPopupActive(PopupIDs::challengeTriggerPopup)) {
        return nullptr;
    }
    for (const PopupManager::PopupInfo& info : popups->popupInfos) {
        if (info.popupId == PopupIDs::challengeTriggerPopup) {
            return dynamic_cast<ChallengeTriggerPopup*>(info.popup);
        }
    }
    return nullptr;
}

bool GameHarness::WaitForChallengeOffer(double timeoutSeconds) {
    const auto offerOrPrompt = [] {
        // A prompt can lie over the offer, so while one is open its button decides whether there
        // is something to tap.
        if (const engine::GameObject* later = PromptLaterButton()) {
            return IsTappable(*later) && IsOnTop(*later);
        }
        const ChallengeTriggerPopup* offer = ChallengeOffer();
        return offer != nullptr && IsTappable(offer->btnPlay->gameObject());
    };
    // Each round that finds a prompt dismisses it and starts a new wait with the full timeout. A
    // round that ends with no prompt open means the offer itself is ready.
    while (WaitFor(offerOrPrompt, timeoutSeconds)) {
        const engine::GameObject* later = PromptLaterButton();
        if (later == nullptr) {
            return true;
        }
        Tap(*later);
        // Without this wait the next round could find the same prompt still closing.
        WaitFor([] { return PromptLaterButton() == nullptr; }, 2.0);
    }
    engine::Log::Error("[GameHarness] the challenge offer never opened");
    return false;
}

// Expects the offer to be open already, so WaitForChallengeOffer comes first. It taps through the
// introduction pages if they are up, then presses play and succeeds once the offer is gone.
bool GameHarness::PlayChallengeOffer(double timeoutSeconds) {
    const ChallengeTriggerPopup* offer = ChallengeOffer();
    if (offer == nullptr) {
        return false;
    }
    const engine::GameObject* pages = offer->ftueHandler->firstFTUEOverlay;
    // A page a tap; the last one points at play and lets it take the finger.
    while (pages != nullptr && pages->ActiveInHierarchy()) {
        // The count before the tap is compared with the count after it. If it is unchanged and the
        // overlay is still up, the call fails, as the loop would otherwise tap forever.
        const int shown = offer->ftueHandler->PagesShown();
        if (!WaitUntilTappable(*pages, timeoutSeconds)) {
            return false;
        }
        Tap(*pages);
        if (offer->ftueHandler->PagesShown() == shown && pages->ActiveInHierarchy()) {
            engine::Log::Error("[GameHarness] a tap turned no page of the challenge offer");
            return false;
        }
    }
    const engine::GameObject& play = offer->btnPlay->gameObject();
    if (!WaitUntilTappable(play, timeoutSeconds) || !WaitFor([&play] { return IsOnTop(play); }, timeoutSeconds)) {
        engine::Log::Error("[GameHarness] the challenge offer's play button never took a finger");
        return false;
    }
    Tap(play);
    return ChallengeOffer() == nullptr || WaitFor([] { return ChallengeOffer() == nullptr; }, timeoutSeconds);
}

engine::GameObject* GameHarness::ContinueButton() {
    const ScreenManager* screens = ScreenManager::Instance();
    const auto* page = screens != nullptr
                           ? dynamic_cast<const LevelCompleteScreen*>(screens->FindScreen(ScreenIDs::levelCompletedScreenID))
                           : nullptr;
    if (page == nullptr || page->regularPanelUI == nullptr || page->replayPanelUI == nullptr) {
        return nullptr;
    }
    const ButtonWithTag* button =
        page->replayPanelUI->gameObject().ActiveSelf() ? page->replayPanelUI->btnNext : page->regularPanelUI->btnContinue;
    return button != nullptr ? &button->gameObject() : nullptr;
}

namespace {

// The scratch card of the level-complete page while it is up, or nullptr.
ScratchCardUI* OpenScratchCard() {
    const ScreenManager* screens = ScreenManager::Instance();
    const auto* page = screens != nullptr
                           ? dynamic_cast<const LevelCompleteScreen*>(screens->FindScreen(ScreenIDs::levelCompletedScreenID))
                           : nullptr;
    ScratchCardUI* card = page != nullptr ? page->scratchCardUI : nullptr;
    // The card object exists while closed too, so its panel taking input is what marks it as open.
    return card != nullptr && card->panelCG != nullptr && card->panelCG->Interactable() ? card : nullptr;
}

} // namespace

// Leaves the level-complete page as a player would, clearing whatever lies in the way first. Each
// round handles one obstacle and then waits again with the full timeout, until the page is gone or
// the continue button is pressed.
bool GameHarness::TapContinue(double timeoutSeconds) {
    if (!WaitFor(OnLevelCompletePage, timeoutSeconds)) {
        engine::Log::Error("[GameHarness] the level-complete page never opened");
        return false;
    }
    // Reports that the frontmost obstacle can be dealt with. It asks in the order prompt,
    // challenge offer, scratch card, continue button, and the loop below has to keep that order,
    // or it would tap something whose readiness was not checked.
    const auto wayOn = [] {
        if (!OnLevelCompletePage()) {
            return true;
        }
        if (const engine::GameObject* later = PromptLaterButton()) {
            return IsTappable(*later) && IsOnTop(*later);
        }
        if (const engine::GameObject* close = ChallengeOfferClose()) {
            return IsTappable(*close) && IsOnTop(*close);
        }
        if (const ScratchCardUI* card = OpenScratchCard()) {
            const engine::GameObject& noThanks = card->btnNoThanks->gameObject();
            // The card has two stages: it is rubbed while its image takes touches at full opacity,
            // and after that its button is awaited.
            const bool rubbable = card->scratchingImage->TakesTouches() && card->panelCG->Alpha() == 1.0f;
            return rubbable || (IsTappable(noThanks) && IsOnTop(noThanks));
        }
        const engine::GameObject* next = ContinueButton();
        return next != nullptr && IsTappable(*next) && IsOnTop(*next);
    };
    while (WaitFor(wayOn, timeoutSeconds)) {
        // The page can go without a tap on continue, for instance after an obstacle was closed,
        // and that counts as success.
        if (!OnLevelCompletePage()) {
            return true;
        }
        if (const engine::GameObject* later = PromptLaterButton()) {
            Tap(*later);
            // The prompt zooms away before the page takes a finger again.
            WaitFor([] { return PromptLaterButton() == nullptr; }, 2.0);
            continue;
        }
        if (const engine::GameObject* close = ChallengeOfferClose()) {
            Tap(*close);
            // The close button's first tap may only bring up a hint. This pause lets the popup
            // react, and if it is still open the next round taps again.
            app.Advance(0.6);
            continue;
        }
        // At a chapter's end: the card is rubbed clean and its reward taken as it is.
        if (ScratchCardUI* card = OpenScratchCard()) {
            if (card->scratchingImage->TakesTouches() && card->panelCG->Alpha() == 1.0f) {
                // If five strokes do not clear the card it keeps taking touches, and the next
                // round rubs it again.
                ScratchAcross(card->scratchingImage->gameObject(), 5);
            } else {
                Tap(card->btnNoThanks->gameObject());
                WaitFor([] { return OpenScratchCard() == nullptr; }, 5.0);
            }
            continue;
        }
        // The button cannot be null here: wayOn has just found it tappable with no obstacle open,
        // and no frame has run since.
        Tap(*ContinueButton());
        return WaitFor([] { return !OnLevelCompletePage(); }, 5.0);
    }
    engine::Log::Error("[GameHarness] the level-complete page never offered its way on");
    return false;
}

void GameHarness::Tap(const engine::GameObject& object) {
    TapAt(ScreenCentre(object));
}

void GameHarness::TapAt(engine::Vec2 screen) {
    // Press and release fall in separate frames, so the game sees the finger down before it sees
    // it lift.
    engine::Input::InjectPointerDown(screen);
    app.RunFrames(1);
    engine::Input::InjectPointerUp(screen);
    app.RunFrames(1);
}

void GameHarness::PauseAndResume() {
    // A frame runs in each state so that the game can react to the pause, such as by saving,
    // before it is resumed.
    app.Pause(true);
    app.RunFrames(1);
    app.Pause(false);
    app.RunFrames(1);
}

// Copies the files of the player and of the servers into memory; the game itself keeps running.
// The copies are written back by the destructor, so this harness has to be destroyed before
// another opens the folder.
void GameHarness::Kill() {
    killed = true;
    KeepAsAtKill(UserDir());
    KeepAsAtKill(folder->ServerPath());
}

void GameHarness::KeepAsAtKill(const std::filesystem::path& root) {
    std::error_code ignored;
    // The journal's index is rebuilt from the journal itself, as after a real crash.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ignored)) {
        // These are SQLite's file names. The -wal file is kept because it can hold committed
        // changes that are not yet in the main database file.
        if (entry.is_regular_file() && !entry.path().string().ends_with("-shm")) {
            std::ifstream file(entry.path(), std::ios::binary);
            filesAtKill.emplace_back(entry.path(), std::string(std::istreambuf_iterator<char>(file), {}));
        }
    }
}

std::vector<platform::AnalyticsRecord> GameHarness::ServerAnalytics() const {
    return platform::AnalyticsRecord::ReadLines(folder->ServerPath() / "analytics.jsonl", "[GameHarness]");
}

std::optional<nlohmann::ordered_json> GameHarness::CloudRecord(const std::string& accountId) const {
    const std::optional<platform::DatabaseTree> tree = platform::DatabaseFile::In(folder->ServerPath()).Peek();
    const nlohmann::ordered_json* record = tree ? tree->Find("au/" + accountId) : nullptr;
    // The record is a pointer into the local tree, so it is copied out before the tree goes. No
    // database and no entry for the account both give an empty result.
    return record == nullptr ? std::nullopt : std::optional<nlohmann::ordered_json>(*record);
}

void GameHarness::Screenshot(const std::string& name) {
    if (screenshotDir.empty()) {
        return;
    }
    const std::filesystem::path file = screenshotDir / (name + ".png");
    // A picture that cannot be written is logged and does not fail the test.
    if (!renderer->SaveScreenshot(file.string())) {
        engine::Log::Error("[GameHarness] could not save " + file.string());
    }
}

} // namespace PTQ
