#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "game/core/StoreItemIDCollection.h"
#include "game/menus/StoreOffers.h"

namespace PTQ {
namespace {

struct StruckCase {
    const char* price;
    double actual;
    float percentage;
    const char* expected;
};

// The struck price follows the store's own price text: symbol, side, separators, decimals.
TEST(StoreOffersTests, StruckPriceKeepsTheStorePattern) {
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
        EXPECT_EQ(StoreOffers::StruckPrice(c.price, item.GetStrikedPrice(static_cast<float>(c.actual))), c.expected)
            << c.price;
    }
}

TEST(StoreOffersTests, NoDiscountGivesNoStruckPrice) {
    StoreItemData item;
    item.offerPercentage = 0.0f;
    EXPECT_EQ(item.GetStrikedPrice(1.5f), 0.0f);
}

TEST(StoreOffersTests, CataloguePriceIsDollarsWithTwoDecimals) {
    EXPECT_EQ(StoreOffers::CataloguePrice(0.99f), "$0.99");
    EXPECT_EQ(StoreOffers::CataloguePrice(3.0), "$3.00");
}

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
    for (const char* id : {"coins_small", "bundle", "remove_ads", "negative", "price"}) {
        StoreItemIDData entry;
        entry.itemID = id;
        entry.androidIAPID = std::string("com.game.") + id;
        itemMap.itemsList.push_back(entry);
    }
    StoreData remote;
    remote.itemsList = {Offer("coins_small", "coin"),   Offer("", "coin"),         Offer("coins_small", "coin"),
                        Offer("bundle", "gift"),        Offer("unmapped", "coin"), Offer("negative", "coin", -5),
                        Offer("price", "coin", 10, -1), Offer("free", "reward"),   Offer("remove_ads", "removeAds", 0)};
    StoreItemData pack = Offer("bundle", "pack");
    pack.powerups = {{"hint", 2}, {"fireworks", 1}, {"hint", 3}};
    remote.itemsList.push_back(pack);

    const StoreData checked = StoreOffers::Checked(remote, &itemMap);
    std::vector<std::string> ids;
    for (const StoreItemData& item : checked.itemsList) {
        ids.push_back(item.itemID);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"coins_small", "free", "remove_ads", "bundle"}));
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

} // namespace
} // namespace PTQ
