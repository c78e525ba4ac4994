/*
 * Runs a LocalAnalyticsClient against real files in a temporary folder and checks that logged
 * events reach the server's file once and in order. A logged event gets an id, is written to the
 * queue file when its frame ends, or at a pause, and moves to the server file once its latency has
 * passed and the network is up. Tests play several runs of the game by starting a new client on
 * the same folders, and drive frames, time and network state themselves. The files are what joins
 * one run to the next, so most checks read them back from disk.
 */
#include "platform/backend/LocalAnalyticsClient.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/CalendarClock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/net/NetworkReachability.h"

namespace platform {
namespace {

using Form = LocalAnalyticsClient::Call::Form;
using Ids = std::vector<std::int64_t>;

// Binary mode keeps the bytes as they are, for exact comparison and for putting a file back
// unchanged. A file that does not exist reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

Ids IdsOf(const std::vector<AnalyticsRecord>& records) {
    Ids ids;
    for (const AnalyticsRecord& record : records) {
        ids.push_back(record.id);
    }
    return ids;
}

std::vector<std::string> NamesOf(const std::vector<AnalyticsRecord>& records) {
    std::vector<std::string> names;
    for (const AnalyticsRecord& record : records) {
        names.push_back(record.name);
    }
    return names;
}

// A player's folder and the server's beside it; each client is a run of the game on them, added
// to the app as the game adds it.
class LocalAnalyticsClientTest : public ::testing::Test {
public:
    LocalAnalyticsClientTest()
        : root(std::filesystem::temp_directory_path() /
               ("glyphstead-analytics-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // The folder's name holds the process id and the test's name, so tests do not share files.
        // It is still cleared first, since an aborted run may have left a folder under a process
        // id that is now used again.
        std::filesystem::remove_all(root);
        engine::NetworkReachability::Force(true);
        // A fixed clock lets the expected lines spell out their time in full.
        engine::CalendarClock::SetLocal(engine::DateTime{2026, 6, 15, 12, 0, 0});
        // This frame counts: a test that runs two more before logging finds its events stamped
        // with frame 3.
        app.RunFrames(1);
    }
    ~LocalAnalyticsClientTest() override {
        // The client goes first, while the app it is registered with still exists and before its
        // files are deleted.
        Kill();
        engine::NetworkReachability::Force(std::nullopt);
        std::filesystem::remove_all(root);
    }

    AnalyticsBehaviour Behaviour(const std::string& section = "{}") const {
        // The section is pasted in as the value of "analytics", so it must be valid JSON itself.
        // The default "{}" leaves the reader's defaults in force.
        const auto platform = nlohmann::ordered_json::parse(R"({"analytics": )" + section + "}");
        return AnalyticsBehaviour::From(PlatformFile(platform), root / "user", root / "server");
    }

    // Calling this again is a restart: the old client is dropped and a new one opens on the same
    // folders. A reference from an earlier call dangles after that, which is why tests with
    // several runs go through the client member. With the default latency of 0 an event goes out
    // at the end of the next frame.
    LocalAnalyticsClient& Start(const std::string& section = R"({"latencySeconds": 0})") {
        Kill();
        client = std::make_unique<LocalAnalyticsClient>(Behaviour(section));
        app.AddService(*client);
        return *client;
    }

    // The run ends with no teardown: the client goes without writing anything more.
    void Kill() {
        if (client) {
            // Taken out of the app before it is destroyed, or the next frame would reach a client
            // that is gone.
            app.RemoveService(*client);
            client.reset();
        }
    }

    std::filesystem::path QueueFile() const { return root / "user" / "analytics_queue.jsonl"; }
    std::filesystem::path ServerFile() const { return root / "server" / "analytics.jsonl"; }
    // Parsed from disk on each call, so a check sees what another process would find there and not
    // what the client remembers.
    std::vector<AnalyticsRecord> Server() const { return AnalyticsRecord::ReadLines(ServerFile(), "[Test]"); }
    std::vector<AnalyticsRecord> QueueOnDisk() const { return AnalyticsRecord::ReadLines(QueueFile(), "[Test]"); }

    const std::filesystem::path root;
    engine::TestApp app;
    std::unique_ptr<LocalAnalyticsClient> client;
};

TEST_F(LocalAnalyticsClientTest, TheServerTakesOneLinePerEventWithItsParametersInOrder) {
    LocalAnalyticsClient& analytics = Start();
    app.RunFrames(2);
    analytics.LogEvent("app_open");
    analytics.LogEvent("level_start", AnalyticsParameter("level", 7));
    analytics.LogEvent("purchase", {{"item", "coins_pack"}, {"price", 1.5}, {"count", std::int64_t{3}}});
    EXPECT_TRUE(Server().empty()) << "nothing reaches the server before the frame ends";
    app.RunFrames(1);

    // The raw text is compared, since reading it back would hide a change in the order of members,
    // in spacing or in the line ends. A whole number has no fraction, while 1.5 keeps its own.
    EXPECT_EQ(ReadText(ServerFile()),
              R"({"id":1,"name":"app_open","parameters":[],"frame":3,"time":"2026-06-15 12:00:00"})" "\n"
              R"({"id":2,"name":"level_start","parameters":[{"name":"level","value":7}],"frame":3,"time":"2026-06-15 12:00:00"})" "\n"
              R"({"id":3,"name":"purchase","parameters":[{"name":"item","value":"coins_pack"},{"name":"price","value":1.5},)"
              R"({"name":"count","value":3}],"frame":3,"time":"2026-06-15 12:00:00"})" "\n");
    EXPECT_TRUE(analytics.Queued().empty());
    EXPECT_TRUE(QueueOnDisk().empty());
    // The client notes which form of LogEvent was called, even though the three forms end up as
    // the same kind of record. The last member says whether the call threw.
    const std::vector<LocalAnalyticsClient::Call> expected{
        {Form::Name, "app_open", {}, false},
        {Form::Parameter, "level_start", {{"level", 7}}, false},
        {Form::List, "purchase", {{"item", "coins_pack"}, {"price", 1.5}, {"count", std::int64_t{3}}}, false}};
    EXPECT_EQ(analytics.Calls(), expected);
    EXPECT_EQ(analytics.Sent(), Server());
}

TEST(AnalyticsRecordTest, ALineReadsBackAsTheEventItWasWrittenFrom) {
    // The records hold what could break a format of one event per line: quotes, backslashes, line
    // breaks and a control character, besides letters outside ASCII. The whole number is -(2^53 +
    // 1), which a double cannot hold, so it comes back intact only if it is never turned into one.
    const std::vector<AnalyticsRecord> records{
        {1, "plain", {}, 0, "2026-06-15 12:00:00"},
        {2, "quoted \"name\"", {{"path", "C:\\dir"}, {"lines", "one\ntwo\t\x01"}}, 5, "t"},
        {3, "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE", {{"word", "\xD0\xBA\xD0\xBE\xD1\x82"}}, 6, "t"},
        {4, "numbers", {{"whole", std::int64_t{-9007199254740993}}, {"real", 2.0}, {"small", 1e-7}, {"big", 1e300}}, 7, "t"},
    };
    for (const AnalyticsRecord& record : records) {
        const std::string line = record.ToLine();
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(AnalyticsRecord::FromLine(line), record) << line;
    }
    // Written as 2 it would read back as a whole number, and the record would no longer equal the
    // one it came from.
    EXPECT_NE(records[3].ToLine().find(R"("value":2.0})"), std::string::npos) << "a real stays a real";
}

TEST_F(LocalAnalyticsClientTest, IdsStayUniqueAcrossRunsAndEachReachesTheServerOnce) {
    Start().LogEvent("first");
    client->LogEvent("second");
    app.RunFrames(1);
    // The queue was emptied when the first two events went out, yet this event must get id 3.
    // Numbering therefore cannot start again from an empty queue.
    Start().LogEvent("third");
    app.RunFrames(3);
    engine::NetworkReachability::Force(false);
    client->LogEvent("fourth");
    app.RunFrames(1);
    // The fourth event is only in the queue file at this point. The next run has to send it ahead
    // of its own event, and must number that one 5.
    Kill();
    engine::NetworkReachability::Force(true);
    Start().LogEvent("fifth");
    app.RunFrames(2);
    // A run that logs nothing: if an earlier event were sent again on starting, it would show up
    // here as a sixth line.
    Start();
    app.RunFrames(2);

    EXPECT_EQ(IdsOf(Server()), (Ids{1, 2, 3, 4, 5}));
    EXPECT_EQ(NamesOf(Server()), (std::vector<std::string>{"first", "second", "third", "fourth", "fifth"}));
}

TEST_F(LocalAnalyticsClientTest, OfflineEventsWaitOnDiskFromTheirFramesEndAndGoOutInOrderOnceOnline) {
    engine::NetworkReachability::Force(false);
    LocalAnalyticsClient& analytics = Start();
    analytics.LogEvent("a");
    app.RunFrames(1);
    EXPECT_EQ(NamesOf(QueueOnDisk()), (std::vector<std::string>{"a"}));
    analytics.LogEvent("b");
    analytics.LogEvent("c", AnalyticsParameter("where", "home"));
    app.RunFrames(1);
    // Disk and memory must agree after each frame, as a kill could come at any time and leave only
    // the file.
    EXPECT_EQ(QueueOnDisk(), analytics.Queued());
    EXPECT_EQ(NamesOf(QueueOnDisk()), (std::vector<std::string>{"a", "b", "c"}));
    // Thirty more frames offline must neither send the events nor drop them.
    app.RunFrames(30);
    EXPECT_TRUE(Server().empty());

    engine::NetworkReachability::Force(true);
    app.RunFrames(1);
    EXPECT_EQ(NamesOf(Server()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Server()[2].parameters, (std::vector<AnalyticsParameter>{{"where", "home"}}));
    EXPECT_TRUE(QueueOnDisk().empty());
}

TEST_F(LocalAnalyticsClientTest, EventsWaitTheirLatencyAndAPauseWritesThoseLoggedAfterTheFrame) {
    LocalAnalyticsClient& analytics = Start(R"({"latencySeconds": 2})");
    analytics.LogEvent("early");
    app.Advance(1.0);
    analytics.LogEvent("late");
    // The clock is now at 2.5: "early" has waited 2.5 seconds and goes out, while "late", logged
    // at 1.0, has waited 1.5 of its 2 and stays in the queue.
    app.Advance(1.5);
    EXPECT_EQ(NamesOf(Server()), (std::vector<std::string>{"early"}));
    EXPECT_EQ(NamesOf(QueueOnDisk()), (std::vector<std::string>{"late"}));

    // Raised by a pause handler, between frames, as the game's quit report is.
    analytics.LogEvent("app_quit");
    // No frame ends between this event and the kill, so the pause alone has to bring it to disk.
    // The kill itself writes nothing.
    app.Pause(true);
    Kill();
    EXPECT_EQ(NamesOf(QueueOnDisk()), (std::vector<std::string>{"late", "app_quit"}));
    Start();
    app.RunFrames(1);
    EXPECT_EQ(NamesOf(Server()), (std::vector<std::string>{"early", "late", "app_quit"}));
}

// Every way a run can end between the client's two writes, and what the server holds after the
// next run online: each event once, in order.
TEST_F(LocalAnalyticsClientTest, ARunKilledAnywhereNeitherLosesNorRepeatsAnEvent) {
    // A case's function plays one run and leaves the files as that kind of kill would. The loop
    // below ends the run and does the recovery, the same for all cases.
    struct Case {
        const char* name;
        std::function<void(LocalAnalyticsClientTest&)> run;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"offline, killed after the frame",
         [](LocalAnalyticsClientTest& test) {
             engine::NetworkReachability::Force(false);
             test.Start().LogEvent("a");
             test.client->LogEvent("b");
             test.app.RunFrames(1);
         },
         {"a", "b"}},
        {"online, killed before the latency passed",
         [](LocalAnalyticsClientTest& test) {
             test.Start(R"({"latencySeconds": 5})").LogEvent("a");
             test.app.RunFrames(1);
         },
         {"a"}},
        {"killed after the server took them, before the queue was rewritten",
         [](LocalAnalyticsClientTest& test) {
             engine::NetworkReachability::Force(false);
             test.Start().LogEvent("a");
             test.client->LogEvent("b");
             test.app.RunFrames(1);
             // The queue is saved before the send and put back after it, so both files hold a and
             // b, as if the run had died between the two writes. The next run must see that the
             // server already has them and not send them again.
             const std::string queue = ReadText(test.QueueFile());
             engine::NetworkReachability::Force(true);
             test.app.RunFrames(1);
             std::ofstream(test.QueueFile(), std::ios::binary) << queue;
         },
         {"a", "b"}},
        {"killed in the middle of the server's append",
         [](LocalAnalyticsClientTest& test) {
             engine::NetworkReachability::Force(false);
             test.Start().LogEvent("a");
             test.client->LogEvent("b");
             test.app.RunFrames(1);
             const std::vector<AnalyticsRecord> queued = test.client->Queued();
             std::filesystem::create_directories(test.ServerFile().parent_path());
             // The server's file gets the whole first line and half of the second, with no line
             // end. The next run must keep a, send b again, and not let b's new line run on from
             // the broken half.
             const std::string second = queued[1].ToLine();
             std::ofstream(test.ServerFile(), std::ios::binary) << queued[0].ToLine() << "\n"
                                                                 << second.substr(0, second.size() / 2);
         },
         {"a", "b"}},
        {"killed in the frame that logged it, before its end",
         [](LocalAnalyticsClientTest& test) {
             test.Start().LogEvent("a");
             test.app.RunFrames(1);
             // Marks the limit of the promise: an event is kept from the end of its frame on. This
             // one never reaches the end of a frame, so it is not among the expected names.
             test.client->LogEvent("lost with its frame");
         },
         {"a"}},
    };
    for (const Case& testCase : cases) {
        std::filesystem::remove_all(root);
        testCase.run(*this);
        Kill();
        // Some cases leave the network forced off. Both the recovery below and the next case count
        // on it being on.
        engine::NetworkReachability::Force(true);
        Start();
        app.RunFrames(2);
        // The first recovery run may deliver what was left over; this second one must find nothing
        // more to send.
        Start();
        app.RunFrames(2);
        EXPECT_EQ(NamesOf(Server()), testCase.expected) << testCase.name;
        EXPECT_EQ(IdsOf(Server()).size(), testCase.expected.size()) << testCase.name;
        EXPECT_TRUE(QueueOnDisk().empty()) << testCase.name;
    }
}

TEST_F(LocalAnalyticsClientTest, AScriptedFailureThrowsAndKeepsNothingOfThatEvent) {
    struct Case {
        const char* throws;
        std::vector<bool> threw;
        std::vector<std::string> sent;
    };
    // The "throws" member takes a switch or a position: true makes each call throw, while 2 makes
    // just the second call throw, so "one" and "three" still go out.
    const std::vector<Case> cases{
        {"false", {false, false, false}, {"one", "two", "three"}},
        {"true", {true, true, true}, {}},
        {"2", {false, true, false}, {"one", "three"}},
    };
    for (const Case& testCase : cases) {
        std::filesystem::remove_all(root);
        LocalAnalyticsClient& analytics = Start(std::string(R"({"latencySeconds": 0, "throws": )") + testCase.throws + "}");
        std::vector<bool> threw;
        for (const std::string name : {"one", "two", "three"}) {
            try {
                analytics.LogEvent(name, AnalyticsParameter("n", 1));
                threw.push_back(false);
            } catch (const std::runtime_error&) {
                threw.push_back(true);
            }
        }
        app.RunFrames(1);
        EXPECT_EQ(threw, testCase.threw) << testCase.throws;
        EXPECT_EQ(NamesOf(Server()), testCase.sent) << testCase.throws;
        // A call that threw is recorded as well, so there are three even when nothing was sent.
        // The assertion also guards the index on the next line.
        ASSERT_EQ(analytics.Calls().size(), 3u);
        EXPECT_EQ(analytics.Calls()[1].threw, testCase.threw[1]) << testCase.throws;
        // The expected ids are 1 up to the number of events sent. With "2" scripted, "one" has id
        // 1 and "three" has id 2, leaving no gap for the refused event.
        Ids consecutive;
        for (std::size_t index = 0; index < testCase.sent.size(); ++index) {
            consecutive.push_back(static_cast<std::int64_t>(index) + 1);
        }
        EXPECT_EQ(IdsOf(Server()), consecutive) << "a refused event takes no id";
    }
}

TEST_F(LocalAnalyticsClientTest, BadQueueLinesAndBadMembersAreLoggedAndSkipped) {
    engine::LogCapture log;
    std::filesystem::create_directories(QueueFile().parent_path());
    // A good record stands between two bad lines, one that is not JSON and one whose id is a text,
    // to show that reading goes on after a bad line.
    std::ofstream(QueueFile()) << "not json\n"
                               << AnalyticsRecord{4, "kept", {}, 9, "2026-06-15 12:00:00"}.ToLine() << "\n"
                               << R"({"id":"x","name":"bad"})" << "\n";
    const AnalyticsBehaviour behaviour = Behaviour(R"({"latencySeconds": -1, "throws": 0})");
    // A negative latency falls back to the default of 0.3, and a position of 0 counts as bad,
    // which leaves no failure scripted.
    EXPECT_DOUBLE_EQ(behaviour.latencySeconds, 0.3);
    EXPECT_FALSE(behaviour.throwsEvery);
    EXPECT_EQ(behaviour.throwsNth, 0);
    EXPECT_TRUE(log.Contains("analytics.latencySeconds"));
    EXPECT_TRUE(log.Contains("analytics.throws"));

    Start().LogEvent("next");
    app.RunFrames(1);
    EXPECT_EQ(log.Count("is not an analytics event"), 2u);
    EXPECT_EQ(NamesOf(Server()), (std::vector<std::string>{"kept", "next"}));
    // The new event gets 5, one more than the id found in the queue, although the server has
    // received nothing yet. Starting from 1 would risk a clash with events still waiting.
    EXPECT_EQ(IdsOf(Server()), (Ids{4, 5}));
}

} // namespace
} // namespace platform
