/*
 * Exercises the page on which the player chooses between this device's progress and the account's
 * cloud record. The game controller, save manager and cloud record manager are the game's own;
 * only the database and the games service are fakes. The two sets differ in coins, level and
 * power-up stocks, so the values left afterwards tell which one won. The page receives both sets
 * as screen data and is driven by injected taps, and the results are read from preferences, game
 * constants, recorded database requests and heard events.
 */
#include "game/online/UIRestoreProgressScreen.h"
#include <any>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Powerups.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/online/FirebaseDBManager.h"
#include "game/online/GPGAchievementsHandler.h"
#include "game/online/FirebaseUserData.h"
#include "game/online/RestoreProgressItem.h"
#include "game/online/RestoreProgressLayout.h"
#include "game/save/SaveManager.h"
#include "game/ui/ScreenIDs.h"
#include "platform/backend/AnalyticsParameter.h"
#include "platform/backend/BackendServices.h"
#include "platform/games/GamesClient.h"
#include "tests/TestDataDir.h"
#include "tests/game/gameplay/CatalogueFolder.h"
#include "tests/game/online/FakeDatabaseClient.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

constexpr const char* kAccount = "acct-7";
// Where the account's record sits in the fake's tree: the account id under "au".
constexpr const char* kPath = "au/acct-7";
constexpr int kLocalCoins = 140;
constexpr int kCloudCoins = 555;

// Counts how often the achievements view is opened; the other calls do nothing and give no answer.
class CountingGamesClient : public platform::GamesClient {
public:
    void Authenticate(engine::LifetimeToken, std::function<void(bool)>) override {}
    void RequestServerSideAccess(bool, engine::LifetimeToken, std::function<void(const std::string&)>) override {}
    void UnlockAchievement(const std::string&, engine::LifetimeToken, std::function<void(bool)>) override {}
    void ShowAchievementsUI() override { ++views; }
    int views = 0;
};

// The analytics events without parameters or with one, as "name" or "name key=value".
struct Heard {
    engine::Lifetime life;
    std::vector<std::string> events;
    int progressFetched = 0;
    engine::LifetimeToken Token() const { return life.Token(); }

    // As a member of the fixture this listens before the fixture's constructor body runs. Events
    // raised during set-up would be recorded too, and the first test's exact comparison relies on
    // there being none.
    Heard() {
        GameEvents::OnLogAnalyticsEvent.Add(this, &Heard::OnOne);
        GameEvents::OnLogAnalyticsEventOnly.Add(this, &Heard::OnName);
        GameEvents::OnProgressFetched.Add(this, &Heard::OnProgressFetched);
    }
    void OnOne(const std::string& name, const platform::AnalyticsParameter* parameter) {
        events.push_back(parameter == nullptr ? name : name + " " + parameter->name + "=" + parameter->ValueText());
    }
    void OnName(const std::string& name) { events.push_back(name); }
    void OnProgressFetched() { ++progressFetched; }
};

// The page as the game builds it, over a gameplay controller holding this device's progress, the
// cloud record manager and a database holding the account's older record, in English.
struct RestoreChoiceTest : ManagersFixture {
    std::shared_ptr<LocalizationCollection> tables = LocalizationCollection::Load(DataDir() / "localization");
    CatalogueFolder folder;
    FakeDatabaseClient database;
    CountingGamesClient games;
    Heard heard;
    GameController* controller = nullptr;
    ScreenManager* screens = nullptr;
    UIRestoreProgressScreen* page = nullptr;
    nlohmann::json cloudSet;

    RestoreChoiceTest() {
        if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        GameConstants::Reset();
        FirebaseUserData::Reset();
        engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables);
        tables->ChangeLanguage(LanguageType::English);
        platform::BackendServices::UseAccounts(nullptr, &database);
        platform::GamesClient::Use(&games);
        // A bare page is enough here, because the tests only ask whether the main screen is
        // active.
        ScreenManager::RegisterTemplate(std::string(ScreenIDs::mainScreenID),
                                        Page(std::string(ScreenIDs::mainScreenID), TransitionInfo{}, TransitionInfo{}));
        // Registered before the screen manager is made, so that the page can be found by its id
        // further down.
        ScreenManager::RegisterTemplate(std::string(ScreenIDs::restoreProgressScreen), RestoreProgressLayout::Page());

        Preferences::SetIsTutorialCompleted(true);
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());
        engine::GameObject::Create("@FirebaseDatabase").AddComponent<FirebaseDBManager>();
        engine::GameObject::Create("@AchievementsHandler").AddComponent<GPGAchievementsHandler>();
        screens = &MakeScreenManager();
        page = static_cast<UIRestoreProgressScreen*>(screens->FindScreen(ScreenIDs::restoreProgressScreen));

        GameConstants::IsInternetConnected = true;
        GameConstants::IsSignedIn = true;
        // The account id and the login flag are in place before the event is raised, so a handler
        // that reads them finds the account.
        FirebaseUserData::userID = kAccount;
        FirebaseUserData::isLoggedIn = true;
        GameEvents::FirebaseLoginSuccessful(true);

        // The device differs from the record below throughout: 140 coins against 555, level 6
        // against 7, 4 hints against 9.
        controller->SetCoins(kLocalCoins);
        controller->SetGamePoints(33);
        controller->SetLastCompletedLevelNumber(6);
        controller->PowerupStocks().SetStocks(4, 2, 1);
        Preferences::SetHasAdsRemoved(true);
        // Any text that is not empty will do: taking the cloud set has to clear the level in
        // progress, and this makes the clearing visible.
        Preferences::SetGameProgress(R"({"save": {}})");
        // The key "old" is one that an upload does not write. It shows whether a record was
        // replaced as a whole or merely written over, and whether taking the cloud set left it
        // alone.
        database.tree[kPath] = {{"c", kCloudCoins}, {"ig", 80}, {"lc", 7}, {"hc", 9}, {"be", 8}, {"fw", 5},
                                {"tc", true},       {"os", 1},  {"old", "from an older version"}};
        // The record uses short keys and the page gets the converted set, in which "c" has become
        // "coins".
        cloudSet = FirebaseDBManager::FromRecord(nlohmann::json(database.tree[kPath]));
    }
    ~RestoreChoiceTest() override {
        // This body runs before the members are destroyed, so both fakes are withdrawn while they
        // still exist.
        platform::BackendServices::UseAccounts(nullptr, nullptr);
        platform::GamesClient::Use(nullptr);
        GameConstants::Reset();
        FirebaseUserData::Reset();
    }

    // Shown as the start-up check shows it, with the entrance played out.
    void Show() {
        const nlohmann::json local(*controller->GetCurrentData(true));
        // The order matters: the first set fills the device's card, the second the cloud's.
        screens->Show(ScreenIDs::restoreProgressScreen, UIData{std::vector<std::any>{local, cloudSet}});
        Run(3.0);
        // Drops what set-up and the entrance sent, so the first request seen later was caused by
        // the choice.
        database.requests.clear();
    }
    // Goes through the input system and not the button's handler, so a locked button really
    // ignores the tap. The half second lets the tap and its animation finish.
    void Tap(const engine::GameObject& object) {
        const engine::RectTransform& rect = object.transform();
        // Taps the middle of the rectangle, converted from the object's own space to design space
        // and then to the screen.
        engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
        Run(0.5);
    }
    void Pick(int item) {
        // Any value other than kLocalItem picks the cloud card.
        Tap((item == UIRestoreProgressScreen::kLocalItem ? page->localProgressItem : page->cloudProgressItem)->gameObject());
    }
    void Continue() { Tap(page->btnContinue->gameObject()); }
    static std::string TextOf(const engine::Text* text) { return std::string(text->GetText()); }
    static float Scale(const engine::Component* part) { return part->transform().LocalScale().x; }
    bool Shown() const { return screens->IsScreenActive(ScreenIDs::restoreProgressScreen); }
};

TEST_F(RestoreChoiceTest, EntersInTurnAndShowsEachSetOnItsCard) {
    // Removed so that the cloud card has to cope with a missing value, which it must show as 0.
    cloudSet.erase("coins");
    const nlohmann::json local(*controller->GetCurrentData(true));
    // Shown directly and not through Show, because the next checks need the page before a single
    // frame has run.
    screens->Show(ScreenIDs::restoreProgressScreen, UIData{std::vector<std::any>{local, cloudSet}});
    EXPECT_TRUE(GameConstants::isRestoreProgressChoicePending);
    EXPECT_EQ(heard.events, std::vector<std::string>{"restore_progress_shown level_num=7"});
    EXPECT_EQ(Scale(page->localProgressItem), 0.0f);
    EXPECT_EQ(page->txtTopCG->Alpha(), 0.0f);

    // A moment inside the staggered entrance, when the cloud card has begun to grow and the
    // device's card has not.
    Run(1.3);
    EXPECT_GT(Scale(page->cloudProgressItem), 0.0f) << "the cloud card comes first";
    EXPECT_EQ(Scale(page->localProgressItem), 0.0f);
    Run(2.0);
    for (const RestoreProgressItem* card : {page->localProgressItem, page->cloudProgressItem}) {
        EXPECT_FLOAT_EQ(Scale(card), 1.0f);
        EXPECT_FLOAT_EQ(Scale(card->btnSelected), 1.0f);
        // Neither card starts out selected, so the player has to make the choice.
        EXPECT_FALSE(card->tick->ActiveSelf());
    }
    EXPECT_FLOAT_EQ(page->txtTopCG->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(page->txtBottomCG->Alpha(), 1.0f);
    EXPECT_EQ(page->bannerTopRect->transform().LocalScale().x, 1.0f);

    const RestoreProgressItem& mine = *page->localProgressItem;
    EXPECT_EQ(TextOf(mine.txtCoins), "140");
    EXPECT_EQ(TextOf(mine.txtIntelligence), "33");
    EXPECT_EQ(TextOf(mine.txtLevel), "Levels completed: 6");
    EXPECT_EQ(TextOf(mine.txtHint), "4");
    EXPECT_EQ(TextOf(mine.txtFireworks), "2");
    EXPECT_EQ(TextOf(mine.txtBullseye), "1");
    EXPECT_TRUE(mine.noAdsItem->ActiveSelf());
    const RestoreProgressItem& cloud = *page->cloudProgressItem;
    EXPECT_EQ(TextOf(cloud.txtCoins), "0") << "a record without coins shows none";
    EXPECT_EQ(TextOf(cloud.txtLevel), "Levels completed: 7");
    EXPECT_EQ(TextOf(cloud.txtHint), "9");
    EXPECT_FALSE(cloud.noAdsItem->ActiveSelf()) << "a record without ad removal shows no mark";
}

TEST_F(RestoreChoiceTest, ContinueStaysLockedUntilACardIsPicked) {
    Show();
    EXPECT_FALSE(page->btnContinue->Interactable());
    // A tap on the locked button must change nothing: the page stays up and the choice stays
    // pending.
    Continue();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(GameConstants::isRestoreProgressChoicePending);

    Pick(UIRestoreProgressScreen::kLocalItem);
    EXPECT_TRUE(page->btnContinue->Interactable());
    EXPECT_FLOAT_EQ(Scale(page->btnContinue), 1.0f);
    EXPECT_TRUE(page->localProgressItem->IsSelected());
    EXPECT_TRUE(page->localProgressItem->tick->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(page->localProgressItem), RestoreProgressItem::kSelectedScale);
    // Picking the other card takes the selection away from the first and returns it to normal
    // size, so one card at most is selected.
    Pick(UIRestoreProgressScreen::kCloudItem);
    EXPECT_FALSE(page->localProgressItem->IsSelected());
    EXPECT_FLOAT_EQ(Scale(page->localProgressItem), 1.0f);
    EXPECT_TRUE(page->cloudProgressItem->IsSelected());
    EXPECT_EQ(page->SelectedItem(), UIRestoreProgressScreen::kCloudItem);

    Continue();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(GameConstants::isRestoreProgressChoicePending);
}

// The defaults describe a choice of the device's progress made online, so each row names only what
// differs from that.
struct ChoiceCase {
    const char* name;
    std::vector<int> picks;
    bool online = true;

    bool cloudApplied = false;
    bool synced = true;
    const char* event = "restore_progress_local_selected";
};

void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

struct RestoreChoiceOutcome : RestoreChoiceTest, ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RestoreChoiceOutcome, KeepsThePickedProgressOnBothSidesAndLinksTheDevice) {
    const ChoiceCase& row = GetParam();
    Show();
    // Changed only after the page is up, as if the connection had been lost while the player was
    // deciding.
    GameConstants::IsInternetConnected = row.online;
    // The picks are made in turn and the last one counts.
    for (const int item : row.picks) {
        Pick(item);
    }
    // Removes the event raised when the page was shown, so only what the choice itself reports is
    // left.
    heard.events.clear();
    Continue();
    Run(0.5);

    EXPECT_FALSE(Shown());
    EXPECT_FALSE(GameConstants::isRestoreProgressChoicePending);
    EXPECT_TRUE(GameConstants::shouldSave);
    EXPECT_EQ(Preferences::FirebaseUserID(), kAccount);
    EXPECT_TRUE(Preferences::HasAutoLoginEnabled());
    EXPECT_EQ(Preferences::HasDataSynced(), row.synced);
    EXPECT_EQ(heard.events, std::vector<std::string>{row.event});
    // At least once, since the number of such events is not what matters here.
    EXPECT_GE(heard.progressFetched, 1);
    EXPECT_EQ(controller->Coins(), row.cloudApplied ? kCloudCoins : kLocalCoins);
    EXPECT_TRUE(Preferences::IsTutorialCompleted());

    const std::vector<FakeDatabaseClient::Request> uploads = database.Requests("update");
    if (row.cloudApplied) {
        EXPECT_TRUE(Preferences::GameProgress().empty());
        EXPECT_TRUE(database.Requests("remove").empty());
        EXPECT_TRUE(database.tree[kPath].contains("old")) << "the cloud record stays as it was";
        // The remaining checks concern replacing the record, which only a choice of the device's
        // progress does.
        return;
    }
    EXPECT_EQ(database.requests.front().kind, "remove") << "the old record goes before the upload";
    // Offline the removal is still asked for, but no upload follows, and the device therefore
    // counts as unsynced.
    ASSERT_EQ(uploads.size(), row.online ? 1u : 0u);
    if (row.online) {
        // Nothing of the old cloud progress is left beside the upload.
        EXPECT_EQ(nlohmann::ordered_json(database.tree[kPath]), nlohmann::ordered_json::parse(uploads[0].json));
        EXPECT_EQ(database.tree[kPath]["c"], kLocalCoins);
    }
}

// LocalThenCloud expects the same outcome as Cloud, so the earlier pick must leave no trace.
INSTANTIATE_TEST_SUITE_P(Rows, RestoreChoiceOutcome, ::testing::Values(
    ChoiceCase{.name = "Local", .picks = {UIRestoreProgressScreen::kLocalItem}},
    ChoiceCase{.name = "LocalOfflineStaysUnsynced", .picks = {UIRestoreProgressScreen::kLocalItem}, .online = false,
               .synced = false},
    ChoiceCase{.name = "Cloud", .picks = {UIRestoreProgressScreen::kCloudItem}, .cloudApplied = true,
               .event = "restore_progress_cloud_selected"},
    ChoiceCase{.name = "LocalThenCloud", .picks = {UIRestoreProgressScreen::kLocalItem, UIRestoreProgressScreen::kCloudItem},
               .cloudApplied = true, .event = "restore_progress_cloud_selected"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The origin and the pending flag are set before the page is shown; the last two fields are what
// should follow the choice.
struct OriginCase {
    const char* name;
    StateSignInFrom from;
    bool achievementsPending;

    bool showsMain;
    int views;
};

void PrintTo(const OriginCase& row, std::ostream* out) { *out << row.name; }

struct RestoreChoiceOrigin : RestoreChoiceTest, ::testing::WithParamInterface<OriginCase> {};

// After the automatic sign-in the waiting start-up enters the game; a sign-in the player asked
// for comes back home, and from the achievements button it opens their view, once.
TEST_P(RestoreChoiceOrigin, LeavesForWhereTheSignInCameFrom) {
    const OriginCase& row = GetParam();
    GameConstants::signingInFrom = row.from;
    GameConstants::isAchievementsShowPending = row.achievementsPending;
    Show();
    Pick(UIRestoreProgressScreen::kCloudItem);
    Continue();
    Run(1.0);

    // After an automatic sign-in the page does not open the main screen, since the start-up that
    // is waiting enters the game itself.
    EXPECT_EQ(screens->IsScreenActive(ScreenIDs::mainScreenID), row.showsMain);
    EXPECT_EQ(games.views, row.views);
    // Cleared in each row, so a later sign-in cannot open the achievements view a second time.
    EXPECT_FALSE(GameConstants::isAchievementsShowPending);
}

// Only the last row has the view pending, and it is also the only one that expects it to open.
INSTANTIATE_TEST_SUITE_P(Rows, RestoreChoiceOrigin, ::testing::Values(
    OriginCase{"Auto", StateSignInFrom::Auto, false, false, 0},
    OriginCase{"Settings", StateSignInFrom::Settings, false, true, 0},
    OriginCase{"Achievements", StateSignInFrom::Achievements, true, true, 1}),
    [](const ::testing::TestParamInfo<OriginCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace PTQ
