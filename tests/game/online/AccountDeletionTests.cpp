/*
 * Plays an account deletion from the settings screen to its closing popup, against a fake database
 * and a scripted sign-in service. The fixture builds the managers and the handler; Confirm taps
 * through the popup and then runs frames, handing over the scripted answers as they fall due. The
 * database removal goes first, and the sign-in service is asked once that has succeeded. Heard
 * logs loading, popup and sign-out events in a single list, so the tests can check their order as
 * well as their number. Much of the state is static, so the fixture sets it before the popup opens
 * and resets it on the way out.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/SettingsScreenLayout.h"
#include "game/menus/UISettingsScreen.h"
#include "game/online/AccountDeletionHandler.h"
#include "game/online/AccountDeletionPopups.h"
#include "game/online/DeleteAccountPopup.h"
#include "game/online/DeleteAccountSuccessPopup.h"
#include "game/online/FirebaseDBManager.h"
#include "game/online/FirebaseUserData.h"
#include "game/online/UserAccountDeletion.h"
#include "game/ui/BannerService.h"
#include "game/ui/CommonPopups.h"
#include "game/ui/PopupIDs.h"
#include "platform/backend/BackendServices.h"
#include "tests/TestDataDir.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

// The tests also spell this out inside "au/player-7" and "Player ID: player-7", so a new value has
// to be changed there too.
constexpr const char* kPlayer = "player-7";

// Silent leaves the callback uncalled, which leaves the caller's own time limit as the way out.
enum class Removal { Succeeds, Fails, Silent };

// Answers a frame later, as the database does; a silent one never answers. Records every write.
class FakeDatabase : public platform::DatabaseClient {
public:
    // Reads are dropped without an answer, so nothing in these tests may wait for a cloud value.
    void Get(const std::string&, engine::LifetimeToken, std::function<void(const Read&)>) override {}
    void Update(const std::string& path, const std::string&, engine::LifetimeToken,
                std::function<void(const Write&)>) override {
        // The path is enough, since the tests ask whether an upload was attempted; its callback is
        // left uncalled.
        updates.push_back(path);
    }
    void Remove(const std::string& path, engine::LifetimeToken owner, std::function<void(const Write&)> done) override {
        // Recorded before the outcome is chosen, so a removal that fails or stays silent is listed
        // too.
        removals.push_back(path);
        if (removal == Removal::Silent) {
            return;
        }
        Write write;
        write.status = removal == Removal::Succeeds ? Write::Status::Success : Write::Status::Failed;
        // The callback and the result travel inside the closure, because the parameter and the
        // local are both gone by the time it runs.
        engine::MainThread::Post(std::move(owner), [done = std::move(done), write] { done(write); });
    }

    Removal removal = Removal::Succeeds;
    std::vector<std::string> updates;
    std::vector<std::string> removals;
};

// One answer of the sign-in service's account deletion: after this many seconds, deleted or not.
struct Answer {
    // Counted from Heard::started, the moment just before the confirm tap, and not from the moment
    // the service is asked.
    double after;
    bool deleted;
};

// What the rest of the game hears from the deletion, and the sign-in service's part of it.
struct Heard {
    engine::Lifetime life;
    std::vector<std::string> events;
    // Delete copies these at the time of the request, so a test has to fill them in before it
    // confirms.
    std::vector<Answer> answers;
    int accountDeletions = 0;
    int banners = 0;
    engine::LifetimeToken Token() const { return life.Token(); }

    // The listeners hold a plain pointer to this object and are not removed here. The fixture's
    // destructor clears GameEvents in its body, which runs before its member Heard is destroyed.
    Heard() {
        GameEvents::OnShowingHidingLoading.Add(this, &Heard::OnLoading);
        GameEvents::OnSignOutStarted.Add(this, &Heard::OnSignOut);
        GameEvents::OnPopupScreenChanged.Add(this, &Heard::OnPopup);
        // Showings alone are counted; hiding a banner leaves the number as it was.
        BannerService::Install(Token(), {[] { return true; }, [this](bool shown) { banners += shown ? 1 : 0; }});
        UserAccountDeletion::Install(Token(), [this](UserAccountDeletion::Reply reply) { Delete(std::move(reply)); });
    }
    void OnLoading(bool show, const std::string& message) { events.push_back(show ? "loading " + message : "loading off"); }
    void OnPopup(const std::string& id) { events.push_back("popup " + id); }
    // The sign-out writes settings of its own, which the wipe after it must take too.
    void OnSignOut() {
        // The flag is read while the event is being raised, so the log can tell a sign-out inside
        // the deletion from an ordinary one.
        events.push_back(GameConstants::IsAccountDeleting ? "sign_out while deleting" : "sign_out");
        Preferences::SetHasAutoLoginEnabled(false);
    }
    void Delete(UserAccountDeletion::Reply reply) {
        ++accountDeletions;
        // Every scripted answer gets its own copy of the same reply, so two answers call it twice.
        // With no answers the request is counted and stays unanswered.
        for (const Answer& answer : answers) {
            waiting.push_back({answer, reply});
        }
    }
    // Hands over the answers that are due.
    void Tick(double now) {
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (now - started >= it->first.after) {
                // Copied out first, because the erase destroys the element. The erase already
                // yields the next position, so the iterator is advanced by hand only for answers
                // that are not yet due.
                const auto [answer, reply] = *it;
                it = waiting.erase(it);
                reply(answer.deleted);
            } else {
                ++it;
            }
        }
    }
    std::vector<std::pair<Answer, UserAccountDeletion::Reply>> waiting;
    double started = 0.0;
};

// The fakes are members, so they are still alive while the destructor's body shuts the app down.
struct AccountDeletionTest : ManagersFixture {
    FakeDatabase database;
    Heard heard;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    AccountDeletionHandler* deletion = nullptr;

    AccountDeletionTest() {
        // The terms scroll only when their text is measured.
        engine::Text::UseFonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts"));
        engine::SortingLayers::Configure({"Background", "Default", "Screens", "Hud", "Popups", "Overlay"});
        // Measured text, so the terms are as long as a player sees them.
        engine::Text::UseFonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts"));
        if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        // The flags follow the reset, so that it cannot undo them.
        GameConstants::Reset();
        GameConstants::IsInternetConnected = true;
        GameConstants::IsSignedIn = true;
        FirebaseUserData::userID = kPlayer;
        FirebaseUserData::isLoggedIn = true;
        // Everything a cloud upload asks for is in place, so only the deletion holds it back.
        Preferences::SetFirebaseUserID(kPlayer);
        Preferences::SetIsTutorialCompleted(true);
        Preferences::SetHasDataSynced(true);
        Preferences::UnlockAchievment("CgkIq5W7lNMeEAIQCQ");
        Preferences::SetIsSoundOn(false);
        // Saved so that the wipe has something on disk to remove. Otherwise the check after the
        // reopen in the success test could pass without the wipe having reached the file.
        settings.Store().Save();
        // The database alone is replaced here; the account deletion itself is answered through
        // UserAccountDeletion, which Heard has installed.
        platform::BackendServices::UseAccounts(nullptr, &database);
        engine::GameObject::Create("Localization")
            .AddComponent<Tormelin::Localization::LocalizationHandler>(
                Tormelin::Localization::LocalizationCollection::Load(DataDir() / "localization"));
        // The templates are registered before the managers are made and the first screen is shown.
        ScreenManager::RegisterTemplate("settings", SettingsScreenLayout::Page());
        CommonPopups::Register();
        AccountDeletionPopups::Register();
        engine::GameObject::Create("@FirebaseDatabase").AddComponent<FirebaseDBManager>();
        deletion = &engine::GameObject::Create("AccountDeletionHandler").AddComponent<AccountDeletionHandler>();
        screens = &MakeScreenManager();
        popups = &MakePopupManager();
        screens->Show("settings");
        Run(1.0);
    }
    ~AccountDeletionTest() override {
        // The shutdown goes first, while the database pointer and the event lists are still in
        // place for objects that are going away. The pointer is then cleared before the fake it
        // refers to is destroyed with the fixture.
        app.Shutdown();
        platform::BackendServices::UseAccounts(nullptr, nullptr);
        GameEvents::Clear();
        GameConstants::Reset();
        FirebaseUserData::Reset();
        engine::Device::Reset();
        engine::SortingLayers::Configure({"Default"});
        engine::Text::UseFonts(nullptr);
    }

    template <typename Kind>
    Kind& PopupOf(std::string_view id) {
        // Finds closed popups as well as open ones, which lets a test ask a closed one whether it
        // is showing. The cast is unchecked, so Kind must be the type registered under that id; an
        // unknown id throws with its name instead of giving a null.
        for (const PopupManager::PopupInfo& info : popups->popupInfos) {
            if (info.popupId == id) {
                return *static_cast<Kind*>(info.popup);
            }
        }
        throw std::runtime_error("no popup " + std::string(id));
    }
    DeleteAccountPopup& Popup() { return PopupOf<DeleteAccountPopup>(PopupIDs::deleteAccountPopup); }
    UISettingsScreen& Settings() { return *static_cast<UISettingsScreen*>(screens->FindScreen("settings")); }
    // Calls the click handler directly, then gives the popup a second to open.
    void Open() {
        Settings().OnDeleteAccountClicked();
        Run(1.0);
    }
    static void InjectTap(const engine::GameObject& target) {
        const engine::RectTransform& rect = target.transform();
        // The tap is placed at a point on the screen and not handed to the object: the centre goes
        // from local to design to screen coordinates. The target must therefore be laid out and
        // uncovered when this runs.
        const engine::Vec2 centre = rect.LocalToDesign(rect.GetRect().Center());
        engine::Input::InjectTap(ScreenPoint(centre.x, centre.y));
    }
    void Tap(const engine::GameObject& target) {
        InjectTap(target);
        // One frame takes in the tap, and the half second after it lets whatever it started play
        // out.
        app.RunFrames(1);
        Run(0.5);
    }
    void TapNamed(std::string_view name) {
        const engine::GameObject* target = Popup().gameObject().FindDescendant(name);
        // A failed assertion returns from this helper alone; the calling test carries on.
        ASSERT_NE(target, nullptr) << name;
        Tap(*target);
    }
    // Opens the popup, ticks the box and confirms, then plays on for this long.
    void Confirm(double seconds) {
        Open();
        TapNamed("agree_toggle");
        // Cleared after the popup has opened and the box is ticked, so the log and the banner
        // count begin with the confirm tap.
        heard.events.clear();
        heard.banners = 0;
        // Taken before the tap, which itself plays about half a second before the first Tick. An
        // answer due at 0.0 thus arrives with the first frame of the loop, and the whole wait is
        // about half a second longer than the argument.
        heard.started = engine::Time::unscaledTime;
        TapNamed("btn_confirm");
        for (int frame = 0; frame < Frames(seconds); ++frame) {
            app.RunFrames(1);
            heard.Tick(engine::Time::unscaledTime);
        }
    }
    std::vector<std::string> Popups() const {
        std::vector<std::string> shown;
        for (const std::string& event : heard.events) {
            // The prefix is six characters long, so "popup delete_account_failed_popup" gives
            // "delete_account_failed_popup". The order of the log is kept.
            if (event.starts_with("popup ")) {
                shown.push_back(event.substr(6));
            }
        }
        return shown;
    }
    // The face's colour, its gradient, the label's colour and the button's own state have to
    // agree. A mismatch fails the test here but does not stop it, so the result is still returned
    // to the caller.
    bool ConfirmLooksEnabled() {
        const DeleteAccountPopup& popup = Popup();
        const engine::Image& face = *popup.btnConfirm->GetComponent<engine::Image>();
        const bool white = face.GetColor() == engine::Color::White();
        EXPECT_EQ(white, face.GetGradient() == popup.enabledBtnGradient) << "a gradient would hide the tint";
        const bool labelOn = popup.labelAgreeBtn->GetColor() == popup.enabledBtnTxtColor;
        EXPECT_EQ(white, labelOn) << "the face and the label agree";
        EXPECT_EQ(white, popup.btnConfirm->Interactable()) << "the looks say what the button does";
        return white && labelOn;
    }
};

TEST_F(AccountDeletionTest, ConfirmWakesOnlyWhileTheAgreementIsTicked) {
    Open();
    DeleteAccountPopup& popup = Popup();
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_FALSE(ConfirmLooksEnabled());
    // A false result above rules out the enabled look and no more, so the disabled colours are
    // compared exactly.
    EXPECT_EQ(popup.btnConfirm->GetComponent<engine::Image>()->GetColor(), popup.disabledBtnColor);
    EXPECT_EQ(popup.labelAgreeBtn->GetColor(), popup.disabledBtnTxtColor);
    EXPECT_TRUE(popup.agreeToggleOffBG->gameObject().ActiveSelf());
    EXPECT_FALSE(popup.agreeToggleOnBG->gameObject().ActiveSelf());
    EXPECT_EQ(popup.txtUserID->GetText(), "Player ID: player-7");

    TapNamed("btn_confirm");
    EXPECT_TRUE(popup.IsShowing()) << "asleep, confirm does nothing";
    // The popup staying open is not proof enough, as a removal could have begun behind it.
    EXPECT_TRUE(database.removals.empty());

    TapNamed("agree_toggle");
    EXPECT_TRUE(popup.agreeToggle->IsOn());
    EXPECT_TRUE(ConfirmLooksEnabled());
    EXPECT_TRUE(popup.agreeToggleOnBG->gameObject().ActiveSelf());
    EXPECT_FALSE(popup.agreeToggleOffBG->gameObject().ActiveSelf());

    TapNamed("agree_toggle");
    EXPECT_FALSE(ConfirmLooksEnabled()) << "clearing the box puts confirm back to sleep";
    EXPECT_TRUE(popup.agreeToggleOffBG->gameObject().ActiveSelf());
}

TEST_F(AccountDeletionTest, ASecondOpeningStartsAfreshAndClosingGivesTheIdLineBack) {
    engine::GameObject& idLine = Settings().txtID->gameObject();
    Open();
    EXPECT_FALSE(idLine.ActiveSelf()) << "the popup shows the id instead";
    TapNamed("agree_toggle");
    Popup().scrollContentRect->SetAnchoredPosition({0.0f, 420.0f});
    app.RunFrames(1);
    // Asserted because the later check for zero would prove nothing if the content had not stayed
    // scrolled here.
    ASSERT_GT(Popup().scrollContentRect->AnchoredPosition().y, 0.0f) << "the terms are longer than their box";
    TapNamed("txt_user_id");
    EXPECT_EQ(engine::Device::Clipboard(), kPlayer);

    popups->CloseActivePopup(false);
    Run(1.0);
    EXPECT_FALSE(Popup().IsShowing());
    EXPECT_TRUE(idLine.ActiveSelf());

    Open();
    EXPECT_FALSE(Popup().agreeToggle->IsOn());
    EXPECT_FALSE(ConfirmLooksEnabled());
    EXPECT_EQ(Popup().scrollContentRect->AnchoredPosition().y, 0.0f) << "the terms are back at their top";
    TapNamed("agree_toggle");
    EXPECT_TRUE(ConfirmLooksEnabled()) << "the box still answers after the second opening";
}

TEST_F(AccountDeletionTest, OfflineConfirmOpensTheNoInternetPopupAndStartsNothing) {
    Open();
    TapNamed("agree_toggle");
    // The connection goes after the box is ticked, so confirm is enabled and the tap itself has to
    // notice the loss.
    GameConstants::IsInternetConnected = false;
    TapNamed("btn_confirm");
    EXPECT_TRUE(popups->IsPopupActive(PopupIDs::noInternetPopup));
    EXPECT_TRUE(Popup().IsShowing());
    EXPECT_FALSE(deletion->IsDeleting());
    EXPECT_TRUE(database.removals.empty());
}

TEST_F(AccountDeletionTest, AFailedRemovalNeverDeletesTheAccount) {
    database.removal = Removal::Fails;
    Confirm(1.0);
    EXPECT_EQ(database.removals, std::vector<std::string>{"au/player-7"});
    EXPECT_EQ(heard.accountDeletions, 0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"delete_account_failed_popup"});
    EXPECT_EQ(heard.events.front(), "loading Deleting your account...");
    // The failed popup is the last event and this the one before it, so the overlay is gone by the
    // time the popup appears.
    EXPECT_EQ(heard.events[heard.events.size() - 2], "loading off");
    // Confirm sets the count to zero before its tap, so showings from the setup are not among
    // these two.
    EXPECT_EQ(heard.banners, 2);
    EXPECT_FALSE(GameConstants::isAccountDeletionRunning);
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::systemSleep);
    // The stored id survives, because the settings are wiped on success alone.
    EXPECT_EQ(Preferences::FirebaseUserID(), kPlayer);
    EXPECT_EQ(deletion->firebaseProgressDeleteStatus, AccountDeletionHandler::DeleteStatus::Failed);
}

TEST_F(AccountDeletionTest, TheAccountDeletionsOneAnswerDecidesTheEnd) {
    // Cancels, new proofs and retries are not played out; to the handler they look like one late
    // answer. In the last case both answers, at 0.2 and 0.4, are already due at the first Tick and
    // come in listed order, so the false must win and the true that follows must change nothing.
    const struct {
        const char* name;
        std::vector<Answer> answers;
        bool deleted;
    } cases[] = {
        {"deleted at once", {{0.0, true}}, true},
        {"deleted after a cancel, a new proof and a retry", {{3.0, true}}, true},
        {"failed, and proving the player again failed", {{0.5, false}}, false},
        {"a second answer after the first", {{0.2, false}, {0.4, true}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.answers = c.answers;
        heard.accountDeletions = 0;
        // The cases share one fixture and a successful one wipes the id, so it is put back; the
        // emptiness check below would otherwise see the previous case's result.
        Preferences::SetFirebaseUserID(kPlayer);
        // Longer than the latest answer, which is due after 3 seconds.
        Confirm(5.0);
        EXPECT_EQ(heard.accountDeletions, 1);
        EXPECT_EQ(Popups(), std::vector<std::string>{c.deleted ? "delete_account_success_popup"
                                                               : "delete_account_failed_popup"});
        EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "loading off"), 1);
        EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "sign_out while deleting"), c.deleted ? 1 : 0);
        EXPECT_FALSE(GameConstants::isAccountDeletionRunning);
        EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::systemSleep);
        EXPECT_EQ(Preferences::FirebaseUserID().empty(), c.deleted);
        // Cleared away so that the next case opens its popup over the settings again.
        popups->CloseActivePopup(true);
        Run(1.0);
    }
}

TEST_F(AccountDeletionTest, TheOverlayStaysWhileTheAccountDeletionIsAwaited) {
    heard.answers = {{3.0, true}};
    // With the half second of the tap, about 2.5 seconds pass, which is short of the answer due at
    // 3.0.
    Confirm(2.0);
    // Comparing the whole log also rules out an early popup, sign-out or lowered overlay.
    EXPECT_EQ(heard.events, std::vector<std::string>{"loading Deleting your account..."});
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::neverSleep);
    EXPECT_TRUE(GameConstants::isAccountDeletionRunning);
    EXPECT_EQ(deletion->firebaseAuthProfileDeleteStatus, AccountDeletionHandler::DeleteStatus::Waiting);
}

TEST_F(AccountDeletionTest, ASaveMidWayWritesNothingToTheCloud) {
    database.removal = Removal::Silent;
    Confirm(1.0);
    ASSERT_TRUE(GameConstants::isAccountDeletionRunning);
    // The fixture has put everything an upload needs in place, so the running deletion is what has
    // to stop this save.
    GameEvents::SavingData();
    Run(1.0);
    EXPECT_TRUE(database.updates.empty());
    // The limit is in milliseconds. The removal began during Confirm, so waiting a full limit from
    // here is certain to pass it.
    Run(static_cast<double>(GameConstants::firebaseDBTimeout) / 1000.0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"delete_account_failed_popup"}) << "the removal's time limit";
    EXPECT_FALSE(GameConstants::isAccountDeletionRunning) << "the hold ends with the failure";
}

TEST_F(AccountDeletionTest, SuccessLeavesAnEmptyStoreAndTheRestartLoadsTheSplash) {
    int splashes = 0;
    engine::SceneManager::Register("Splash", [&splashes](engine::Scene& scene) {
        ++splashes;
        scene.CreateObject("SplashMarker");
    });
    heard.answers = {{0.0, true}};
    Confirm(1.0);
    ASSERT_EQ(Popups(), std::vector<std::string>{"delete_account_success_popup"});
    EXPECT_TRUE(GameConstants::IsAccountDeleting) << "cleared by the controller's reset, which is not here";
    for (const std::string_view key : {Preferences::GAME_PROGRESS, Preferences::TUTORIAL_FINISHED_KEY,
                                       Preferences::HAS_AUTO_LOGIN_ENABLED, Preferences::FIREBASE_USER_ID}) {
        EXPECT_FALSE(settings.Store().HasKey(key)) << key;
    }
    EXPECT_FALSE(Preferences::IsAchievementUnlocked("CgkIq5W7lNMeEAIQCQ")) << "every achievement can be won again";
    EXPECT_TRUE(Preferences::IsSoundOn()) << "the switches are back at their defaults";
    // The checks above may see no more than memory; reopening reads back what was saved.
    settings.Reopen();
    EXPECT_FALSE(settings.Store().HasKey(Preferences::HAS_DATA_SYNCED)) << "the wipe is on disk";

    DeleteAccountSuccessPopup& success = PopupOf<DeleteAccountSuccessPopup>(PopupIDs::deleteAccountSuccessPopup);
    // Taken before the tap, since the restart may destroy the popup together with its scene and
    // leave the reference dangling.
    const engine::LifetimeToken alive = success.Token();
    const engine::GameObject* restart = success.gameObject().FindDescendant("btn_restart");
    ASSERT_NE(restart, nullptr);
    InjectTap(*restart);
    app.RunFrames(1);
    // If the popup is still there after the tap's frame, the restart is asked for a second time.
    // The count of one below then shows that a double press loads the splash once.
    if (alive.Alive()) {
        success.OnRestartClicked();
    }
    app.RunFrames(10);
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Splash");
    EXPECT_EQ(splashes, 1);
}

} // namespace
} // namespace PTQ
