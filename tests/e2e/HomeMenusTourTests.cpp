/*
 * Plays one long visit to the home page's menus, then restarts on the same user folder to see
 * which choices were kept. The test runs once for each Tour, which sets the device's language and
 * the one to switch to. The helpers find objects by name or type and throw when there is none, and
 * TapWhenReady paces the steps by waiting until a target takes a finger and then letting a second
 * pass. The steps depend on their order: each starts from the page the one before it left open.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/LanguageButtonUI.h"
#include "game/menus/LanguageSelectPopup.h"
#include "game/menus/PackItemUI.h"
#include "game/menus/PromotionItem.h"
#include "game/menus/UIAppPromotion.h"
#include "game/menus/UILanguageLoadingPopup.h"
#include "game/menus/UISettingsScreen.h"
#include "game/menus/UISocialMedia.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/ToggleSlider.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::HudPart;
using ShippedGame::PopupObject;

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;

// Progress up to 17 puts the player on level 18, the level_num expected in the switches' events.
// It is also above the levelNumber values 5 and 3 in the promotions' settings, and both promotions
// have to show.
constexpr int kLastCompleted = 17;
// Used both in the promotion's settings and in the check of the opened link, so the two cannot
// drift apart.
constexpr const char* kAppLink = "market://details?id=glyphstead.anagrams";

// The values of one run. The first and chosen languages must differ, or the switch would prove
// nothing. The device code also ends up in the test's name, so it may hold only letters, digits
// and underscores.
struct Tour {
    const char* device;
    LanguageType first;
    LanguageType chosen;
    // The active chapter's name in the chosen language.
    const char* chapterName;
};

// Online, with one app and one social network promoted, and a games service that refuses sign-in.
std::string Platform() {
    // In a format string a doubled brace stands for a single one in the JSON, and the lone {}
    // takes kAppLink. Braces added to this text have to be doubled as well.
    return fmt::format(R"({{"backend": {{"latencySeconds": 0, "remoteConfig": {{"values": {{
        "cross_promo_data": {{"levelNumber": 5, "timeInterval": 3,
            "data": [{{"appName": "Glyphstead Anagrams", "imgURL": "https://cdn.invalid/promo/built-in.png",
                       "androidURL": "{}"}}]}},
        "social_promo_data": {{"levelNumber": 3,
            "data": [{{"socialMediaName": "discord", "url": "https://discord.invalid/glyphstead"}}]}}}}}}}},
        "games": {{"authenticate": "failure", "latencySeconds": 0.3}}, "auth": {{"latencySeconds": 0.3}}}})",
                       kAppLink);
}

bool On(const char* page) {
    const ScreenManager* screens = ScreenManager::Instance();
    return screens != nullptr && screens->IsScreenActive(page);
}

// Throws instead of returning null, so callers can use the result at once; an exception that
// leaves the test body makes GoogleTest fail the test.
engine::GameObject& Under(engine::GameObject& root, const std::string& name) {
    engine::GameObject* found = root.FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name + " under " + root.Name());
    }
    return *found;
}

// Returns what FindObjectOfType finds, without checking that it is the sole object of its type. As
// it throws when there is none, a condition given to WaitFor may use it just for objects that are
// already in the scene.
template <typename T>
T& Only() {
    auto* found = engine::GameObject::FindObjectOfType<T>();
    if (found == nullptr) {
        throw std::runtime_error("nothing of the kind in the scene");
    }
    return *found;
}

// Call this once the game is running and its settings page exists. The page is looked up again on
// each call, so no reference to it is carried over the restart.
UISettingsScreen& Settings() { return *dynamic_cast<UISettingsScreen*>(ScreenManager::Instance()->FindScreen("settings")); }

// A finger on the object as soon as it takes one, then a second for what it opens.
void TapWhenReady(GameHarness& game, engine::GameObject& target) {
    ASSERT_TRUE(game.WaitUntilTappable(target, 5.0)) << target.Name();
    game.Tap(target);
    game.App().Advance(1.0);
}

// Starts from the home page and gives false when one of its waits runs out. It waits for the
// sign-in button as well as the page, so that callers can go on to tap the page's entries.
bool OpenSettings(GameHarness& game) {
    if (!game.WaitFor([] { return On("main"); }, 20.0)) {
        return false;
    }
    TapWhenReady(game, HudPart(HudKeys::kSettings));
    return game.WaitFor([] { return On("settings"); }, 5.0) &&
           game.WaitUntilTappable(Under(Settings().gameObject(), "btn_signin"), 5.0);
}

// The key is injected first and handled in the frames that follow, so the second of running is
// part of the press.
void PressBack(GameHarness& game) {
    engine::Input::InjectKeyPress(engine::Key::Escape);
    game.App().Advance(1.0);
}

class HomeMenusTour : public ::testing::TestWithParam<Tour> {};

// A player past the tutorial goes round the home page's menus in one run: a promotion, both
// switches, how to play page by page, support's mail, a new language seen in the chapter list, a
// refused sign-in; the next run on the same folder keeps the switches and the language.
TEST_P(HomeMenusTour, EveryEntryWorksAndTheChoicesOutliveARestart) {
    const Tour& tour = GetParam();
    const std::string shot = std::string("tour_") + tour.device + "_";
    // Declared outside the block so that the folder the first harness creates outlives it and can
    // be handed to the second.
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness game(GameHarness::Options{Platform(), false});
        folder = game.Folder();
        // Must come before StartGame: with no stored choice yet, the game takes its language from
        // the device, which the check of tour.first relies on.
        game.UseLanguage(tour.device);
        game.GiveConsent();
        ShippedGame::StoreProgressUpTo(kLastCompleted);
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 20.0));
        EXPECT_EQ(LocalizationHandler::GetLanguageType(), tour.first);

        ASSERT_TRUE(game.WaitFor([] { return Only<UIAppPromotion>().IsShown() && Only<UISocialMedia>().IsShown(); }, 5.0));
        game.App().Advance(1.0);
        game.Screenshot(shot + "01_home_promotions");
        // One app is promoted, so it is item 0; with an empty list at() throws and the test fails
        // here.
        TapWhenReady(game, Only<UIAppPromotion>().Items().at(0)->gameObject());
        ASSERT_FALSE(engine::Device::OpenedUrls().empty());
        EXPECT_EQ(engine::Device::OpenedUrls().back(), kAppLink);

        AnalyticsRecorder analytics;
        ASSERT_TRUE(OpenSettings(game));
        game.Screenshot(shot + "02_settings");
        // A new folder holds no stored choice and both switches start on, so one tap turns each of
        // them off.
        for (ToggleSlider* toggle : {Settings().musicToggle, Settings().soundToggle}) {
            // The knob sits on the "Off" label's side when the switch is on.
            TapWhenReady(game, Under(toggle->gameObject(), "On"));
            EXPECT_FALSE(toggle->IsOn());
        }
        // The events must come in the order of the taps, music first, with level_num at 17 + 1 =
        // 18.
        EXPECT_EQ(analytics.Only({"music_turned_off", "sfx_turned_off"}),
                  (std::vector<std::string>{"music_turned_off{level_num=18}", "sfx_turned_off{level_num=18}"}));
        game.Screenshot(shot + "03_settings_switched_off");

        TapWhenReady(game, Under(Settings().gameObject(), "btn_howtoplay"));
        ASSERT_TRUE(PopupManager::Instance()->IsPopupActive(PopupIDs::howtoplayPopupID));
        auto& pager = *PopupObject(PopupIDs::howtoplayPopupID).GetComponentInChildren<engine::ScrollRect>();
        // Page 0 must be showing when the popup opens, so it is checked without a move. Later
        // pages get a second to finish scrolling before CurrentPage is read. The shots are
        // numbered from 1.
        for (int page = 0; page < pager.PageCount(); ++page) {
            if (page > 0) {
                pager.GoToPage(page, true);
                game.App().Advance(1.0);
            }
            EXPECT_EQ(pager.CurrentPage(), page);
            game.Screenshot(shot + fmt::format("04_how_to_play_{}", page + 1));
        }
        TapWhenReady(game, Under(PopupObject(PopupIDs::howtoplayPopupID), "Close"));
        EXPECT_FALSE(PopupManager::Instance()->IsAnyPopupActive());

        TapWhenReady(game, Under(Settings().gameObject(), "btn_support"));
        ASSERT_TRUE(PopupManager::Instance()->IsPopupActive(PopupIDs::supportPopup));
        game.Screenshot(shot + "05_support");
        TapWhenReady(game, Under(PopupObject(PopupIDs::supportPopup), "btn_email"));
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the link begins with this text.
        EXPECT_EQ(engine::Device::OpenedUrls().back().rfind("mailto:" + GameConstants::supportEmail() + "?subject=", 0), 0u)
            << engine::Device::OpenedUrls().back();
        TapWhenReady(game, Under(PopupObject(PopupIDs::supportPopup), "Close"));

        TapWhenReady(game, Under(Settings().gameObject(), "btn_language"));
        ASSERT_TRUE(PopupManager::Instance()->IsPopupActive(PopupIDs::languageSelectPopup));
        auto& picker = *PopupObject(PopupIDs::languageSelectPopup).GetComponent<LanguageSelectPopup>();
        // Rows are matched by language type, not by place or label. If no row matched, nothing
        // would be tapped and the language check further down would fail.
        for (LanguageButtonUI* row : picker.languageButtons) {
            if (row->languageData.languageType == tour.chosen) {
                TapWhenReady(game, row->gameObject());
            }
        }
        game.Screenshot(shot + "06_language_picker");
        engine::GameObject& confirm = Under(picker.gameObject(), "btn_confirm");
        ASSERT_TRUE(game.WaitUntilTappable(confirm, 5.0));
        // TapWhenReady is not used here because it runs a full second after the tap, which could
        // carry the loading bar past the half-filled state checked next.
        game.Tap(confirm);
        const engine::Image& bar = *Only<UILanguageLoadingPopup>().loadingSlider;
        game.App().Advance(0.4);
        // The wide range shows that the bar is on its way after 0.4 seconds, without tying the
        // test to an exact speed.
        EXPECT_GT(bar.FillAmount(), 0.1f);
        EXPECT_LT(bar.FillAmount(), 0.9f);
        game.Screenshot(shot + "07_language_loading");
        // Waiting until no popup is active covers the picker as well as the loading popup.
        ASSERT_TRUE(game.WaitFor([] { return !PopupManager::Instance()->IsAnyPopupActive(); }, 3.0));
        EXPECT_EQ(LocalizationHandler::GetLanguageType(), tour.chosen);
        game.App().Advance(1.0);
        game.Screenshot(shot + "08_settings_new_language");

        PressBack(game);
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 5.0));
        TapWhenReady(game, HudPart(HudKeys::kChapter));
        ASSERT_TRUE(game.WaitFor([] { return On("chapter"); }, 5.0));
        game.App().Advance(2.0);
        game.Screenshot(shot + "09_chapters_new_language");
        // The object's name keeps the English chapter name in both tours, so it serves for finding
        // the item, while the label must be in the chosen language, for example "Тихий ручей"
        // after a switch to Russian.
        EXPECT_EQ(Under(ScreenManager::Instance()->gameObject(), "PackItem_Quiet Brook")
                      .GetComponent<PackItemUI>()
                      ->displayNameText->GetText(),
                  tour.chapterName);

        PressBack(game);
        ASSERT_TRUE(OpenSettings(game));
        // A new recorder keeps popups shown earlier in the tour out of the list whose last entry
        // is checked below.
        AnalyticsRecorder signIn;
        TapWhenReady(game, Under(Settings().gameObject(), "btn_signin"));
        // The refusal comes after the 0.3 second latency set in Platform, so the flag is polled
        // rather than read right after the tap.
        ASSERT_TRUE(game.WaitFor([] { return GameConstants::isGenericPopupActive; }, 3.0));
        game.App().Advance(1.0);
        game.Screenshot(shot + "10_sign_in_failed");
        EXPECT_EQ(signIn.Only({"popup_shown"}).back(), "popup_shown{popup_name=sign_in_failed,coming_from=settings}");
        EXPECT_FALSE(GameConstants::IsSignedIn);
    }
    GameHarness again(folder, GameHarness::Options{Platform(), false});
    // The device again reports the language of the first start, so the device alone would bring
    // back tour.first; tour.chosen has to come from the folder.
    again.UseLanguage(tour.device);
    ASSERT_TRUE(again.StartGame());
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), tour.chosen) << "the choice beats the device's language";
    ASSERT_TRUE(OpenSettings(again));
    again.Screenshot(shot + "11_settings_after_restart");
    // Both switches start on in a new folder, so finding them off here shows that the taps of the
    // first run were stored.
    EXPECT_FALSE(Settings().musicToggle->IsOn());
    EXPECT_FALSE(Settings().soundToggle->IsOn());
}

// The two tours mirror each other, so the switch is tested in both directions and neither result
// can come from a fixed default. The last argument names the cases by device code, so they end in
// /en and /ru.
INSTANTIATE_TEST_SUITE_P(Languages, HomeMenusTour,
                         ::testing::Values(Tour{"en", LanguageType::English, LanguageType::Russian, "Тихий ручей"},
                                           Tour{"ru", LanguageType::Russian, LanguageType::English, "Quiet Brook"}),
                         [](const auto& info) { return std::string(info.param.device); });

} // namespace
} // namespace PTQ
