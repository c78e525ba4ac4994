/*
 * Tours the coin offer, the store and the ad removal by finger as a player without coins, then
 * restarts the game from the same folder to see what was kept. Each purchase goes through the same
 * steps: the card opens a sheet, the sheet is answered, and a success popup is closed with its
 * button. A running balance in the test is compared with the game's coins after each step that
 * could change them. The first run proves that an interstitial does show after the cooldown, which
 * gives the check for no ads in the second run its meaning.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/menus/InsufficientCoinsPopup.h"
#include "game/menus/UIBaseStoreItem.h"
#include "game/menus/UIRemoveAdsStoreItem.h"
#include "game/menus/UIStoreScreen.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UIGenericPopup.h"
#include "platform/ads/AdPage.h"
#include "platform/ads/LocalAdClient.h"
#include "platform/store/StoreSheet.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::PageShown;
using ShippedGame::PopupOpen;
using AdRequest = platform::LocalAdClient::Request;

// The level the tour starts on. Stored progress ends one below it, at 7; the first run finishes 8
// and the second finishes 9.
constexpr int kLevel = 8;

// Online, the window's ad pages and store sheet, prices in the language's currency.
GameHarness::Options StoreInTheWindow(const std::string& language) {
    // For "ru" the platform text becomes {"store":{"currency":"RUB"}}; any other language gets
    // USD.
    GameHarness::Options options;
    options.platform = nlohmann::json{{"store", {{"currency", language == "ru" ? "RUB" : "USD"}}}}.dump();
    options.adPages = true;
    return options;
}

// A player past the first levels who has spent every coin and hint.
void StoreBrokePlayer() {
    // This must come first: it writes the progress record that is parsed below, and its 200 coins
    // are then replaced by 0. The whole record is written back, so the finished levels stay in it.
    ShippedGame::StoreProgressUpTo(kLevel - 1);
    nlohmann::json record = nlohmann::json::parse(Preferences::GameProgress());
    record["save"]["coins"] = 0;
    Preferences::SetGameProgress(record.dump());
    ShippedGame::PowerupsAlreadyIntroduced();
}

// Null while no ad page exists. The waits call it anew on each poll, since the page comes and goes
// during the run.
platform::AdPage* AdPage() { return engine::GameObject::FindObjectOfType<platform::AdPage>(); }
platform::StoreSheet* Sheet() { return engine::GameObject::FindObjectOfType<platform::StoreSheet>(); }

// Counts the requests to show an ad of this format and leaves out other kinds of request. It reads
// the list of the given harness, so it also finds a show whose page has already gone.
std::size_t AdShows(GameHarness& game, platform::AdObject::Format format) {
    const std::vector<AdRequest>& requests = game.Ads().Requests();
    return static_cast<std::size_t>(std::ranges::count_if(requests, [&](const AdRequest& request) {
        return request.kind == AdRequest::Kind::ShowAd && request.format == format;
    }));
}

// Finds a card by its item id rather than its position, so the order of the store's cards doesn't
// matter. A missing id throws, which fails the test with the id in the message.
UIBaseStoreItem& Card(const std::vector<UIBaseStoreItem*>& cards, const std::string& itemID) {
    const auto card = std::ranges::find_if(cards, [&](const UIBaseStoreItem* c) { return c->itemData.itemID == itemID; });
    if (card == cards.end()) {
        throw std::runtime_error("no card for " + itemID);
    }
    return **card;
}

class StoreTour : public ::testing::TestWithParam<const char*> {
protected:
    // The counter goes up before it is used and runs on across the restart, so the pictures sort
    // in the order of play: the first is "store_en_01_level".
    void Shot(GameHarness& game, const std::string& step) {
        game.Screenshot(fmt::format("store_{}_{:02}_{}", GetParam(), ++shots, step));
    }

    // Taps a card's buy button: the store's sheet rises with the product and its price.
    static void OpenSheet(GameHarness& game, UIBaseStoreItem& card) {
        ASSERT_TRUE(game.WaitUntilTappable(card.btnBuy->gameObject(), 5.0)) << card.itemData.itemID;
        game.Tap(card.btnBuy->gameObject());
        ASSERT_TRUE(game.WaitFor([] { return Sheet() != nullptr; }, 3.0)) << "the store's sheet";
        // Both are compared as shown text, so the currency and its format must match as well as
        // the amount.
        EXPECT_EQ(Sheet()->txtPrice->GetText(), card.txtPrice->GetText()) << "the sheet asks the card's price";
    }

    // The player pushes the list up until the object shows whole.
    static void ScrollUpTo(GameHarness& game, const engine::GameObject& list, const engine::GameObject& object) {
        // The swipe runs between 30% and 70% of the list's height, clear of its edges: in a list
        // 1000 units high, from 300 to 700.
        const engine::Rect area = list.transform().GetRect();
        const engine::Vec2 low = list.transform().LocalToScreen({area.Center().x, area.y + area.height * 0.3f});
        const engine::Vec2 high = list.transform().LocalToScreen({area.Center().x, area.y + area.height * 0.7f});
        // The object is checked before each swipe, so one already in view causes none. Six swipes
        // at most keep an unreachable object from looping forever, and the second after each lets
        // the list come to rest.
        for (int swipes = 0; swipes < 6 && !GameHarness::IsOnTop(object); ++swipes) {
            game.Swipe(low, high);
            game.App().Advance(1.0);
        }
        ASSERT_TRUE(GameHarness::IsOnTop(object)) << "scrolled into view";
    }

    static void AnswerSheet(GameHarness& game, bool confirm) {
        // Needs an open sheet, so OpenSheet has to succeed first. The reference is not used after
        // the tap, because the sheet goes away; the wait looks it up again instead.
        platform::StoreSheet& sheet = *Sheet();
        const engine::GameObject& button = confirm ? sheet.btnConfirm->gameObject() : sheet.btnCancel->gameObject();
        ASSERT_TRUE(game.WaitUntilTappable(button, 3.0));
        game.Tap(button);
        ASSERT_TRUE(game.WaitFor([] { return Sheet() == nullptr; }, 2.0));
    }

    // Confirms the sheet; one success popup opens, and the player takes it with its button.
    void Buy(GameHarness& game, UIBaseStoreItem& card, std::string_view popup, const std::string& step) {
        // A failed ASSERT only leaves the helper it stands in. The wrapper makes this method stop
        // too, so it never answers a sheet that did not open.
        ASSERT_NO_FATAL_FAILURE(OpenSheet(game, card));
        game.App().Advance(0.5);
        Shot(game, step + "_sheet");
        ASSERT_NO_FATAL_FAILURE(AnswerSheet(game, true));
        ASSERT_TRUE(game.WaitFor([&] { return PopupOpen(popup); }, 5.0)) << popup;
        game.App().Advance(1.5);
        Shot(game, step);
        engine::GameObject& okay = *ShippedGame::PopupObject(popup).FindDescendant("btn_okay");
        ASSERT_TRUE(game.WaitUntilTappable(okay, 3.0));
        game.Tap(okay);
        ASSERT_TRUE(game.WaitFor([&] { return !PopupOpen(popup); }, 3.0));
        // Two more seconds give a second popup for the same purchase time to appear before the
        // check.
        game.App().Advance(2.0);
        EXPECT_FALSE(PopupOpen(popup)) << "one popup per purchase";
    }

    int shots = 0;
};

// A player without coins buys coins from the hint's offer, then from the store off the home
// page, backs out of a purchase, and buys the ad removal among every offer. After the system
// ends the game, a restart brings no popup back, and a level finished past the interstitial
// cooldown shows no ad.
TEST_P(StoreTour, BuyFromTheOfferAndTheStoreThenNoAdsAfterARestart) {
    const std::string language = GetParam();
    // Read from the shipped defaults, so the waits below follow the cooldown when its value
    // changes.
    const int interstitialCooldown = ShippedGame::RemoteDefault("interstitial_timer");
    auto folder = std::make_shared<GameHarness::UserFolder>();
    {
        GameHarness game(folder, StoreInTheWindow(language));
        game.UseLanguage(language);
        // Consent, progress and powerup introductions are all stored before StartGame, so that the
        // game starts with them.
        game.GiveConsent();
        StoreBrokePlayer();
        ASSERT_TRUE(game.StartGame());
        const AnalyticsRecorder analytics;
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(ShippedGame::ReachLevelPastIntroductions(game, kLevel));
        Shot(game, "level");

        // Past the cooldown a finished level shows an interstitial before its page.
        game.App().Advance(interstitialCooldown + 1.0);
        ASSERT_TRUE(ShippedGame::SpellTheBoard(game));
        ASSERT_TRUE(game.WaitFor([] { return AdPage() != nullptr; }, 10.0)) << "an interstitial";
        game.App().Advance(1.0);
        Shot(game, "interstitial");
        ASSERT_TRUE(game.WaitUntilTappable(AdPage()->btnClose->gameObject(), 3.0));
        game.Tap(AdPage()->btnClose->gameObject());
        ASSERT_TRUE(game.TapContinue());
        ASSERT_TRUE(ShippedGame::ReachLevelPastIntroductions(game, kLevel + 1));

        // The hint costs more than the level paid: the offer of coins.
        UIGameScreen& screen = *engine::GameObject::FindObjectOfType<UIGameScreen>();
        const PowerupButtonGameplay& hint = *screen.btnHint;
        // Both must hold for the tap to lead to the offer: a hint in stock could be used, and
        // enough coins could pay for one.
        ASSERT_EQ(Controller().HintCount(), 0);
        ASSERT_LT(Controller().Coins(), hint.UnlockCoins);
        ASSERT_TRUE(game.WaitUntilTappable(hint.btnPowerup->gameObject(), 3.0));
        game.Tap(hint.btnPowerup->gameObject());
        ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::notEnoughPopup); }, 3.0)) << "the hint asks for coins";
        game.App().Advance(1.0);
        Shot(game, "offer");
        InsufficientCoinsPopup& offer = *engine::GameObject::FindObjectOfType<InsufficientCoinsPopup>();
        UIBaseStoreItem& pack = *offer.storeItems.front();
        const int packCoins = pack.itemData.coins;
        // The balance starts from what the finished level paid, and each pack adds its own amount:
        // 20 coins and a pack of 100 would have to give 120.
        int balance = Controller().Coins();
        ASSERT_NO_FATAL_FAILURE(Buy(game, pack, PopupIDs::purchaseSuccessPopupID, "offer_bought"));
        balance += packCoins;
        EXPECT_EQ(Controller().Coins(), balance) << "the pack's coins";
        EXPECT_EQ(analytics.Count("pack_purchase_success"), 1);
        EXPECT_TRUE(offer.IsShowing()) << "the offer stays under the success popup";
        PopupManager::Instance()->CloseActivePopup(true);
        // The popup must be gone from the hierarchy before the tour goes on to the HUD's back
        // button.
        ASSERT_TRUE(game.WaitFor([&] { return !offer.gameObject().ActiveInHierarchy(); }, 3.0));
        game.App().Advance(1.0);

        // Home, and the coin counter opens the store.
        engine::GameObject& back = ShippedGame::HudPart("btn_back");
        ASSERT_TRUE(game.WaitUntilTappable(back, 5.0));
        game.Tap(back);
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::mainScreenID); }, 5.0)) << "home";
        engine::GameObject& coins = ShippedGame::HudPart("btn_coins");
        ASSERT_TRUE(game.WaitUntilTappable(coins, 5.0));
        game.Tap(coins);
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::storeScreenID); }, 5.0)) << "the store";
        game.App().Advance(1.5);
        Shot(game, "store");
        UIStoreScreen& store = *engine::GameObject::FindObjectOfType<UIStoreScreen>();
        UIBaseStoreItem& coinPack = Card(store.selectedItemsList, "coins_medium");
        ASSERT_NO_FATAL_FAILURE(Buy(game, coinPack, PopupIDs::purchaseSuccessPopupID, "store_bought"));
        balance += coinPack.itemData.coins;
        EXPECT_EQ(Controller().Coins(), balance) << "more coins";

        // The player backs out on the sheet: the store says the purchase failed.
        ASSERT_NO_FATAL_FAILURE(OpenSheet(game, Card(store.selectedItemsList, "bundle_starter")));
        ASSERT_NO_FATAL_FAILURE(AnswerSheet(game, false));
        const UIGenericPopup& dialog = *engine::GameObject::FindObjectOfType<UIGenericPopup>();
        ASSERT_TRUE(game.WaitFor([&] { return dialog.IsActive(); }, 3.0)) << "iap_failed";
        game.App().Advance(1.0);
        Shot(game, "cancelled");
        EXPECT_EQ(Controller().Coins(), balance);
        game.Tap(dialog.btnOne->gameObject());
        ASSERT_TRUE(game.WaitFor([&] { return !dialog.IsActive(); }, 3.0));
        // The dialog stops being active before its closing animation is over, so the next tap
        // waits that time out plus a small margin.
        game.App().Advance(UIGenericPopup::animationSeconds + 0.1);

        // Every offer; the ad removal.
        ASSERT_TRUE(game.WaitUntilTappable(*store.moreOffersBtn, 3.0));
        game.Tap(*store.moreOffersBtn);
        ASSERT_TRUE(game.WaitFor([&] { return store.allOffersPanel->ActiveInHierarchy(); }, 3.0));
        game.App().Advance(1.5);
        Shot(game, "all_offers");
        // The cast to a reference throws if the card is of another type, so the card's own members
        // can be used below without a null check.
        auto& removeAds = dynamic_cast<UIRemoveAdsStoreItem&>(Card(store.allItemsList, "remove_ads"));
        ASSERT_NO_FATAL_FAILURE(ScrollUpTo(game, store.allOffersScroll->gameObject(), removeAds.btnBuy->gameObject()));
        ASSERT_NO_FATAL_FAILURE(Buy(game, removeAds, PopupIDs::removeAdsPurchasedPopupID, "ads_removed"));
        EXPECT_TRUE(Preferences::HasAdsRemoved());
        EXPECT_TRUE(removeAds.purchasedObject->ActiveInHierarchy()) << "the card reads purchased";
        EXPECT_FALSE(removeAds.btnBuy->gameObject().ActiveInHierarchy());
        Shot(game, "ads_removed_card");
        EXPECT_EQ(Controller().Coins(), balance);
        // The two are the pack from the hint's offer and the one from the store; the ad removal
        // reports under its own event.
        EXPECT_EQ(analytics.Count("pack_purchase_success"), 2) << "one report per purchase";
        EXPECT_EQ(analytics.Count("removead_purchase_success"), 1);
        game.PauseAndResume();
        game.Kill();
    }

    // The first harness has ended with its block, so only one game runs at a time. This one reads
    // the folder that the first left behind.
    GameHarness again(folder, StoreInTheWindow(language));
    again.UseLanguage(language);
    const auto popupsShown = [] {
        return PopupOpen(PopupIDs::purchaseSuccessPopupID) || PopupOpen(PopupIDs::removeAdsPurchasedPopupID);
    };
    ASSERT_TRUE(again.StartGame());
    again.App().Advance(3.0);
    EXPECT_FALSE(popupsShown()) << "nothing bought comes back as new";
    ASSERT_TRUE(again.TapPlay());
    // Level 8 was finished before the restart, so play goes on at 9.
    ASSERT_TRUE(ShippedGame::ReachLevelPastIntroductions(again, kLevel + 1));
    EXPECT_FALSE(popupsShown());
    // The same wait that brought an interstitial in the first run, so its absence now comes from
    // the purchase and not from the cooldown.
    again.App().Advance(interstitialCooldown + 1.0);
    ASSERT_TRUE(ShippedGame::SpellTheBoard(again));
    ASSERT_TRUE(again.WaitFor([] { return PageShown(ScreenIDs::levelCompletedScreenID); }, 15.0));
    EXPECT_EQ(AdPage(), nullptr) << "no interstitial";
    // The page check above sees only this moment; the request counts cover the whole run since the
    // restart.
    EXPECT_EQ(AdShows(again, platform::AdObject::Format::Interstitial), 0u);
    EXPECT_EQ(AdShows(again, platform::AdObject::Format::Banner), 0u) << "no banner";
    again.App().Advance(2.0);
    Shot(again, "level_end_without_ads");
}

// The parameter is a C string, so it is turned into a std::string to serve as the test name's
// suffix.
INSTANTIATE_TEST_SUITE_P(Languages, StoreTour, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
