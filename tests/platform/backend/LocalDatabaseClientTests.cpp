#include "platform/backend/LocalDatabaseClient.h"
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"

namespace platform {
namespace {

using ReadOutcome = DatabaseBehaviour::ReadOutcome;

DatabaseBehaviour Behaviour(ReadOutcome read) {
    DatabaseBehaviour behaviour = DatabaseBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"database": {
        "records": {"p1": {"lv": 12, "cn": {"gold": 40}, "nm": "Ana"}, "p2": {}},
        "error": "down for the night", "latencySeconds": 0.5}})")));
    behaviour.read = read;
    return behaviour;
}

class LocalDatabaseClientTest : public ::testing::Test {
protected:
    std::optional<DatabaseClient::Read> Get(LocalDatabaseClient& client, const std::string& path) {
        std::optional<DatabaseClient::Read> read;
        client.Get(path, owner.Token(), [&](const DatabaseClient::Read& answer) { read = answer; });
        app.Advance(0.45);
        EXPECT_FALSE(read.has_value()) << "not before the latency";
        app.Advance(10.0);
        return read;
    }

    engine::TestApp app;
    engine::Lifetime owner;
};

TEST_F(LocalDatabaseClientTest, AGetWalksThePathToItsNode) {
    LocalDatabaseClient client(Behaviour(ReadOutcome::Answer));
    struct Case {
        std::string path;
        std::string json;
    };
    for (const Case& c : {Case{"au/p1", R"({"lv":12,"cn":{"gold":40},"nm":"Ana"})"},
                          Case{"au/p1/cn/gold", "40"},
                          Case{"au/p1/nm", "\"Ana\""},
                          Case{"/au/p2/", "{}"},
                          Case{"au/p3", ""},
                          Case{"au/p1/lv/deeper", ""},
                          Case{"records/p1", ""}}) {
        const std::optional<DatabaseClient::Read> read = Get(client, c.path);
        ASSERT_TRUE(read.has_value()) << c.path;
        EXPECT_TRUE(read->succeeded) << c.path;
        EXPECT_EQ(read->json, c.json) << c.path;
        EXPECT_EQ(read->error, "") << c.path;
    }
}

TEST_F(LocalDatabaseClientTest, AFailingDatabaseSaysWhyAndASilentOneNeverAnswers) {
    LocalDatabaseClient failing(Behaviour(ReadOutcome::Error));
    const std::optional<DatabaseClient::Read> read = Get(failing, "au/p1");
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->succeeded);
    EXPECT_EQ(read->json, "");
    EXPECT_EQ(read->error, "down for the night");

    LocalDatabaseClient silent(Behaviour(ReadOutcome::Silence));
    EXPECT_FALSE(Get(silent, "au/p1").has_value());
}

TEST_F(LocalDatabaseClientTest, AnswersToAnOwnerOrFromAClientThatHasGoneAreDropped) {
    LocalDatabaseClient client(Behaviour(ReadOutcome::Answer));
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    client.Get("au/p1", caller->Token(), [&](const DatabaseClient::Read&) { answered = true; });
    caller.reset();
    auto gone = std::make_unique<LocalDatabaseClient>(Behaviour(ReadOutcome::Answer));
    gone->Get("au/p1", owner.Token(), [&](const DatabaseClient::Read&) { answered = true; });
    gone.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
}

TEST(DatabaseBehaviourTest, RecordsOfTheWrongFormAreLeftOutWithAWarning) {
    const DatabaseBehaviour healthy;
    engine::LogCapture log;
    const DatabaseBehaviour read = DatabaseBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"database": {
        "records": {"p1": {"lv": 3}, "p2": [1, 2], "p3": "text"}, "read": "never", "error": "", "latencySeconds": -1}})")));
    EXPECT_EQ(read.records, nlohmann::ordered_json::parse(R"({"p1": {"lv": 3}})"));
    EXPECT_EQ(read.read, healthy.read);
    EXPECT_EQ(read.error, healthy.error);
    EXPECT_DOUBLE_EQ(read.latencySeconds, healthy.latencySeconds);
    EXPECT_TRUE(log.Contains("\"database.records.p2\" must be an object"));
    EXPECT_EQ(log.Count("[LocalDatabase] platform file: \"database."), 5u);

    log.Clear();
    const DatabaseBehaviour listed =
        DatabaseBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"database": {"records": [{}]}})")));
    EXPECT_TRUE(listed.records.empty());
    EXPECT_TRUE(log.Contains("\"database.records\" must be an object"));
}

} // namespace
} // namespace platform
