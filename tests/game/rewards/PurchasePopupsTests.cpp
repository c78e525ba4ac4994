/*
 * Tests the popup that confirms a purchase and the one that reports a restore, together with what
 * they tell the HUD. The fixture registers both templates with one-letter icons, builds the game
 * page and a plain home page, and records HUD events as text lines in order of arrival. Bought
 * plays the part of the purchase service by crediting the coins before it opens the popup. The
 * tests then read slots, counter and record, clearing the record first where only later events
 * matter.
 */
#include "game/rewards/PurchaseSuccessPopup.h"
#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEvents.h"
#include "game/core/StoreItemData.h"
#include "game/gameplay/CoinController.h"
#include "game/monetization/RestorePurchasePopup.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "tests/game/gameplay/GameScreenFixture.h"

namespace PTQ {
namespace {

// The purchase popups over the game page and a plain home page, with what they tell the HUD.
struct PurchasePopupsTest : GameScreenFixture {
    engine::Lifetime life;
    // Kept in order of arrival, so a test compares the sequence of HUD changes as well as their
    // content.
    std::vector<std::string> hud;
    engine::LifetimeToken Token() const { return life.Token(); }
    // Writes one line per key, so a single event with three keys leaves three lines, such as
    // "btn_settings off".
    void OnHudParts(const GameEvents::Keys& keys, bool shown) {
        for (const std::string& key : keys) {
            hud.push_back(key + (shown ? " on" : " off"));
        }
    }
    void OnSorting(bool onTop) { hud.push_back(onTop ? "hud on top" : "hud back"); }

    void SetUp() override {
        auto icons = std::make_shared<IconsData>();
        // One-letter icons let a test read from the text which icon a slot took.
        icons->data = {{"hint", "H", ""}, {"fireworks", "F", ""}};
        auto coinIcons = std::make_shared<CoinIconsData>();
        // The range 0 to 999 covers both test packs, 500 and 200 coins, so either shows the icon
        // "C".
        coinIcons->coinIcons = {{{0, 999}, "C"}};
        PopupManager::RegisterTemplate(std::string(PopupIDs::purchaseSuccessPopupID),
                                       PurchaseSuccessPopup::MakeTemplate(icons, coinIcons));
        PopupManager::RegisterTemplate(std::string(PopupIDs::restorePurchasePopup),
                                       RestorePurchasePopup::MakeTemplate());
        // The home page needs no content; its id is what sets it apart from the game page for the
        // popup's HUD handling.
        ScreenManager::RegisterTemplate("main", engine::Template("main", [](engine::GameObject& root) {
            engine::UIBuilder(root).Stretch().AddCanvas("Screens", 0, true);
            root.AddComponent<PlainScreen>();
        }));
        Build();
        // Subscribed after Build, so whatever building the pages announces stays out of the
        // record.
        GameEvents::OnDisableHudButtons.Add(this, &PurchasePopupsTest::OnHudParts);
        GameEvents::OnChangeHudSortingOrder.Add(this, &PurchasePopupsTest::OnSorting);
    }

    // The purchase is credited by the service before its popup opens, as it is in the game.
    PurchaseSuccessPopup& Bought(const StoreItemData& item) {
        // The balance and the counter already show the new total when the popup opens, and the
        // popup works back from there. From 120 coins, a pack of 500 leaves 620, and the flight
        // starts at 620 - 500 = 120.
        controller->SetCoins(controller->Coins() + item.coins);
        coins->SetCoinsText(controller->Coins());
        popups->Show(PopupIDs::purchaseSuccessPopupID, UIData{std::vector<std::any>{item.GeneratePurchaseData()}});
        app.RunFrames(1);
        return Shown<PurchaseSuccessPopup>(PopupIDs::purchaseSuccessPopupID);
    }
    // The id must belong to a registered popup and T must be the type its template builds, because
    // neither the search result nor the cast is checked.
    template <typename T> T& Shown(std::string_view id) const {
        const auto& infos = popups->popupInfos;
        const auto info = std::find_if(infos.begin(), infos.end(), [id](const auto& i) { return i.popupId == id; });
        return *static_cast<T*>(info->popup);
    }
    static std::string TextOf(engine::GameObject& slot, const char* child) {
        return slot.FindChild(child)->GetComponent<engine::Text>()->GetText();
    }
    // Joins icon and count of each active slot in child order, as in "Hx2" for two hints. Hidden
    // slots are skipped, so an empty result means that no powerup is on show.
    static std::vector<std::string> ShownCounts(const PurchaseSuccessPopup& popup) {
        std::vector<std::string> counts;
        for (engine::GameObject* slot : popup.powerupItemsParent->Children()) {
            if (slot->ActiveSelf()) {
                counts.push_back(TextOf(*slot, "icon") + TextOf(*slot, "txtCount"));
            }
        }
        return counts;
    }
};

// Coins and two kinds of powerup together, which is what makes the popup show the plus between
// them.
StoreItemData Bundle() {
    StoreItemData item;
    item.itemID = "bundle_500";
    item.itemType = "pack";
    item.coins = 500;
    item.powerups = {{"hint", 2}, {"fireworks", 1}};
    return item;
}

StoreItemData CoinPack() {
    StoreItemData item;
    item.itemID = "coins_200";
    item.itemType = "coins";
    item.coins = 200;
    return item;
}

// The popup grants nothing itself: the stock and balance are what the service left, and the
// coins fly from the balance before the purchase up to it.
TEST_F(PurchasePopupsTest, ABundleShowsItsCoinsAndPowerupsAndFliesOnlyTheCoinsBought) {
    StartLevel();
    controller->SetCoins(120);
    // The stock is noted before the purchase, because the popup must leave it as it is.
    const int hints = controller->HintCount();
    const int fireworks = controller->FireworksCount();
    PurchaseSuccessPopup& popup = Bought(Bundle());

    EXPECT_EQ(controller->Coins(), 620);
    EXPECT_EQ(controller->HintCount(), hints) << "credited by the service, not the popup";
    EXPECT_EQ(controller->FireworksCount(), fireworks);
    // The first child of the items parent is the coin slot; the powerups sit under a parent of
    // their own.
    engine::GameObject& coin = popup.itemsParent->Child(0);
    EXPECT_TRUE(coin.ActiveSelf());
    EXPECT_EQ(TextOf(coin, "txtCount"), "500");
    EXPECT_EQ(TextOf(coin, "icon"), "C");
    EXPECT_EQ(ShownCounts(popup), (std::vector<std::string>{"Hx2", "Fx1"}));
    EXPECT_TRUE(popup.plusButton->ActiveSelf());
    EXPECT_EQ(popup.fromCoins, 120);
    EXPECT_EQ(popup.toCoins, 620);

    // By 0.6 seconds the coins have left, which the next line makes sure of before the counter is
    // followed to the end of the flight.
    app.Advance(0.6);
    ASSERT_GT(coins->FlyingCoins(), 0);
    std::vector<int> counted;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            // Sampled on every frame of the flight. Bought had put 620 on the counter, so a first
            // reading of 120 shows that the popup set it back, and the minimum shows that it did
            // not drop any lower.
            counted.push_back(std::stoi(coins->coinsText->GetText()));
            return coins->FlyingCoins() == 0;
        },
        5.0));
    EXPECT_EQ(counted.front(), 120);
    EXPECT_EQ(*std::min_element(counted.begin(), counted.end()), 120);
    EXPECT_EQ(coins->coinsText->GetText(), "620");
}

TEST_F(PurchasePopupsTest, ACoinsOnlyPackHidesThePlusAndEveryPowerupSlot) {
    StartLevel();
    // The bundle goes first so that its powerup slots and plus are filled and showing; the coin
    // pack then has to hide them in the same reused popup.
    PurchaseSuccessPopup& bundle = Bought(Bundle());
    popups->CloseActivePopup(false);
    // Gives the closing time to finish before the popup is opened again.
    app.Advance(1.0);
    PurchaseSuccessPopup& popup = Bought(CoinPack());
    ASSERT_EQ(&popup, &bundle) << "the same popup, reopened";
    EXPECT_FALSE(popup.plusButton->ActiveSelf());
    EXPECT_TRUE(ShownCounts(popup).empty());
    EXPECT_EQ(TextOf(popup.itemsParent->Child(0), "txtCount"), "200");
}

// Data that is no purchase shows an empty popup and flies nothing.
TEST_F(PurchasePopupsTest, DataThatIsNoPurchaseShowsNothing) {
    StartLevel();
    const int balance = controller->Coins();
    // A bare string stands where the purchase data belongs, so the popup finds nothing of the type
    // it expects.
    popups->Show(PopupIDs::purchaseSuccessPopupID, UIData{std::vector<std::any>{std::string("coin")}});
    app.RunFrames(1);
    auto& popup = Shown<PurchaseSuccessPopup>(PopupIDs::purchaseSuccessPopupID);
    // The same wait after which a bundle's coins are in the air, so none flying here means that
    // none were sent.
    app.Advance(0.6);
    EXPECT_EQ(coins->FlyingCoins(), 0);
    EXPECT_FALSE(popup.itemsParent->Child(0).ActiveSelf());
    EXPECT_TRUE(ShownCounts(popup).empty());
    EXPECT_EQ(controller->Coins(), balance);
}

// On the home page the settings, achievements and chapter buttons go after a second and come
// back at the close; closed sooner, the routine never hides them.
TEST_F(PurchasePopupsTest, OnTheHomePageTheHudPartsGoAfterASecondAndComeBackAtTheClose) {
    screens->Show("main");
    app.Advance(1.0);
    Bought(CoinPack());
    // Drops what the page change and the opening sent, so the checks below see the delayed routine
    // alone.
    hud.clear();
    // Samples just before and just after the one second mark, at about 0.9 and 1.1 seconds.
    app.Advance(0.9);
    EXPECT_TRUE(hud.empty());
    app.Advance(0.2);
    EXPECT_EQ(hud, (std::vector<std::string>{"btn_settings off", "btn_achievements off", "btn_chapter off",
                                             "btn_back off", "hud on top"}));
    hud.clear();
    popups->CloseActivePopup(false);
    app.Advance(1.0);
    // The back button went with the others but is not brought back on the home page, so no
    // "btn_back on" is expected.
    EXPECT_EQ(hud, (std::vector<std::string>{"btn_settings on", "btn_achievements on", "btn_chapter on",
                                             "hud back"}));
}

TEST_F(PurchasePopupsTest, ClosedAtSevenTenthsOfASecondOnTheHomePageTheHudStays) {
    screens->Show("main");
    app.Advance(1.0);
    Bought(CoinPack());
    hud.clear();
    // Closing at 0.7 seconds comes before the routine's one second. The further 1.5 seconds run
    // well past that mark, so a routine left running would add its "off" lines to the record.
    app.Advance(0.7);
    popups->CloseActivePopup(false);
    app.Advance(1.5);
    // The close sends its "on" lines and the sorting change even though nothing was hidden before.
    EXPECT_EQ(hud, (std::vector<std::string>{"btn_settings on", "btn_achievements on", "btn_chapter on",
                                             "hud back"}));
}

TEST_F(PurchasePopupsTest, ElsewhereOnlyTheBackButtonGoesAndComesBack) {
    StartLevel();
    Bought(CoinPack());
    hud.clear();
    // The record is not cleared between hiding and closing here, so the expected list covers the
    // whole round in order.
    app.Advance(1.1);
    popups->CloseActivePopup(false);
    app.Advance(1.0);
    EXPECT_EQ(hud, (std::vector<std::string>{"btn_back off", "hud on top", "btn_back on", "hud back"}));
}

// The restore message shows exactly the texts it is given; its button closes it, then runs the
// callback when there is one.
TEST_F(PurchasePopupsTest, TheRestoreMessageShowsItsTextsAndRunsItsCallbackAfterClosing) {
    StartLevel();
    // Starts as true, so the false expected at the end can come just from a callback that ran with
    // the popup already closed.
    bool calledWhileShown = true;
    int calls = 0;
    // Declared as std::function because std::any hands a value back by its exact type; a bare
    // lambda would be stored under its own closure type.
    const std::function<void()> callback = [&] {
        ++calls;
        calledWhileShown = popups->IsPopupActive(PopupIDs::restorePurchasePopup);
    };
    for (const bool withCallback : {false, true}) {
        SCOPED_TRACE(withCallback);
        // The values go by position: title, message, callback, button label. Without a callback a
        // string takes the third place, so the label keeps its position and the popup has to cope
        // with a value that is not callable.
        popups->Show(PopupIDs::restorePurchasePopup,
                     UIData{std::vector<std::any>{std::string("Nada"), std::string("Nothing here"),
                                                  withCallback ? std::any(callback) : std::any(std::string()),
                                                  std::string("Fine")}});
        app.RunFrames(1);
        auto& popup = Shown<RestorePurchasePopup>(PopupIDs::restorePurchasePopup);
        EXPECT_EQ(popup.txtTitle->GetText(), "Nada");
        EXPECT_EQ(popup.txtMessage->GetText(), "Nothing here");
        EXPECT_EQ(popup.txtBtnLabel->GetText(), "Fine");
        // Calls the button's handler directly, then allows a second for the closing to end and the
        // callback to follow.
        popup.OnButtonCallback();
        app.Advance(1.0);
        EXPECT_FALSE(popups->IsPopupActive(PopupIDs::restorePurchasePopup));
    }
    // Of the two rounds just the second passes a callback, so one call in total also shows that
    // the first round ran none.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(calledWhileShown);
}

} // namespace
} // namespace PTQ
