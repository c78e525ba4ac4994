#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "app/GameServices.h"
#include "engine/core/DateTime.h"
#include "engine/core/TestApp.h"
#include "engine/core/Vector2.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
class GameObject;
}

namespace PTQ {

class ChallengeTriggerPopup;
class LetterWheel;
class RewardAdFetchingPopup;
class UIDailyRewardPopup;

// The whole game headless, wired as the binary wires it, on a virtual clock and online through
// the local network stand-in, so no test reaches outside the machine. Input is injected through
// engine::Input the way a finger gives it. With GLYPHSTEAD_SCREENSHOTS=DIR set, frames are drawn
// offscreen and Screenshot saves them there.
class GameHarness {
public:
    // A player's data folder, removed when the last harness that used it is gone.
    class UserFolder {
    public:
        UserFolder();
        // A folder of the caller's, created when missing and kept afterwards.
        explicit UserFolder(std::filesystem::path kept);
        // A fresh folder of another device playing against the same servers as `device`.
        explicit UserFolder(std::shared_ptr<UserFolder> device);
        ~UserFolder();
        UserFolder(const UserFolder&) = delete;
        UserFolder& operator=(const UserFolder&) = delete;
        const std::filesystem::path& Path() const { return path; }
        // The services' side of this player's world, beside the folder and not in it: what the
        // stand-ins' servers took outlives the player's data and goes with the folder (with the
        // last folder of the devices that share it).
        std::filesystem::path ServerPath() const;

    private:
        std::filesystem::path path;
        bool removeAtEnd = true;
        std::shared_ptr<UserFolder> sameServersAs;
    };

    // How the outside world behaves for this run.
    struct Options {
        // The platform file's JSON (platform/README.md); empty for healthy, signed-out services.
        std::string platform;
        // The device reports no network, as --offline makes it.
        bool offline = false;
        // Full-screen ads open the window's placeholder page, which the player closes, and
        // purchases the store's sheet, which the player confirms or cancels.
        bool adPages = false;
        // Today's daily reward waits for the player. Otherwise a player past the tutorial who
        // never claimed is taken to have claimed on the calendar's day, so a test of something
        // else meets no daily popup at start-up.
        bool dailyRewardDue = false;
        // The games account signed in on this device ("ana"), over the platform file's; empty
        // for none. Two devices on one server folder (the platform file's "backend.serverFolder")
        // with one account are one player's.
        std::optional<std::string> gamesAccount = std::nullopt;
        // Where the delivery service finds its packs' manifest; the platform file's
        // "assets.folder" goes before it.
        std::filesystem::path packFolder = GameServices::DefaultPackFolder();
    };

    // A new player: a fresh user folder and settings store.
    GameHarness();
    explicit GameHarness(Options options);
    // The same player coming back: the game started anew on an earlier run's folder, with the
    // settings store read again from disk. Only one harness may run at a time.
    explicit GameHarness(std::shared_ptr<UserFolder> folder);
    GameHarness(std::shared_ptr<UserFolder> folder, Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::TestApp& App() { return app; }
    engine::SettingsStore& Settings() { return *settings; }
    const std::filesystem::path& UserDir() const { return folder->Path(); }
    const std::shared_ptr<UserFolder>& Folder() const { return folder; }
    // The ad service stand-in, with the calls the game made of it.
    platform::LocalAdClient& Ads() { return services->Ads(); }
    // The app store stand-in, with the calls the game made of it and the player's receipts.
    platform::LocalStoreClient& Store() { return services->Store(); }
    // The analytics stand-in, with the calls the game made of it and the events it still queues.
    platform::LocalAnalyticsClient& Analytics() { return services->Analytics(); }
    platform::LocalBackendClient& Backend() { return services->Backend(); }
    // The games service and the backend's sign-in, with the calls the game made of them.
    platform::LocalGamesClient& Games() { return services->Games(); }
    platform::LocalAuthClient& Auth() { return services->Auth(); }
    std::filesystem::path ServerDir() const { return folder->ServerPath(); }
    // The events the analytics server took (its analytics.jsonl), in the order it took them.
    std::vector<platform::AnalyticsRecord> ServerAnalytics() const;
    // The cloud database stand-in, with the calls the game made of it.
    platform::LocalDatabaseClient& Database() { return services->Database(); }
    // The account's record in the server's database file as it is now; none when it has none.
    std::optional<nlohmann::ordered_json> CloudRecord(const std::string& accountId) const;
    // The social, attribution and notification stand-ins, with the calls the game made of them.
    platform::LocalSocialClient& Social() { return services->Social(); }
    platform::LocalAttributionClient& Attribution() { return services->Attribution(); }
    platform::LocalNotificationClient& Notifications() { return services->Notifications(); }
    // The art-pack delivery service, with the calls the game made of it and the packs it put in
    // the player's folder.
    platform::LocalAssetPackClient& Assets() { return services->Assets(); }
    // Where the game's sounds and music go.
    engine::AudioBackend& Audio();

    // The language the device reports, as --lang sets it; call before StartGame.
    void UseLanguage(const std::string& code);
    // A player who accepted the ad consent on an earlier run; call before StartGame.
    void GiveConsent();
    // Sets the local date and time of the calendar; every run starts at noon on one fixed day.
    void SetLocalTime(const engine::DateTime& local);
    // The daily-reward popup while it shows, else nullptr.
    static UIDailyRewardPopup* DailyRewardOffer();
    // Waits for the daily-reward popup, claims today's tile as a player does and leaves by
    // continue; false when the popup never comes, offers no tile or never lets the player go.
    bool ClaimDailyReward(double timeoutSeconds = 20.0);
    // Loads "Splash" and runs until "Game" is the active scene; false if it never gets there.
    // The splash shows for a few seconds and may wait on a sign-in and a starting backend.
    bool StartGame(double timeoutSeconds = 20.0);
    // Waits for the consent popup and taps its accept button; false when it never opens.
    bool AcceptConsent(double timeoutSeconds = 5.0);
    // Runs frames until the condition holds; false when the time runs out first.
    bool WaitFor(const std::function<bool()>& condition, double timeoutSeconds);
    // After a tap on a rewarded offer, runs frames until `ended` holds (the reward paid, the offer
    // gone): a wait for an ad that runs out is tried again from its failed panel, as a player
    // does. False when `ended` never holds in the time.
    bool SitThroughRewardedAd(const std::function<bool()>& ended, double timeoutSeconds = 40.0);
    // The rewarded wait's popup while it is open, else nullptr.
    static RewardAdFetchingPopup* RewardedWait();

    // Drags a finger across the wheel's tiles in the word's order, a tile for each letter and
    // no tile twice, in small steps, and lifts it on the last one. Waits for the wheel to be at
    // rest first. False, with nothing touched, when the wheel has no tiles for the word.
    // Without a wheel given, the game's own.
    bool SpellOnWheel(std::string_view word);
    bool SpellOnWheel(LetterWheel& wheel, std::string_view word);
    // Rubs a finger across the object the way a player scratches a card: rows strokes from one
    // side of its rectangle to the other, spread evenly from the top down, each in small steps
    // and lifted at its end; it stops early when the object goes meanwhile. False, with nothing
    // touched, when the object is gone or hidden.
    bool ScratchAcross(const engine::GameObject& object, int rows);
    // A finger pulls a list down from the middle of the window by `pixels`, showing what is
    // above, and the list is left 2 s to settle.
    void PullDown(float pixels);
    // The distinct tiles, by index on the wheel, that spell the word; empty when there are none.
    static std::vector<std::size_t> TilesFor(const LetterWheel& wheel, std::string_view word);
    // Runs frames until the object would take a finger: shown, no longer moving or growing (nor
    // anything above it), at a size above nothing, and usable when it is a button.
    bool WaitUntilTappable(const engine::GameObject& object, double timeoutSeconds);
    // Waits for the main screen and for its play button to take a finger, then taps it; false,
    // with nothing tapped, when the button is not tappable within the time.
    bool TapPlay(double timeoutSeconds = 10.0);
    // The tutorial's end page: waits for it and for its play button to take a finger (the
    // page's sequence has played), then taps it; false, with nothing tapped, when it never does.
    bool TapTutorialPlay(double timeoutSeconds = 20.0);
    // The challenge offer while it is open, else nullptr.
    static ChallengeTriggerPopup* ChallengeOffer();
    // Waits for the challenge offer over the level-complete page, putting off a rate-us or
    // notification prompt before it with "later", until the offer's buttons take a finger;
    // false when it never gets there.
    bool WaitForChallengeOffer(double timeoutSeconds = 30.0);
    // Turns the offer's explanation pages, when it shows them, a tap each, then taps play; false,
    // with the offer still open, when a page or the play button never takes a finger.
    bool PlayChallengeOffer(double timeoutSeconds = 10.0);
    // The main screen's play button, or nullptr when the scene has no main screen.
    static engine::GameObject* PlayButton();
    // Waits for the level-complete page and leaves it as a player does: a rate-us or notification
    // prompt over it is put off with its "later" button, then the continue button (the next
    // button after a replay) is tapped once it takes a finger; at a chapter's end the scratch
    // card is rubbed clean and its reward taken with "no thanks", and the page goes on by
    // itself. False when the page never opens or never offers its way on in the time.
    bool TapContinue(double timeoutSeconds = 30.0);
    // The level-complete page's continue or next button, whichever its panel shows; nullptr
    // when the scene has no such page.
    static engine::GameObject* ContinueButton();
    // The play button ("btn_play") of a page, or nullptr.
    static engine::GameObject* PlayButtonOn(std::string_view pageId);
    // A finger down and up on the middle of the object, then a frame to hear it.
    void Tap(const engine::GameObject& object);
    void TapAt(engine::Vec2 screen);
    // A finger put down, slid across and lifted, as a list is scrolled.
    void Swipe(engine::Vec2 from, engine::Vec2 to);
    // Nothing over the object's middle: an overlay, a popup or a list's edge would take the finger.
    static bool IsOnTop(const engine::GameObject& object);
    // The middle of the object's rectangle on the window.
    static engine::Vec2 ScreenCentre(const engine::GameObject& object);

    // The app sent to the background and brought back, as a phone does when the player
    // switches away: every pause handler, the settings written to disk, then the resume.
    void PauseAndResume();
    // Ends the run the way the system ends a backgrounded app: the user folder (its sub-folders
    // too) and the server folder stay as they are now, whatever the teardown would write. The
    // harness can only be destroyed afterwards.
    void Kill();

    // Saves the last drawn frame as DIR/name.png when screenshots are asked for.
    void Screenshot(const std::string& name);

private:
    void Wire(const Options& options);
    void Glide(engine::Vec2 from, engine::Vec2 to);
    void KeepAsAtKill(const std::filesystem::path& root);
    bool TapPlayOn(std::string_view pageId, double timeoutSeconds);

    std::shared_ptr<UserFolder> folder;
    bool dailyRewardDue = false;
    std::filesystem::path platformFile;
    std::filesystem::path screenshotDir;
    std::shared_ptr<engine::FontLibrary> fonts;
    engine::TestApp app;
    std::unique_ptr<engine::SettingsStore> settings;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<GameServices> services;
    bool killed = false;
    // The user and server folders' files as the system left them when it ended the run.
    std::vector<std::pair<std::filesystem::path, std::string>> filesAtKill;
};

} // namespace PTQ
