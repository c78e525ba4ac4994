/*
 * Checks two sides of the log helper: turning records into JSON text, and building a log line from
 * the frame time, a tag and a run of values. The line tests share static state, the clock and the
 * tag, so the fixture sets both before each test and clears them afterwards.
 */
#include "game/core/LogsManager.h"
#include <optional>
#include <string>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"

namespace {

struct Purchase {
    std::string itemId;
    int coins = 0;
};

// Found by argument-dependent lookup, so it has to stay in the same namespace as Purchase.
void to_json(nlohmann::json& json, const Purchase& purchase) {
    json = nlohmann::json{{"itemId", purchase.itemId}, {"coins", purchase.coins}};
}

TEST(LogsManagerJsonTest, AnAbsentRecordIsAnEmptyObject) {
    const Purchase* none = nullptr;
    EXPECT_EQ(LogsManager::ToJson(none, false), "{}");
    EXPECT_EQ(LogsManager::ToJson(none, true), "{}");
    EXPECT_EQ(LogsManager::ToJson(std::optional<Purchase>(), true), "{}");
}

TEST(LogsManagerJsonTest, ARecordIsWrittenCompactOrIndented) {
    const Purchase purchase{"coins_pack_1", 500};
    // nlohmann::json sorts its keys, which is why "coins" precedes "itemId" here.
    EXPECT_EQ(LogsManager::ToJson(purchase), R"({"coins":500,"itemId":"coins_pack_1"})");
    EXPECT_EQ(LogsManager::ToJson(&purchase, true), "{\n    \"coins\": 500,\n    \"itemId\": \"coins_pack_1\"\n}");
}

TEST(LogsManagerJsonTest, TextThatIsNotUtf8DoesNotThrowFromALogLine) {
    // The byte 0xff never occurs in UTF-8, and the JSON library's default dump throws on it.
    EXPECT_NO_THROW(LogsManager::ToJson(Purchase{"bad\xff", 1}));
}

class LogsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        LogsManager::thisTag = "[IAP]";
    }
    void TearDown() override {
        engine::Time::Reset();
        LogsManager::thisTag.clear();
    }

    std::string OnlyLine() const {
        const auto lines = capture.Lines();
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.empty() ? engine::LogLevel::Debug : lines.front().level, engine::LogLevel::Info);
        return lines.empty() ? std::string() : lines.front().text;
    }

    engine::LogCapture capture;
};

TEST_F(LogsManagerTest, AnAbsentValueLeavesTwoSeparatorsSideBySide) {
    engine::Time::time = 12.5;
    LogsManager::LogInLine(1, std::nullopt, "x");
    EXPECT_EQ(OnlyLine(), "  12.5  [IAP] 1 ||  || x");
}

TEST_F(LogsManagerTest, FrameTimeReadsInItsShortForm) {
    // As a double this is about 0.3000000045, and the line must still show 0.3.
    engine::Time::time = static_cast<double>(0.1f) * 3.0;
    LogsManager::LogInLine("x");
    EXPECT_EQ(OnlyLine(), "  0.3  [IAP] x");
}

TEST_F(LogsManagerTest, ValuesTakeTheirTextForm) {
    const int* noCount = nullptr;
    const std::optional<int> coins = 250;
    LogsManager::LogInLine(std::string("buy"), 0.25, coins, noCount, false);
    EXPECT_EQ(OnlyLine(), "  0  [IAP] buy || 0.25 || 250 ||  || False");
}

TEST_F(LogsManagerTest, NoValuesLeaveOnlyThePrefix) {
    LogsManager::thisTag.clear();
    LogsManager::LogInLine();
    // With no tag, the two spaces before it and the one after it meet, leaving three after the
    // time.
    EXPECT_EQ(OnlyLine(), "  0   ");
}

} // namespace
