/*
 * Opens the store page and the coin offer and measures where their cards end up on the design
 * screen. StoreFixture supplies the running store; each test opens a view, lets it run for a
 * while, takes a snapshot and then hands the cards to a shared check for size, width and overlap.
 * A second fixture repeats this with rouble prices and Russian texts.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Rectangle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/UIBaseStoreItem.h"
#include "game/menus/UIRewardedStoreItem.h"
#include "tests/game/menus/StoreFixture.h"

namespace PTQ {
namespace {

// Where an object lies on the 1080x1920 design screen.
engine::Rect OnScreen(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    // Both corners are converted, so scaling by parent objects is included in the size. Two
    // opposite corners are enough only while nothing is rotated.
    const engine::Vec2 min = rect.LocalToDesign(rect.GetRect().Min());
    const engine::Vec2 max = rect.LocalToDesign(rect.GetRect().Max());
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Every shown card has room of its own, inside the screen's width.
void ExpectApart(const std::vector<UIBaseStoreItem*>& cards, const std::string& view) {
    std::vector<engine::Rect> shown;
    for (const UIBaseStoreItem* card : cards) {
        // Cards that are switched off, themselves or through a parent, take up no room and are
        // left out.
        if (card->gameObject().ActiveInHierarchy()) {
            shown.push_back(OnScreen(*card->contentObject));
        }
    }
    // With no cards the loops below would pass without checking anything. A failure here leaves
    // only this helper; the calling test goes on.
    ASSERT_FALSE(shown.empty()) << view;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A collapsed card would overlap nothing and slip through the check below, so a minimum
        // height is required first.
        EXPECT_GT(shown[i].height, 100.0f) << view << " card " << i;
        EXPECT_GE(shown[i].x, 0.0f) << view << " card " << i;
        EXPECT_LE(shown[i].Max().x, 1080.0f) << view << " card " << i;
        // Starting after i compares each pair once: three cards give 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_TRUE(shown[i].Intersect(shown[j]).Empty()) << view << " cards " << i << " and " << j;
        }
    }
}

using StoreOnScreenTest = StoreFixture;

// With GLYPHSTEAD_SCREENSHOTS set each view is saved as a PNG.
TEST_F(StoreOnScreenTest, EveryViewLaysItsCardsApart) {
    OpenStore();
    Snap("store-recommended.png");
    ExpectApart(store->selectedItemsList, "recommended");
    store->OnShowAllOffers(true);
    Run(1.5);
    Snap("store-all.png");
    ExpectApart(store->allItemsList, "all offers");

    screens->HideScreen("store");
    OpenOffer();
    Run(1.0);
    Snap("store-offer.png");
    // The rewarded card is held outside storeItems, so it is added to a copy and the popup's own
    // list stays as it was.
    std::vector<UIBaseStoreItem*> offered = offer->storeItems;
    offered.push_back(offer->rewardedItem);
    ExpectApart(offered, "offer");
}

struct RoubleStoreTest : StoreFixture {
    // The currency has to go through the base constructor, which sets up the store client with it.
    // The language comes after, because the base constructor selects English.
    RoubleStoreTest() : StoreFixture(platform::StoreBehaviour::Currency::Roubles) {
        tables->ChangeLanguage(Tormelin::Localization::LanguageType::Russian);
    }
};

// The store's own prices replace the catalogue's, and the struck price follows their pattern.
TEST_F(RoubleStoreTest, PricesAndStruckPricesInRoubles) {
    OpenStore();
    store->OnShowAllOffers(true);
    Run(1.5);
    Snap("store-all-ru.png");
    for (const UIBaseStoreItem* card : store->allItemsList) {
        // Only priced cards are checked for roubles, so reward cards are passed over.
        if (card->GetItemType() == "reward") {
            continue;
        }
        const std::string& id = card->itemData.itemID;
        EXPECT_TRUE(card->txtPrice->GetText().ends_with(" \u20BD")) << id << ": " << card->txtPrice->GetText();
        const bool discounted = card->itemData.offerPercentage > 0.0f;
        EXPECT_EQ(card->txtStrikedPrice->gameObject().ActiveInHierarchy(), discounted) << id;
        if (discounted) {
            EXPECT_TRUE(card->txtStrikedPrice->GetText().ends_with(" \u20BD")) << id << ": " << card->txtStrikedPrice->GetText();
            // The comma shows that the struck price took the store's own decimal sign, as in
            // "198,67 ₽"; a dollar text from the catalogue would have a point.
            EXPECT_NE(card->txtStrikedPrice->GetText().find(','), std::string::npos) << id;
        }
    }
    ExpectApart(store->allItemsList, "all offers");
}

} // namespace
} // namespace PTQ
