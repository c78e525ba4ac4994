/*
 * Runs LocalNotificationClient against a state file in a temporary folder, with TestApp moving
 * time forward by hand. A test scripts the user's answer in a NotificationBehaviour, registers a
 * channel, schedules notifications and then advances the app until they are due. What was shown is
 * read from the client's lists and from the listener's record. A restart is played by making a
 * second client on the same file, so whatever it knows must have been written by the first one.
 */
#include "platform/notifications/LocalNotificationClient.h"
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Answer = NotificationBehaviour::Answer;
using Permission = NotificationClient::Permission;
using Kind = LocalNotificationClient::Request::Kind;

constexpr const char* kChannel = "ptq_glyphstead_game";

// Gives each test its own folder, a fixed calendar and a record of what the listener heard. Cases
// looped inside one test share all three, so they remove the state file, and clear the record
// where they check it, before starting over.
class LocalNotificationClientTest : public ::testing::Test {
protected:
    // The process id and a random number in the name keep test processes that run side by side out
    // of each other's state files.
    LocalNotificationClientTest()
        : folder(std::filesystem::temp_directory_path() / ("glyphstead-notifications-" + std::to_string(::getpid()) +
                                                           "-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(folder);
        // A fixed noon makes calendar times written out in a test predictable: the entry for
        // 2026-06-20 09:00:00 in the unreadable-file test lies 4 days and 21 hours ahead, so it is
        // still scheduled when it is read.
        engine::CalendarClock::SetLocal({2026, 6, 15, 12, 0, 0});
    }
    ~LocalNotificationClientTest() override { std::filesystem::remove_all(folder); }

    // The permission is answered 1.0 second after it is requested, which is why the tests advance
    // by 1.1 to get past it. No opening notification is scripted unless a test sets one on the
    // returned value.
    NotificationBehaviour Behaviour(Answer answer = Answer::Allowed) const {
        return NotificationBehaviour{answer, 1.0, std::nullopt, folder / "notifications.json"};
    }

    // A client with the channel registered, notifications allowed and the listener recording.
    std::unique_ptr<LocalNotificationClient> Open(NotificationBehaviour behaviour) {
        auto client = std::make_unique<LocalNotificationClient>(std::move(behaviour));
        client->RegisterChannel({kChannel, "Reminders", "Generic notifications", 4, true, false, true, 1, {}});
        client->RequestPermission();
        // Passes the 1.0 second the answer takes. With a Denied or Never behaviour the same steps
        // leave the permission denied or still pending, which the test without the permission
        // relies on.
        app.Advance(1.1);
        // The record belongs to the fixture and not to the client, so it outlives a client that a
        // test destroys.
        client->SetReceivedListener(owner.Token(), [this](int id, const NotificationClient::Notification& shown) {
            received.emplace_back(id, shown.title);
        });
        return client;
    }

    // Everything but the title, time and repeat is fixed, so a test can build the expected
    // notification again and compare it as a whole with one the client returns. Without a repeat
    // it is a one-off.
    static NotificationClient::Notification Reminder(std::string title, engine::CalendarClock::TimePoint at,
                                                     std::optional<std::chrono::seconds> repeat = std::nullopt) {
        NotificationClient::Notification notification;
        notification.title = std::move(title);
        notification.body = "Come back";
        notification.group = kChannel;
        notification.smallIcon = "icon_1";
        notification.largeIcon = "icon_2";
        notification.badgeNumber = 1;
        notification.fireTime = at;
        notification.repeatInterval = repeat;
        return notification;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::TestApp app;
    engine::Lifetime owner;
    std::filesystem::path folder;
    std::vector<std::pair<int, std::string>> received;
};

TEST_F(LocalNotificationClientTest, ThePermissionIsPendingForItsTimeThenAnsweredAsScripted) {
    struct Case {
        Answer answer;
        Permission after;
    };
    for (const Case& c : {Case{Answer::Allowed, Permission::Allowed}, Case{Answer::Denied, Permission::Denied},
                          Case{Answer::Never, Permission::Pending}}) {
        // The client of the previous case kept its answer in this file; left there, it would make
        // the next client start as Allowed or Denied instead of NotRequested.
        std::filesystem::remove(folder / "notifications.json");
        LocalNotificationClient client(Behaviour(c.answer));
        EXPECT_EQ(client.PermissionStatus(), Permission::NotRequested);
        client.RequestPermission();
        app.Advance(0.9);
        EXPECT_EQ(client.PermissionStatus(), Permission::Pending);
        // 0.9 + 0.2 = 1.1 seconds since the request, just past the scripted 1.0. With Never the
        // status is still Pending here.
        app.Advance(0.2);
        EXPECT_EQ(client.PermissionStatus(), c.after);
        LocalNotificationClient again(Behaviour(c.answer));
        EXPECT_EQ(again.PermissionStatus(), c.after == Permission::Pending ? Permission::NotRequested : c.after)
            << "an answer is kept, an open question is not";
    }
}

TEST_F(LocalNotificationClientTest, AnAllowedPermissionStaysAndADeniedOneIsAskedAgain) {
    LocalNotificationClient denied(Behaviour(Answer::Denied));
    denied.RequestPermission();
    app.Advance(1.1);
    // The kept answer wins over the script at the start: this client is scripted to allow but
    // opens as Denied, and changes once it has asked again and the second has passed.
    LocalNotificationClient allowing(Behaviour(Answer::Allowed));
    ASSERT_EQ(allowing.PermissionStatus(), Permission::Denied);
    allowing.RequestPermission();
    app.Advance(1.1);
    EXPECT_EQ(allowing.PermissionStatus(), Permission::Allowed);
    LocalNotificationClient denying(Behaviour(Answer::Denied));
    // The status is checked at once and again after the delay, because asking again could harm it
    // in two ways: by going back to Pending, or by taking the scripted denial later.
    denying.RequestPermission();
    EXPECT_EQ(denying.PermissionStatus(), Permission::Allowed) << "an allowed app is not asked again";
    app.Advance(1.1);
    EXPECT_EQ(denying.PermissionStatus(), Permission::Allowed);
}

TEST_F(LocalNotificationClientTest, SchedulingGivesFreshSystemIdsAnExplicitIdReplacesAndAnUnknownChannelIsRefused) {
    auto client = Open(Behaviour());
    const auto later = engine::CalendarClock::Now() + 1h;
    const int first = client->Schedule(Reminder("one", later), kChannel);
    const int second = client->Schedule(Reminder("two", later), kChannel);
    EXPECT_NE(first, second);
    client->Schedule(Reminder("explicit", later), kChannel, 77);
    // The same id a second time overwrites the entry in place, so 77 appears once in the list
    // below, with the later title.
    client->Schedule(Reminder("replaced", later), kChannel, 77);
    engine::LogCapture log;
    client->Schedule(Reminder("lost", later), "no_such_channel", 78);
    EXPECT_TRUE(log.Contains("no channel \"no_such_channel\" is registered"));
    std::vector<std::pair<int, std::string>> scheduled;
    for (const NotificationState::Entry& entry : client->Scheduled()) {
        scheduled.emplace_back(entry.id, entry.notification.title);
        EXPECT_EQ(entry.channelId, kChannel);
    }
    EXPECT_EQ(scheduled, (std::vector<std::pair<int, std::string>>{{first, "one"}, {second, "two"}, {77, "replaced"}}));
    // Requests are counted, not results: two with system ids, two for 77 and the refused one make
    // 5, although three entries are scheduled.
    EXPECT_EQ(client->Count(Kind::Schedule), 5u);

    client.reset();
    LocalNotificationClient again(Behaviour());
    // The entry "one" is still in the file under the first id. Handing that id out again would
    // replace it, as the explicit id did above.
    EXPECT_NE(again.Schedule(Reminder("three", later), kChannel), first) << "ids stay fresh across runs";
}

TEST_F(LocalNotificationClientTest, ANotificationShowsWhenTheCalendarPassesItsTimeAndARepeatComesBack) {
    auto client = Open(Behaviour());
    const auto start = engine::CalendarClock::Now();
    const int once = client->Schedule(Reminder("once", start + 10s), kChannel);
    const int daily = client->Schedule(Reminder("daily", start + 20s, 24h), kChannel);
    // The clock stands at 9 s, then 11 s, then 21 s after the start, so the one-off due at 10 s
    // and the repeat due at 20 s each fall in a step of their own.
    app.Advance(9.0);
    EXPECT_TRUE(received.empty());
    app.Advance(2.0);
    EXPECT_EQ(received, (std::vector<std::pair<int, std::string>>{{once, "once"}}));
    app.Advance(10.0);
    EXPECT_EQ(received.size(), 2u);
    ASSERT_EQ(client->Scheduled().size(), 1u) << "the one-off leaves the schedule, the repeat stays";
    EXPECT_EQ(client->Scheduled()[0].notification.fireTime, start + 20s + 24h);
    ASSERT_EQ(client->Shown().size(), 2u);
    // Moving the repeat on by 24 hours changes the scheduled entry alone; the shown copy keeps the
    // time it was due.
    EXPECT_EQ(client->Shown()[1].notification, Reminder("daily", start + 20s, 24h)) << "shown as it was scheduled";
    // The clock goes from 21 s to 24 h 21 s after the start, one second past the second showing at
    // 24 h 20 s.
    app.Advance(24.0 * 3600.0);
    EXPECT_EQ(received.back(), (std::pair<int, std::string>{daily, "daily"}));
    EXPECT_EQ(client->Shown().size(), 2u) << "a repeat replaces its shown copy";
}

TEST_F(LocalNotificationClientTest, NothingIsShownWithoutThePermission) {
    for (const Answer answer : {Answer::Denied, Answer::Never}) {
        std::filesystem::remove(folder / "notifications.json");
        received.clear();
        auto client = Open(Behaviour(answer));
        // Open has already advanced the app by 1.1 seconds, so the time is taken afresh here; the
        // 6 seconds that follow pass it by one.
        client->Schedule(Reminder("hidden", engine::CalendarClock::Now() + 5s), kChannel);
        app.Advance(6.0);
        EXPECT_TRUE(received.empty());
        EXPECT_TRUE(client->Shown().empty());
        EXPECT_TRUE(client->Scheduled().empty()) << "its time has passed all the same";
    }
}

TEST_F(LocalNotificationClientTest, ARestartReadsTheStateBackAndShowsWhatCameWhileTheAppWasClosed) {
    const auto start = engine::CalendarClock::Now();
    {
        // The block ends the first client's life, which stands for closing the app. The times
        // count from the start taken before Open, so the 1.1 seconds Open spends do not shift
        // them.
        auto client = Open(Behaviour());
        client->Schedule(Reminder("while closed", start + 1h), kChannel, 1);
        client->Schedule(Reminder("every three days", start + 2h, 72h), kChannel, 2);
        client->Schedule(Reminder("next week", start + 168h), kChannel, 3);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "notifications.json.partial"));
    // At 75 h the one-off of 1 h is past, and so are the repeat's times at 2 h and 74 h. Its next
    // is 2 + 2 * 72 = 146 h, and the one at 168 h is still ahead.
    engine::CalendarClock::Set(start + 75h);
    LocalNotificationClient client(Behaviour());
    client.SetReceivedListener(owner.Token(), [this](int id, const NotificationClient::Notification& shown) {
        received.emplace_back(id, shown.title);
    });
    app.Advance(1.0);
    EXPECT_TRUE(received.empty()) << "the listener hears only of those shown while the app runs";
    EXPECT_EQ(client.PermissionStatus(), Permission::Allowed);
    ASSERT_EQ(client.Channels().size(), 1u);
    EXPECT_EQ(client.Channels()[0],
              (NotificationClient::Channel{kChannel, "Reminders", "Generic notifications", 4, true, false, true, 1, {}}));
    std::vector<int> shown;
    for (const NotificationState::Entry& entry : client.Shown()) {
        shown.push_back(entry.id);
    }
    // The repeat missed two times but is listed once, since its shown copy is kept under its id.
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    ASSERT_EQ(client.Scheduled().size(), 2u);
    EXPECT_EQ(client.Scheduled()[0].notification, Reminder("every three days", start + 146h, 72h))
        << "the repeat moves on past the times it missed";
    EXPECT_EQ(client.Scheduled()[1].notification, Reminder("next week", start + 168h));
}

TEST_F(LocalNotificationClientTest, CancelAndDismissTakeNotificationsOffTheScheduleAndTheScreen) {
    auto client = Open(Behaviour());
    const auto now = engine::CalendarClock::Now();
    // Ids 1 to 3 are due in a second and ids 11 to 13 in an hour, so after two seconds the first
    // three are shown and the others still scheduled.
    for (int id = 1; id <= 3; ++id) {
        client->Schedule(Reminder("soon", now + 1s), kChannel, id);
        client->Schedule(Reminder("later", now + 1h), kChannel, 10 + id);
    }
    app.Advance(2.0);
    client->Cancel(11);
    client->Dismiss(1);
    // Each list went from three to two: Cancel(11) took a scheduled one and left the screen alone,
    // and Dismiss(1) did the reverse.
    EXPECT_EQ(client->Scheduled().size(), 2u);
    EXPECT_EQ(client->Shown().size(), 2u);
    client->CancelAllScheduled();
    client->DismissAllDisplayed();
    EXPECT_TRUE(client->Scheduled().empty());
    EXPECT_TRUE(client->Shown().empty());
    client.reset();
    // A new client on the same file proves that the removals were written too and did not merely
    // empty the lists in memory.
    LocalNotificationClient again(Behaviour());
    EXPECT_TRUE(again.Scheduled().empty());
    EXPECT_TRUE(again.Shown().empty());
}

TEST_F(LocalNotificationClientTest, TheOpeningNotificationIsTheScriptedOneAndATapTakesItOffTheScreen) {
    struct Case {
        const char* name;
        int opened;
        std::optional<std::string> title;
        std::size_t shownAfter;
    };
    // Two notifications are on the screen before the restart. Opening 1 takes it off and leaves
    // one; 2 has autoCancel off and stays; 3 is found in the schedule and 9 nowhere, so for both
    // the screen keeps its two.
    for (const Case& c : {Case{"shown, cancelling itself", 1, "shown", 1}, Case{"shown, staying", 2, "staying", 2},
                          Case{"scheduled", 3, "scheduled", 2}, Case{"unknown", 9, std::nullopt, 2}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "notifications.json");
        {
            auto client = Open(Behaviour());
            const auto now = engine::CalendarClock::Now();
            client->Schedule(Reminder("shown", now + 1s), kChannel, 1);
            NotificationClient::Notification staying = Reminder("staying", now + 1s);
            staying.autoCancel = false;
            client->Schedule(staying, kChannel, 2);
            client->Schedule(Reminder("scheduled", now + 1h), kChannel, 3);
            app.Advance(2.0);
            EXPECT_FALSE(client->LastOpened().has_value());
        }
        // Started before the client is made, so that a line logged during construction is caught
        // as well.
        engine::LogCapture log;
        NotificationBehaviour behaviour = Behaviour();
        behaviour.opened = c.opened;
        LocalNotificationClient client(behaviour);
        const auto opened = client.LastOpened();
        EXPECT_EQ(opened.has_value(), c.title.has_value());
        // A failed EXPECT does not end the test, so both optionals are checked before they are
        // read.
        if (opened && c.title) {
            EXPECT_EQ(opened->first, c.opened);
            EXPECT_EQ(opened->second.title, *c.title);
        }
        EXPECT_EQ(client.Shown().size(), c.shownAfter);
        EXPECT_EQ(log.Contains("neither scheduled nor shown"), !c.title.has_value());
    }
}

TEST_F(LocalNotificationClientTest, AnUnreadableFileIsMovedAsideAndABadEntryLeftOut) {
    std::ofstream(folder / "notifications.json") << "[not an object";
    {
        engine::LogCapture log;
        LocalNotificationClient client(Behaviour());
        EXPECT_TRUE(client.Scheduled().empty());
        EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json.unreadable"));
        EXPECT_TRUE(log.Contains("moved aside"));
    }
    // The broken file was moved away, so this writes a new one. A channel needs no more than its
    // id here, and entry 4 is complete enough to be kept.
    std::ofstream(folder / "notifications.json") << R"({"permission": "allowed", "channels": [{"id": "c"}, {"name": "no id"}],
        "scheduled": [{"id": 4, "channel": "c", "title": "kept", "fireTime": "2026-06-20 09:00:00"},
                      {"id": 5, "channel": "c", "fireTime": "tomorrow"}, 7]})";
    engine::LogCapture log;
    LocalNotificationClient client(Behaviour());
    EXPECT_EQ(client.Channels().size(), 1u);
    ASSERT_EQ(client.Scheduled().size(), 1u);
    EXPECT_EQ(client.Scheduled()[0].notification.title, "kept");
    // The three are the channel without an id, entry 5 whose time is not a date, and the bare 7.
    // One bad item does not cost its neighbours their place.
    EXPECT_EQ(log.Count("cannot be read; it is left out"), 3u);
}

TEST_F(LocalNotificationClientTest, TheSectionScriptsTheAnswerAndTheOpeningNotification) {
    engine::LogCapture log;
    // A file named in the section is taken as it stands; the folder passed in matters when the
    // section names none, as in the second reading below.
    const NotificationBehaviour read = NotificationBehaviour::From(
        PlatformFile(nlohmann::ordered_json::parse(
            R"({"notifications": {"permission": "denied", "permissionSeconds": 3, "opened": 12, "file": "/tmp/n.json"}})")),
        folder);
    EXPECT_EQ(read.permission, Answer::Denied);
    EXPECT_EQ(read.permissionSeconds, 3.0);
    EXPECT_EQ(read.opened, 12);
    EXPECT_EQ(read.file, "/tmp/n.json");
    // An unknown word falls back to Allowed, and a number written as a string is not converted:
    // "12" leaves the opening notification unset.
    const NotificationBehaviour bad = NotificationBehaviour::From(
        PlatformFile(nlohmann::ordered_json::parse(R"({"notifications": {"permission": "maybe", "opened": "12"}})")),
        folder);
    EXPECT_EQ(bad.permission, Answer::Allowed);
    EXPECT_FALSE(bad.opened.has_value());
    EXPECT_EQ(bad.file, folder / "notifications.json");
    EXPECT_TRUE(log.Contains("\"notifications.opened\" must be"));
    EXPECT_TRUE(NotificationBehaviour::From(PlatformFile(), {}).file.empty()) << "no user folder, nothing written";
}

} // namespace
} // namespace platform
