/*
 * Exercises LocalDatabaseClient against a database file in a server folder of the test's own. A
 * request goes through Ask, the test app's time is advanced, and the answer is appended to a
 * shared list in order of arrival, while Record reads the file to show what the server really
 * holds. The two are checked apart because a change can be stored without its caller hearing of
 * it. Network reachability is forced for the whole process, so the fixture sets it first and
 * releases it at the end. The last test covers reading the behaviour from JSON.
 */
#include "platform/backend/LocalDatabaseClient.h"
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/net/NetworkReachability.h"
#include "platform/backend/DatabaseFile.h"

namespace platform {
namespace {

using Kind = LocalDatabaseClient::Call::Kind;
using Status = DatabaseClient::Write::Status;

// Records by account id, which the database keeps under "au". The empty p2 is still a record,
// unlike an id that is not there.
constexpr const char* kRecords = R"({"p1": {"c": 5, "lc": 2}, "p2": {}})";

// What a caller heard, a read's success counted as a write's.
struct Heard {
    // The path, then a space and the JSON when there is some, as in: au/p1 {"c": 3}. Tests use it
    // to tell answers apart.
    std::string what;
    Status status;
    // Filled by reads; a write's answer leaves it empty.
    std::string json;
    std::string error;
};

class LocalDatabaseClientTest : public ::testing::Test {
protected:
    // Without this the state of the machine's own network could decide whether requests go out.
    LocalDatabaseClientTest() { engine::NetworkReachability::Force(true); }
    ~LocalDatabaseClientTest() override {
        engine::NetworkReachability::Force(std::nullopt);
        // The overload with an error code does not throw, which matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(server, ignored);
    }

    // The section's other members after the records, an answer in 0.5 s and the failure's text.
    DatabaseBehaviour Behaviour(const std::string& members = "", const char* records = kRecords) const {
        return DatabaseBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
                                           std::string(R"({"database": {"records": )") + records +
                                           R"(, "error": "down for the night", "latencySeconds": 0.5)" +
                                           (members.empty() ? "" : ", " + members) + "}}")),
                                       server);
    }

    void Ask(LocalDatabaseClient& client, Kind kind, const std::string& path, const std::string& json = {}) {
        // Captured by value below, since the answer arrives after Ask has returned.
        const std::string what = path + (json.empty() ? "" : " " + json);
        const auto write = [this, what](const DatabaseClient::Write& answer) {
            heard.push_back({what, answer.status, {}, answer.error});
        };
        switch (kind) {
            case Kind::Read:
                client.Get(path, owner.Token(), [this, what](const DatabaseClient::Read& answer) {
                    // A read reports success or not and has no cancelled state, so a cancelled
                    // read is listed as Failed and can be told by its error text.
                    const Status status = answer.succeeded ? Status::Success : Status::Failed;
                    heard.push_back({what, status, answer.json, answer.error});
                });
                return;
            case Kind::Update:
                client.Update(path, json, owner.Token(), write);
                return;
            case Kind::Remove:
                client.Remove(path, owner.Token(), write);
                return;
        }
    }

    // The order in which answers arrived, which may differ from the order of the requests.
    std::vector<std::string> HeardInOrder() const {
        std::vector<std::string> order;
        for (const Heard& answer : heard) {
            order.push_back(answer.what);
        }
        return order;
    }

    // The record as the server's file holds it, as JSON text; empty when it has none.
    std::string Record(const std::string& accountId) const {
        // Reads the file anew, so it shows what was stored and not what a client holds in memory.
        // The node belongs to this tree, so its text is copied out before the tree goes.
        const std::optional<DatabaseTree> tree = DatabaseFile::In(server).Peek();
        const nlohmann::ordered_json* record = tree ? tree->Find("au/" + accountId) : nullptr;
        return record == nullptr ? std::string() : record->dump();
    }

    // Named after the process and the test, so that no test finds a database made by another and
    // skips the seeding.
    const std::filesystem::path server = std::filesystem::temp_directory_path() /
                                         ("glyphstead-database-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::TestApp app;
    engine::Lifetime owner;
    std::vector<Heard> heard;
};

// A path with no node is a successful read with empty text, which differs from the "{}" of an
// empty record.
TEST_F(LocalDatabaseClientTest, AGetWalksThePathToItsNode) {
    LocalDatabaseClient client(DatabaseBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"database": {
        "records": {"p1": {"lv": 12, "cn": {"gold": 40}, "nm": "Ana"}, "p2": {}}}})")),
                                                       server));
    struct Case {
        std::string path;
        std::string json;
    };
    // Slashes at either end are ignored, a step below a number finds nothing, and "records" is a
    // name in the platform file, not a path in the database.
    for (const Case& c : {Case{"au/p1", R"({"lv":12,"cn":{"gold":40},"nm":"Ana"})"},
                          Case{"au/p1/cn/gold", "40"},
                          Case{"au/p1/nm", "\"Ana\""},
                          Case{"/au/p2/", "{}"},
                          Case{"au/p3", ""},
                          Case{"au/p1/lv/deeper", ""},
                          Case{"records/p1", ""}}) {
        heard.clear();
        Ask(client, Kind::Read, c.path);
        app.Advance(1.0);
        ASSERT_EQ(heard.size(), 1u) << c.path;
        EXPECT_EQ(heard[0].status, Status::Success) << c.path;
        EXPECT_EQ(heard[0].json, c.json) << c.path;
        EXPECT_EQ(heard[0].error, "") << c.path;
    }
}

// A failed or cancelled write leaves the record alone, while a silent or late one changes it all
// the same. The caller therefore cannot take a missing answer to mean that nothing was stored.
TEST_F(LocalDatabaseClientTest, EachKindOfRequestEndsAsItsOutcomeSaysAndSilentOrLateChangesStillHappen) {
    constexpr const char* kUnchanged = R"({"c":5,"lc":2})";
    struct Case {
        const char* members;
        Kind kind;
        // Seconds from the request to its answer; none when it never comes.
        std::optional<double> answeredAfter;
        // Not looked at when no answer is due.
        Status status;
        std::string json;
        std::string error;
        // The text of p1 in the server's file afterwards; empty when the record is gone.
        std::string recordAfter;
    };
    // A late answer takes the latency plus the delay: 0.5 + 11 = 11.5 s where lateSeconds is
    // given, and 15.5 s with the default delay. The update sends just c, so lc stays 2 wherever it
    // is applied.
    const Case cases[] = {
        {R"("read": "success")", Kind::Read, 0.5, Status::Success, kUnchanged, "", kUnchanged},
        {R"("read": "failure")", Kind::Read, 0.5, Status::Failed, "", "down for the night", kUnchanged},
        {R"("read": "cancelled")", Kind::Read, 0.5, Status::Failed, "", "the request was cancelled", kUnchanged},
        {R"("read": "silence")", Kind::Read, std::nullopt, Status::Failed, "", "", kUnchanged},
        {R"("read": "late")", Kind::Read, 15.5, Status::Success, kUnchanged, "", kUnchanged},
        {R"("update": "success")", Kind::Update, 0.5, Status::Success, "", "", R"({"c":9,"lc":2})"},
        {R"("update": "failure")", Kind::Update, 0.5, Status::Failed, "", "down for the night", kUnchanged},
        {R"("update": "cancelled")", Kind::Update, 0.5, Status::Cancelled, "", "the request was cancelled", kUnchanged},
        {R"("update": "silence")", Kind::Update, std::nullopt, Status::Failed, "", "", R"({"c":9,"lc":2})"},
        {R"("update": "late", "lateSeconds": 11)", Kind::Update, 11.5, Status::Success, "", "", R"({"c":9,"lc":2})"},
        {R"("remove": "success")", Kind::Remove, 0.5, Status::Success, "", "", ""},
        {R"("remove": "failure")", Kind::Remove, 0.5, Status::Failed, "", "down for the night", kUnchanged},
        {R"("remove": "cancelled")", Kind::Remove, 0.5, Status::Cancelled, "", "the request was cancelled", kUnchanged},
        {R"("remove": "silence")", Kind::Remove, std::nullopt, Status::Failed, "", "", ""},
        {R"("remove": "late")", Kind::Remove, 15.5, Status::Success, "", "", ""},
    };
    for (const Case& c : cases) {
        // An existing database is not seeded again, so each case needs an empty server before its
        // client is built.
        std::filesystem::remove_all(server);
        heard.clear();
        LocalDatabaseClient client(Behaviour(c.members));
        Ask(client, c.kind, "au/p1", c.kind == Kind::Update ? R"({"c": 9})" : "");
        if (!c.answeredAfter) {
            // Well past the longest delay in the table, 15.5 s, so a late answer cannot pass for
            // silence.
            app.Advance(30.0);
            EXPECT_TRUE(heard.empty()) << c.members;
        } else {
            // Brackets the answer: for 0.5 s nothing at 0.4 s, then exactly one by 0.6 s.
            app.Advance(*c.answeredAfter - 0.1);
            EXPECT_TRUE(heard.empty()) << c.members << ": not before its time";
            app.Advance(0.2);
            ASSERT_EQ(heard.size(), 1u) << c.members;
            EXPECT_EQ(heard[0].status, c.status) << c.members;
            EXPECT_EQ(heard[0].json, c.json) << c.members;
            EXPECT_EQ(heard[0].error, c.error) << c.members;
        }
        EXPECT_EQ(Record("p1"), c.recordAfter) << c.members;
        EXPECT_EQ(client.Calls(), (std::vector<LocalDatabaseClient::Call>{
                                      {c.kind, "au/p1", c.kind == Kind::Update ? R"({"c": 9})" : ""}}))
            << c.members;
    }
}

// A field that exists is replaced in place, a new one goes to the end, and one the update does not
// name stays.
TEST_F(LocalDatabaseClientTest, AnUpdateMergesItsFieldsKeepingTheRecordsOthersInTheirOrder) {
    LocalDatabaseClient client(Behaviour("", R"({"p1": {"os": 1, "c": 5, "lc": 2, "old": "from 1.0", "ts": 10}})"));
    Ask(client, Kind::Update, "au/p1", R"({"ts": 20, "lc": 3, "al": [{"id": 1, "data": {"s": 2}}], "c": 7})");
    // There is no p9 yet; the update creates it.
    Ask(client, Kind::Update, "au/p9", R"({"c": 1})");
    // Valid JSON but not an object. It is refused just like the text on the next line, which does
    // not parse.
    Ask(client, Kind::Update, "au/p1", R"([1, 2])");
    Ask(client, Kind::Update, "au/p1", "not json");
    app.Advance(1.0);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].status, Status::Success);
    EXPECT_EQ(heard[1].status, Status::Success);
    // The positions of the third and fourth requests in the list.
    for (const std::size_t refused : {2u, 3u}) {
        EXPECT_EQ(heard[refused].status, Status::Failed) << heard[refused].what;
        EXPECT_EQ(heard[refused].error, "an update must be a JSON object") << heard[refused].what;
    }
    // The update names ts first, yet os, c, lc, old and ts keep their old places; al is new and
    // comes last.
    EXPECT_EQ(Record("p1"), R"({"os":1,"c":7,"lc":3,"old":"from 1.0","ts":20,"al":[{"id":1,"data":{"s":2}}]})");
    EXPECT_EQ(Record("p9"), R"({"c":1})");
}

// Separates when a write is applied from when it is answered. Three updates and a read go out
// together, the first silent and the second late.
TEST_F(LocalDatabaseClientTest, RequestsTakeEffectInTheOrderMadeWhateverTheirAnswersDo) {
    LocalDatabaseClient client(Behaviour());
    // The behaviour changes between requests and those already made keep the outcome they had, so
    // one client can have all three kinds under way.
    client.SetBehaviour(Behaviour(R"("update": "silence")"));
    Ask(client, Kind::Update, "au/p1", R"({"c": 1})");
    client.SetBehaviour(Behaviour(R"("update": "late", "lateSeconds": 11)"));
    Ask(client, Kind::Update, "au/p1", R"({"lc": 4, "c": 2})");
    client.SetBehaviour(Behaviour());
    Ask(client, Kind::Update, "au/p1", R"({"c": 3})");
    Ask(client, Kind::Read, "au/p1");

    app.Advance(1.0);
    EXPECT_EQ(HeardInOrder(), (std::vector<std::string>{R"(au/p1 {"c": 3})", "au/p1"}));
    ASSERT_EQ(heard.size(), 2u);
    // c goes 1, 2, 3 in the order made, and lc is 4 from the late update, whose answer has not
    // come yet.
    EXPECT_EQ(heard[1].json, R"({"c":3,"lc":4})") << "the read sees the silent and the late write";
    // Counts requests held back by the network, so the late answer still to come is not included.
    EXPECT_EQ(client.Waiting(), 0u);
    // Makes 12 s in all, past the 11.5 s at which the late answer is due.
    app.Advance(11.0);
    EXPECT_EQ(HeardInOrder(),
              (std::vector<std::string>{R"(au/p1 {"c": 3})", "au/p1", R"(au/p1 {"lc": 4, "c": 2})"}));
    // Applying the write at its answer would have set c back to 2.
    EXPECT_EQ(Record("p1"), R"({"c":3,"lc":4})") << "the late answer does not apply its write again";
}

// Requests made offline are held without touching the server, and go out in their order once the
// network is back.
TEST_F(LocalDatabaseClientTest, OfflineRequestsWaitForTheNetworkThenGoInOrder) {
    LocalDatabaseClient client(Behaviour());
    // Forced off after the client is built, so p1 is already seeded when the record is checked
    // below.
    engine::NetworkReachability::Force(false);
    Ask(client, Kind::Update, "au/p1", R"({"c": 3})");
    Ask(client, Kind::Read, "au/p1/c");
    Ask(client, Kind::Remove, "au/p2");
    app.Advance(5.0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(client.Waiting(), 3u);
    EXPECT_EQ(Record("p1"), R"({"c":5,"lc":2})");

    engine::NetworkReachability::Force(true);
    // At 0.4 s nothing may arrive. Had the 5 s offline counted towards the latency, the answers
    // would be here already.
    app.Advance(0.4);
    EXPECT_TRUE(heard.empty()) << "the latency counts from the moment they go out";
    app.Advance(0.2);
    EXPECT_EQ(HeardInOrder(), (std::vector<std::string>{R"(au/p1 {"c": 3})", "au/p1/c", "au/p2"}));
    ASSERT_EQ(heard.size(), 3u);
    // The read was queued behind the update, so it sees 3 and not the seeded 5.
    EXPECT_EQ(heard[1].json, "3");
    EXPECT_EQ(Record("p2"), "");
}

// What decides about seeding is whether a database exists, not whether it has records in it.
TEST_F(LocalDatabaseClientTest, TheRecordsSeedOnlyAServerThatNeverHadADatabase) {
    {
        // The inner scope destroys the client, as the end of a run would, and leaves its file for
        // the next one.
        LocalDatabaseClient first(Behaviour());
        EXPECT_EQ(Record("p1"), R"({"c":5,"lc":2})") << "seeded before any request";
        Ask(first, Kind::Update, "au/p1", R"({"lc": 9})");
        Ask(first, Kind::Remove, "au/p2");
        app.Advance(1.0);
    }
    {
        // Other records than before, to show they are ignored: neither c = 100 nor p7 may turn up.
        LocalDatabaseClient restarted(Behaviour("", R"({"p1": {"c": 100}, "p7": {"c": 1}})"));
        Ask(restarted, Kind::Read, "au");
        app.Advance(1.0);
        ASSERT_EQ(heard.size(), 3u);
        // Index 2, because the first client's two writes are already in the list. p2 was removed
        // and is absent.
        EXPECT_EQ(heard[2].json, R"({"p1":{"c":5,"lc":9}})") << "a database read back keeps what it holds";
        Ask(restarted, Kind::Remove, "au/p1");
        app.Advance(1.0);
    }
    // By now both records are gone but the file is there with an empty "au", so this client's
    // records are not put in.
    LocalDatabaseClient emptied(Behaviour());
    EXPECT_EQ(DatabaseFile::In(server).Peek()->Root().dump(), R"({"au":{}})") << "removed records never come back";

    // Without a server folder the database lasts for the run.
    const DatabaseBehaviour inMemory = DatabaseBehaviour::From(
        PlatformFile(nlohmann::ordered_json::parse(R"({"database": {"records": {"p1": {"c": 5}}}})")));
    EXPECT_TRUE(inMemory.file.empty());
    LocalDatabaseClient run(inMemory);
    Ask(run, Kind::Update, "au/p1", R"({"lc": 1})");
    app.Advance(1.0);
    EXPECT_EQ(run.Server().Find("au/p1")->dump(), R"({"c":5,"lc":1})");
    // Another client from the same behaviour starts from the seed again, without the lc written
    // above: in memory nothing is shared.
    EXPECT_EQ(LocalDatabaseClient(inMemory).Server().Find("au/p1")->dump(), R"({"c":5})");
}

// Two clients on one folder each see what the other wrote, though neither is told of it. Both
// start from empty records, so the content comes from the requests alone.
TEST_F(LocalDatabaseClientTest, TwoDevicesOnOneServerFolderShareOneCloud) {
    LocalDatabaseClient deviceA(Behaviour("", "{}"));
    LocalDatabaseClient deviceB(Behaviour(R"("latencySeconds": 0.1)", "{}"));
    Ask(deviceA, Kind::Update, "au/ana", R"({"c": 10, "lc": 4})");
    app.Advance(1.0);
    // Made before the device's own update, so it returns lc 4 as the other device wrote it.
    Ask(deviceB, Kind::Read, "au/ana");
    Ask(deviceB, Kind::Update, "au/ana", R"({"lc": 5})");
    app.Advance(1.0);
    Ask(deviceA, Kind::Read, "au/ana");
    app.Advance(1.0);
    // In order: the first device's update, the second one's read and update, then the first one's
    // read.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1].json, R"({"c":10,"lc":4})");
    EXPECT_EQ(heard[3].json, R"({"c":10,"lc":5})");
    EXPECT_EQ(deviceA.Server().Root(), deviceB.Server().Root());
}

// The line is drawn at going out. A request sent while online is stored even if its client is
// destroyed at once; one still waiting for the network goes with the client.
TEST_F(LocalDatabaseClientTest, WhatWentOutReachesTheServerWhenTheClientGoesAndWhatWaitsForTheNetworkIsLost) {
    auto client = std::make_unique<LocalDatabaseClient>(Behaviour(R"("update": "silence")"));
    Ask(*client, Kind::Update, "au/p1", R"({"c": 7})");
    // No time has passed since the request, so not even the latency is over.
    client.reset();
    EXPECT_EQ(Record("p1"), R"({"c":7,"lc":2})");

    engine::NetworkReachability::Force(false);
    // Finds the existing database, so c starts at 7 here and not at the seeded 5.
    client = std::make_unique<LocalDatabaseClient>(Behaviour());
    Ask(*client, Kind::Update, "au/p1", R"({"c": 8})");
    app.Advance(1.0);
    client.reset();
    // The network comes back after the client has gone, so a request that somehow outlived it
    // would show up as c = 8.
    engine::NetworkReachability::Force(true);
    app.Advance(1.0);
    EXPECT_EQ(Record("p1"), R"({"c":7,"lc":2})");
    EXPECT_TRUE(heard.empty());
}

// The token governs the callback, not the request: both answers are dropped, but c still becomes
// 6.
TEST_F(LocalDatabaseClientTest, AnAnswerToACallerThatHasGoneIsDroppedButItsChangeStillHappens) {
    LocalDatabaseClient client(Behaviour());
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    client.Get("au/p1", caller->Token(), [&](const DatabaseClient::Read&) { answered = true; });
    client.Update("au/p1", R"({"c": 6})", caller->Token(), [&](const DatabaseClient::Write&) { answered = true; });
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
    EXPECT_EQ(Record("p1"), R"({"c":6,"lc":2})");
}

TEST_F(LocalDatabaseClientTest, ADamagedDatabaseIsMovedAsideAndTheServerStartsAfresh) {
    // A hundred nested arrays: well-formed JSON, but not an object and very deep.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    for (const std::string& damaged : {std::string("{\"au\": {\"p1\""), std::string("[1, 2]"), deep}) {
        std::filesystem::remove_all(server);
        std::filesystem::create_directories(server);
        const std::filesystem::path file = DatabaseFile::In(server).Path();
        std::ofstream(file) << damaged;
        // The file is read while the client is built, so the capture has to start before that.
        engine::LogCapture log;
        LocalDatabaseClient client(Behaviour());
        EXPECT_TRUE(log.Contains("is not a JSON object; moved aside to " + file.string() + ".unreadable")) << damaged;
        std::ifstream aside(file.string() + ".unreadable");
        // The damaged text is kept byte for byte, so it can still be looked at.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
        // With the damaged file out of the way the server counts as new, so the records are seeded
        // again.
        EXPECT_EQ(Record("p1"), R"({"c":5,"lc":2})") << damaged;
    }
}

TEST_F(LocalDatabaseClientTest, AChangeTheServerCannotStoreFails) {
    std::filesystem::create_directories(server.parent_path());
    // A plain file where the folder belongs means that nothing can be created beneath it, whatever
    // rights the test runs with.
    std::ofstream(server) << "a file where the server folder should be";
    LocalDatabaseClient client(Behaviour());
    // Started after the client is built, so the count below covers the two changes and not what
    // building logged.
    engine::LogCapture log;
    Ask(client, Kind::Update, "au/p1", R"({"c": 1})");
    Ask(client, Kind::Remove, "au/p1");
    app.Advance(1.0);
    ASSERT_EQ(heard.size(), 2u);
    for (const Heard& answer : heard) {
        EXPECT_EQ(answer.status, Status::Failed) << answer.what;
        EXPECT_EQ(answer.error, "the database cannot store the change") << answer.what;
    }
    EXPECT_EQ(log.Count("cannot be stored"), 2u);
}

// Each member is judged on its own: a wrong one keeps its default and is logged, without spoiling
// the others.
TEST(DatabaseBehaviourTest, ReadsEachKindsOutcomeAndLeavesOutWhatIsOfTheWrongForm) {
    const DatabaseBehaviour healthy;
    const DatabaseBehaviour scripted = DatabaseBehaviour::From(
        PlatformFile(nlohmann::ordered_json::parse(R"({"database": {
            "read": "late", "update": "cancelled", "remove": "failure", "lateSeconds": 20, "latencySeconds": 0}})")),
        "/srv/cloud");
    EXPECT_EQ(scripted.read, DatabaseBehaviour::Outcome::Late);
    EXPECT_EQ(scripted.update, DatabaseBehaviour::Outcome::Cancelled);
    EXPECT_EQ(scripted.remove, DatabaseBehaviour::Outcome::Failure);
    EXPECT_DOUBLE_EQ(scripted.lateSeconds, 20.0);
    // Zero is accepted as a latency, while the -1 below is refused.
    EXPECT_DOUBLE_EQ(scripted.latencySeconds, 0.0);
    EXPECT_EQ(scripted.file, std::filesystem::path("/srv/cloud/database.json"));

    engine::LogCapture log;
    const DatabaseBehaviour read = DatabaseBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"database": {
        "records": {"p1": {"lv": 3}, "p2": [1, 2], "p3": "text"}, "read": "never", "update": 1,
        "error": "", "latencySeconds": -1, "lateSeconds": "soon"}})")));
    // Just the record that is an object survives; the list and the text are left out one by one.
    EXPECT_EQ(read.records, nlohmann::ordered_json::parse(R"({"p1": {"lv": 3}})"));
    EXPECT_EQ(read.read, healthy.read);
    EXPECT_EQ(read.update, healthy.update);
    EXPECT_EQ(read.error, healthy.error);
    EXPECT_DOUBLE_EQ(read.latencySeconds, healthy.latencySeconds);
    EXPECT_DOUBLE_EQ(read.lateSeconds, healthy.lateSeconds);
    EXPECT_TRUE(log.Contains("\"database.records.p2\" must be an object"));
    // Two bad records, read, update, the empty error and the two times make seven.
    EXPECT_EQ(log.Count("[LocalDatabase] platform file: \"database."), 7u);

    log.Clear();
    // When the records as a whole are not an object, none is taken, not even the object inside the
    // list.
    const DatabaseBehaviour listed =
        DatabaseBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"database": {"records": [{}]}})")));
    EXPECT_TRUE(listed.records.empty());
    EXPECT_TRUE(log.Contains("\"database.records\" must be an object"));
}

} // namespace
} // namespace platform
