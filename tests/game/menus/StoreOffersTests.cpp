/*
 * Checks the rules between remote store data and what the shop shows: price texts, the filter for
 * bad offers, the contents of a bundle and the failure message. Most tests call functions directly
 * on records made here. Only the failure message needs a scene, since its text comes from the
 * localization tables.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "game/core/StoreItemIDCollection.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/StoreOffers.h"
#include "tests/TestDataDir.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/ui/OverlayTestFixture.h"

namespace PTQ {
namespace {

struct StruckCase {
    const char* price;
    double actual;
    // The share taken off the struck price, not added to the actual one: 1.50 at 25 percent is
    // 1.50 / 0.75 = 2.00.
    float percentage;
    const char* expected;
};

// The struck price follows the store's own price text: symbol, side, separators, decimals.
TEST(StoreOffersTests, StruckPriceKeepsTheStorePattern) {
    // The second row also shows rounding: 149 / 0.75 is 198.666..., written as "198,67". The last
    // keeps its thousands separator: 1299.99 / 0.5 gives "2,599.98".
    const std::vector<StruckCase> cases{
        {"$1.50", 1.50, 25.0f, "$2.00"},
        {"149,00 ₽", 149.0, 25.0f, "198,67 ₽"},
        {"R$ 4,99", 4.99, 50.0f, "R$ 9,98"},
        {"1 490 ₽", 1490.0, 50.0f, "2 980 ₽"},
        {"$1,299.99", 1299.99, 50.0f, "$2,599.98"},
    };
    for (const StruckCase& c : cases) {
        StoreItemData item;
        item.offerPercentage = c.percentage;
        // Two steps are joined here: the item works out the number, then StruckPrice writes it in
        // the pattern of the given price text.
        EXPECT_EQ(StoreOffers::StruckPrice(c.price, item.GetStrikedPrice(static_cast<float>(c.actual))), c.expected)
            << c.price;
    }
}

TEST(StoreOffersTests, NoDiscountGivesNoStruckPrice) {
    StoreItemData item;
    item.offerPercentage = 0.0f;
    // Without a discount the result is 0 rather than the actual price, so a caller can tell that
    // there is nothing to strike.
    EXPECT_EQ(item.GetStrikedPrice(1.5f), 0.0f);
}

TEST(StoreOffersTests, CataloguePriceIsDollarsWithTwoDecimals) {
    EXPECT_EQ(StoreOffers::CataloguePrice(0.99f), "$0.99");
    EXPECT_EQ(StoreOffers::CataloguePrice(3.0), "$3.00");
}

// The defaults make a valid coin offer, so each call spells out only what its case is about.
StoreItemData Offer(std::string id, std::string type, int coins = 100, float price = 0.99f) {
    StoreItemData item;
    item.itemID = std::move(id);
    item.itemType = std::move(type);
    item.coins = coins;
    item.productPrice = price;
    return item;
}

// Bad remote offers are dropped one by one; the rest keep their catalogue order.
TEST(StoreOffersTests, BadOffersAreDropped) {
    StoreItemIDCollection itemMap;
    // "negative" and "price" are mapped, so only their numbers can get them dropped. "free" is
    // left out of the map and still passes, because a reward needs no mapping.
    for (const char* id : {"coins_small", "bundle", "remove_ads", "negative", "price"}) {
        StoreItemIDData entry;
        entry.itemID = id;
        entry.androidIAPID = std::string("com.game.") + id;
        itemMap.itemsList.push_back(entry);
    }
    StoreData remote;
    // Dropped in turn are the empty id, the second coins_small, the unknown type "gift", the
    // unmapped id, the -5 coins and the -1 price. Zero coins are no fault, as remove_ads shows.
    remote.itemsList = {Offer("coins_small", "coin"),   Offer("", "coin"),         Offer("coins_small", "coin"),
                        Offer("bundle", "gift"),        Offer("unmapped", "coin"), Offer("negative", "coin", -5),
                        Offer("price", "coin", 10, -1), Offer("free", "reward"),   Offer("remove_ads", "removeAds", 0)};
    // This reuses the id of the "gift" offer dropped above and is kept, so a rejected offer does
    // not use up its id.
    StoreItemData pack = Offer("bundle", "pack");
    pack.powerups = {{"hint", 2}, {"fireworks", 1}, {"hint", 3}};
    remote.itemsList.push_back(pack);

    const StoreData checked = StoreOffers::Checked(remote, &itemMap);
    std::vector<std::string> ids;
    for (const StoreItemData& item : checked.itemsList) {
        ids.push_back(item.itemID);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"coins_small", "free", "remove_ads", "bundle"}));
    // The two hint entries merge into one, 2 + 3 = 5, at the place of the first; fireworks makes
    // the second. The assertion stops the test before the indexing below if the size is wrong.
    ASSERT_EQ(checked.itemsList.back().powerups.size(), 2u);
    EXPECT_EQ(checked.itemsList.back().powerups[0].id, "hint");
    EXPECT_EQ(checked.itemsList.back().powerups[0].count, 5);
}

// A 0-coin bundle grants only its powerups.
TEST(StoreOffersTests, ZeroCoinBundleHasNoCoinEntry) {
    StoreItemData pack = Offer("bundle", "pack", 0);
    pack.powerups = {{"hint", 2}};
    const auto data = pack.GeneratePurchaseData();
    for (const auto& entry : data) {
        EXPECT_EQ(entry.Find("coin"), nullptr);
    }
}

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

struct FailureBodyTest : OverlayTestFixture {
    TempSettingsStore settings;
    std::shared_ptr<LocalizationCollection> tables = LocalizationCollection::Load(DataDir() / "localization");

    // Default member initialisers run before this body, so the tables are already loaded when the
    // handler receives them.
    FailureBodyTest() { engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables); }
};

// The reason goes into the shipped text; in Portuguese the template loses every full stop.
TEST_F(FailureBodyTest, TheReasonFillsTheTextAndPortugueseLosesItsFullStops) {
    tables->ChangeLanguage(LanguageType::English);
    EXPECT_EQ(StoreOffers::FailureBody("the purchase was cancelled"),
              "Your purchase could not be completed. Reason: the purchase was cancelled.");
    tables->ChangeLanguage(LanguageType::Portuguese);
    EXPECT_EQ(StoreOffers::FailureBody("a compra foi cancelada"),
              "N\u00e3o foi poss\u00edvel concluir a sua compra Motivo: a compra foi cancelada");
}

} // namespace
} // namespace PTQ
