/*
 * Checks how GameExtension turns a record into JSON text and back, using a small record with its
 * own conversion hooks. nlohmann finds those hooks by argument-dependent lookup, so they have to
 * stay in the record's namespace.
 */
#include "game/core/GameExtension.h"
#include <optional>
#include <string>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct Purchase {
    std::string itemId;
    int coins = 0;
};

void to_json(nlohmann::json& json, const Purchase& purchase) {
    json = nlohmann::json{{"itemId", purchase.itemId}, {"coins", purchase.coins}};
}

// at() throws on a missing key and get on a wrong type, so the numeric itemId and the array below
// fail here, while the other bad texts fail to parse.
void from_json(const nlohmann::json& json, Purchase& purchase) {
    purchase.itemId = json.at("itemId").get<std::string>();
    purchase.coins = json.at("coins").get<int>();
}

TEST(GameExtensionTest, AnAbsentRecordIsAnEmptyObject) {
    const Purchase* none = nullptr;
    EXPECT_EQ(GameExtension::ToJson(none, false), "{}");
    EXPECT_EQ(GameExtension::ToJson(none, true), "{}");
    EXPECT_EQ(GameExtension::ToJson(std::optional<Purchase>(), true), "{}");
}

TEST(GameExtensionTest, ARecordIsWrittenCompactOrIndented) {
    const Purchase purchase{"coins_pack_1", 500};
    // nlohmann::json keeps its keys sorted, which puts coins before itemId.
    EXPECT_EQ(GameExtension::ToJson(purchase), R"({"coins":500,"itemId":"coins_pack_1"})");
    EXPECT_EQ(GameExtension::ToJson(&purchase, true), "{\n    \"coins\": 500,\n    \"itemId\": \"coins_pack_1\"\n}");
}

TEST(GameExtensionTest, TextThatIsNotUtf8DoesNotThrowFromALogLine) {
    // 0xff occurs in no UTF-8 text, and a plain dump() would throw on it.
    EXPECT_NO_THROW(GameExtension::ToJson(Purchase{"bad\xff", 1}));
}

TEST(GameExtensionTest, ToObjectGivesADefaultRecordForEmptyOrBadText) {
    const Purchase read = GameExtension::ToObject<Purchase>(R"({"itemId":"remove_ads","coins":0})");
    EXPECT_EQ(read.itemId, "remove_ads");
    for (const char* bad : {"", "not json", R"({"itemId":3})", "[]"}) {
        const Purchase fallback = GameExtension::ToObject<Purchase>(bad);
        EXPECT_EQ(fallback.itemId, "") << bad;
        EXPECT_EQ(fallback.coins, 0) << bad;
    }
}

} // namespace
