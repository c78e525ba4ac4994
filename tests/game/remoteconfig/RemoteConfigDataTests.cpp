/*
 * Loads the authored remote-configuration defaults through RemoteConfigData and checks three
 * things: that they fit the key table, that the records inside them agree with each other and with
 * app.json, and that bad input falls back to plain values. Each test goes from a file or a JSON
 * literal to the text held per key, and from there, where a key holds a record, to a typed struct.
 * The log is part of the contract, so tests that look at it open a LogCapture before loading.
 */
#include "game/remoteconfig/RemoteConfigData.h"
#include <fstream>
#include <string>
#include <unistd.h>
#include <set>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/LogCapture.h"
#include "game/core/AppUpdateData.h"
#include "game/core/DailyRewardDataList.h"
#include "game/core/InsufficientData.h"
#include "game/core/LetterRevealFeature.h"
#include "game/core/LevelTagCollection.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/core/StoreData.h"
#include "tests/game/core/ReadJsonRecord.h"

namespace PTQ {
namespace {

// Built from the source directory given at compile time, so the working directory of the test run
// does not matter.
const std::filesystem::path authoredFile = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/remote_defaults.json";

// Goes through TextOf, so a record is parsed from the very text the table holds for its key.
template <typename T>
T Record(const RemoteConfigData& data, std::string_view key) {
    return ReadJsonRecord<T>(data.TextOf(key));
}

TEST(RemoteConfigDataTest, TheAuthoredDefaultsHoldEveryKeyOfItsKind) {
    engine::LogCapture log;
    const RemoteConfigData data = RemoteConfigData::Load(authoredFile);
    EXPECT_FALSE(log.Contains("[RemoteConfig]")) << "every key present and of its kind";
    // The loop below indexes both tables with one counter, so a difference in size has to stop the
    // test here.
    ASSERT_EQ(data.Values().Size(), RemoteConfigKeys::Table.size());
    for (std::size_t index = 0; index < RemoteConfigKeys::Table.size(); ++index) {
        EXPECT_EQ(data.Values().EntryAt(index).first, RemoteConfigKeys::Table[index].key) << "table order";
    }
    // Each kind has its own text form: numbers as digits, booleans with a capital letter, records
    // as JSON without spaces.
    EXPECT_EQ(data.TextOf("coins_per_level"), "10");
    EXPECT_EQ(data.TextOf("allow_without_internet"), "True");
    EXPECT_EQ(data.TextOf("mystery_gift_data"), R"({"giftValue":100,"levelNumber":7})");
}

TEST(RemoteConfigDataTest, TheAuthoredRecordsAgreeWithOneAnother) {
    const RemoteConfigData data = RemoteConfigData::Load(authoredFile);
    const auto store = Record<StoreData>(data, "store_data");
    std::set<std::string> itemIds;
    for (const StoreItemData& item : store.itemsList) {
        // insert reports false for an ID already in the set, so a duplicate item fails here while
        // the set is being filled for the lookup below.
        EXPECT_TRUE(itemIds.insert(item.itemID).second) << "one entry per item: " << item.itemID;
        EXPECT_TRUE(std::set<std::string>({"coin", "pack", "removeAds", "reward"}).contains(item.itemType));
        for (const ItemCountData& powerup : item.powerups) {
            EXPECT_TRUE(std::set<std::string>({"hint", "bullseye", "fireworks"}).contains(powerup.id));
        }
    }
    EXPECT_FALSE(store.GetInsufficientItems().empty());
    const auto insufficient = Record<InsufficientData>(data, "insufficient_coins_data");
    EXPECT_TRUE(itemIds.contains(insufficient.defaultCoinPack.itemID));
    // The advert's reward is written twice, inside this record and under its own key; whoever
    // changes one must change the other.
    EXPECT_EQ(insufficient.rewardedAdPack.coins, std::stoi(data.TextOf("gameplay_rewarded_ad_coins")));

    const auto days = Record<DailyRewardDataList>(data, "daily_reward_data");
    EXPECT_EQ(days.rewardData.size(), 7u);
    for (const DailyRewardData& day : days.rewardData) {
        for (const ItemCountData& item : day.rewardItems) {
            EXPECT_TRUE(std::set<std::string>({"coin", "hint", "bullseye", "fireworks"}).contains(item.id));
            EXPECT_GT(item.count, 0);
        }
    }

    // Out of the box the shipped build is the latest one, so no update is offered.
    const nlohmann::json app = nlohmann::json::parse(std::ifstream(authoredFile.parent_path() / "app.json"));
    const auto versions = Record<AppUpdateData>(data, "latest_app_version");
    // Both versions are compared with app.json as exact text, so raising the app's version means
    // editing the defaults too.
    EXPECT_EQ(versions.latestVersion, app.at("version").get<std::string>());
    EXPECT_EQ(versions.minimumVersion, app.at("version").get<std::string>());
    EXPECT_FALSE(versions.forceUpdate);

    // The letter reveal has an entry for every difficulty tag the levels use.
    const auto tags = Record<LevelTagCollection>(data, "level_diff_tag_data");
    const auto feature = Record<LetterRevealFeature>(data, "letter_reveal_feature");
    for (const auto& tag : tags.data) {
        // Checked in one direction only: a reveal entry whose tag no level uses would still pass.
        EXPECT_TRUE(std::any_of(feature.tagData.begin(), feature.tagData.end(),
                                [&](const LetterRevealTagData& entry) { return entry.tagID == tag.tagID; }))
            << tag.tagID;
    }
}

TEST(RemoteConfigDataTest, MissingOrMistypedAuthoredValuesFallBackAndAreLogged) {
    engine::LogCapture log;
    // Each value has the wrong kind for its key: a string for a number, a number for a record, a
    // number for a boolean. None is converted, so even "10" reads back as "0".
    const RemoteConfigData data = RemoteConfigData::FromJson(
        nlohmann::ordered_json::parse(R"({"coins_per_level": "10", "store_data": 5, "allow_without_internet": 1})"));
    EXPECT_EQ(data.TextOf("coins_per_level"), "0");
    EXPECT_EQ(data.TextOf("store_data"), "{}");
    EXPECT_EQ(data.TextOf("allow_without_internet"), "False");
    // Only three keys were given, yet the table is full, because absent keys get their fallback as
    // well.
    EXPECT_EQ(data.Values().Size(), RemoteConfigKeys::Table.size());
    EXPECT_TRUE(log.Contains("authored default of \"coins_per_level\" is missing or of the wrong kind"));
    EXPECT_EQ(RemoteConfigData::Load("/nonexistent.json").TextOf("hint_use_coins"), "0");
}

// Deeper than any reader takes, the file is refused whole, in one line, and every key falls back.
TEST(RemoteConfigDataTest, AFileNestedPastTheLimitIsRefusedInOneLine) {
    // The process ID in the name keeps test runs going on at the same time from sharing the file.
    const auto file = std::filesystem::temp_directory_path() / ("remote-defaults-" + std::to_string(::getpid()) + ".json");
    for (const std::size_t depth : {engine::JsonText::kMaxDepth, engine::JsonText::kMaxDepth + 1}) {
        SCOPED_TRACE(depth);
        // The file's own object is the first level.
        const std::string nested = std::string(depth - 1, '[') + std::string(depth - 1, ']');
        // With a depth of 64, 63 arrays inside the object make exactly 64 levels. The stream is a
        // temporary, so the file is flushed and closed at the end of this statement, before Load
        // reads it.
        std::ofstream(file) << R"({"coins_per_level": 10, "level_tags": )" << nested << "}";
        engine::LogCapture log;
        const RemoteConfigData data = RemoteConfigData::Load(file);
        if (depth <= engine::JsonText::kMaxDepth) {
            EXPECT_EQ(data.TextOf("coins_per_level"), "10");
            // Other lines may well be logged here, since nearly every key is absent from this
            // small file; only the refusal must not appear.
            EXPECT_FALSE(log.Contains("not valid JSON"));
        } else {
            EXPECT_EQ(data.TextOf("coins_per_level"), "0");
            // A single line means the fallbacks that follow a refused file are not reported key by
            // key.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("are not valid JSON"));
            EXPECT_TRUE(log.Contains("nested deeper than 64 levels"));
        }
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace PTQ
