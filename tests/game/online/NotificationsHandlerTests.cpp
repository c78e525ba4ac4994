/*
 * Runs the reminder scheduling against a recording notification client, with the local clock set
 * to 10 March 2024, 08:15. Start writes a remote configuration to a temporary file, creates the
 * component that reads it and then the handler, and runs twenty frames so that the scheduling can
 * finish. The fake keeps what is currently scheduled in a map and the order of calls in a list;
 * the tests read both. The prompt preference, the game events and the registered client are shared
 * state, so a test that expects reminders at start-up stores the preference before it calls Start.
 */
#include "game/online/NotificationsHandler.h"
#include <algorithm>
#include <chrono>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/TestApp.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "platform/notifications/NotificationClient.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Permission = platform::NotificationClient::Permission;

// The map holds what would still fire, so cancelling empties it, while the list of calls only
// grows. That lets a test tell a cancel followed by new reminders from the reverse order, which
// the map alone would not show.
class FakeNotificationClient : public platform::NotificationClient {
public:
    struct Scheduled {
        Notification notification;
        std::string channel;
    };

    void RegisterChannel(const Channel& channel) override { channels.push_back(channel); }
    void RequestPermission() override {
        ++requests;
        // A permission that is already allowed stays so. From any other state, a denial included,
        // the request goes to Pending and stays there until the test writes the answer into the
        // field.
        if (permission != Permission::Allowed) {
            permission = Permission::Pending;
        }
    }
    Permission PermissionStatus() const override { return permission; }
    int Schedule(const Notification& notification, const std::string& channelId) override {
        // Ids count up from 100, so walking the map by key also gives the order in which these
        // entries were scheduled.
        const int id = nextId++;
        Schedule(notification, channelId, id);
        return id;
    }
    void Schedule(const Notification& notification, const std::string& channelId, int id) override {
        // An id already in use has its entry replaced, though the list of calls still gains a
        // line.
        scheduled[id] = {notification, channelId};
        calls.push_back("schedule:" + notification.title);
    }
    void Cancel(int id) override { scheduled.erase(id); }
    void CancelAllScheduled() override {
        scheduled.clear();
        calls.push_back("cancelAll");
    }
    void Dismiss(int) override {}
    void DismissAllDisplayed() override { ++dismissals; }
    std::optional<std::pair<int, Notification>> LastOpened() const override { return std::nullopt; }
    void SetReceivedListener(engine::LifetimeToken, std::function<void(int, const Notification&)>) override {}

    // The result follows the ids, not the titles, so a caller that expects certain titles sorts it
    // first.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& [id, entry] : scheduled) {
            titles.push_back(entry.notification.title);
        }
        return titles;
    }

    Permission permission = Permission::NotRequested;
    std::vector<Channel> channels;
    std::map<int, Scheduled> scheduled;
    std::vector<std::string> calls;
    int requests = 0;
    int dismissals = 0;
    int nextId = 100;
};

// Three English texts against two Russian ones make the chosen language visible in the number of
// reminders and in their repeat interval. English comes first, which the test of a language
// without texts depends on. Title and body share a digit, so a mixed-up pair would show.
constexpr const char* kThreeEnglishTwoRussian = R"({"notification_data": {
  "content": [
    {"language": "english", "data": [{"title": "E1", "body": "b1"}, {"title": "E2", "body": "b2"}, {"title": "E3", "body": "b3"}]},
    {"language": "Russian", "data": [{"title": "R1", "body": "r1"}, {"title": "R2", "body": "r2"}]}
  ],
  "timeOfDay": "TIME",
  "repeatTimes": 3
}})";

class NotificationsHandlerTest : public ::testing::Test {
protected:
    NotificationsHandlerTest() {
        GameConstants::Reset();
        GameEvents::Clear();
        platform::NotificationClient::Use(&client);
        // With a constant seed a run that draws random numbers repeats exactly.
        engine::Random::Seed(11);
        // At 08:15 today's 19:30 is still ahead, so a first reminder on the 11th shows that
        // scheduling begins with tomorrow even then.
        engine::CalendarClock::SetLocal({2024, 3, 10, 8, 15, 0, 0, 0});
    }
    ~NotificationsHandlerTest() override {
        // Shut down while the fake is still registered, so whatever the components do as they end
        // still reaches a live client.
        app.Shutdown();
        platform::NotificationClient::Use(nullptr);
        GameEvents::Clear();
        GameConstants::Reset();
        // The overload with an error code keeps remove from throwing inside a destructor.
        std::error_code ignored;
        std::filesystem::remove(defaults, ignored);
    }

    void Start(const std::string& timeOfDay = "19:30") {
        std::string text = kThreeEnglishTwoRussian;
        // The search is case-sensitive, so it passes over the key timeOfDay and finds the
        // placeholder. Its four characters give way to a text of any length.
        text.replace(text.find("TIME"), 4, timeOfDay);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the component below gets its path.
        std::ofstream(defaults) << text;
        engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(defaults);
        handler = &engine::GameObject::Create("NotificationsHandler").AddComponent<NotificationsHandler>(OperatingMode::NoQueue);
        app.RunFrames(20);
    }

    // Takes a day of March 2024. The converted value is dereferenced at once, so the arguments
    // must form a real date and time.
    static engine::CalendarClock::TimePoint Local(int day, int hour, int minute) {
        return *engine::CalendarClock::FromLocal({2024, 3, day, hour, minute, 0, 0, 0});
    }

    engine::TestApp app;
    TempSettingsStore store;
    FakeNotificationClient client;
    NotificationsHandler* handler = nullptr;
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    std::filesystem::path defaults =
        std::filesystem::temp_directory_path() / ("glyphstead_reminders_" + std::to_string(::getpid()) + ".json");
};

TEST_F(NotificationsHandlerTest, ThreeTextsAt1930AreSetOnTheNextThreeDaysOnceEach) {
    // The permission is never set to Allowed here: the stored preference is enough for reminders
    // at start-up.
    Preferences::SetHasPNSPopupShown(true);
    Start();

    ASSERT_EQ(client.channels.size(), 1u);
    const platform::NotificationClient::Channel& channel = client.channels[0];
    EXPECT_EQ(channel.id, "ptq_glyphstead_game");
    EXPECT_EQ(channel.name, "Reminders");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_TRUE(channel.showsBadge);
    EXPECT_FALSE(channel.lights);
    EXPECT_TRUE(channel.vibrates);
    EXPECT_EQ(channel.lockScreenVisibility, 1);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    EXPECT_EQ(client.dismissals, 1);

    ASSERT_EQ(client.scheduled.size(), 3u);
    EXPECT_EQ(client.calls.front(), "cancelAll");
    std::set<std::string> titles;
    std::vector<engine::CalendarClock::TimePoint> times;
    for (const auto& [id, entry] : client.scheduled) {
        const platform::NotificationClient::Notification& n = entry.notification;
        titles.insert(n.title);
        times.push_back(n.fireTime);
        EXPECT_EQ(entry.channel, "ptq_glyphstead_game");
        EXPECT_EQ(n.group, "ptq_glyphstead_game");
        EXPECT_EQ(n.body, "b" + n.title.substr(1));
        EXPECT_EQ(n.badgeNumber, 1);
        EXPECT_EQ(n.smallIcon, "icon_1");
        EXPECT_EQ(n.largeIcon, "icon_2");
        // Three texts on three successive days, each repeated after 3 x 24 = 72 hours, give one
        // reminder a day.
        EXPECT_EQ(n.repeatInterval, std::chrono::hours(72));
    }
    // Titles are compared as a set because any text may fall on any day; the times keep the
    // scheduling order and must rise day by day.
    EXPECT_EQ(titles, (std::set<std::string>{"E1", "E2", "E3"}));
    EXPECT_EQ(times, (std::vector<engine::CalendarClock::TimePoint>{Local(11, 19, 30), Local(12, 19, 30), Local(13, 19, 30)}));
    ASSERT_EQ(handler->PendingNotifications.size(), 3u);
    EXPECT_TRUE(handler->PendingNotifications[0].Reschedule);
    EXPECT_TRUE(handler->PendingNotifications[0].Notification->Scheduled);
    EXPECT_EQ(handler->PendingNotifications[0].Notification->Id, 100);
    EXPECT_EQ(handler->totalContent, 3);
}

TEST_F(NotificationsHandlerTest, ALanguageChangeCancelsFirstAndALanguageWithoutTextsUsesTheFirst) {
    Preferences::SetHasPNSPopupShown(true);
    Start();
    // Emptied so that the front of the list is the first call made because of the language change.
    client.calls.clear();

    GameEvents::ChangeLanguage(LanguageType::Russian);
    app.RunFrames(20);
    ASSERT_FALSE(client.calls.empty());
    EXPECT_EQ(client.calls.front(), "cancelAll");
    std::vector<std::string> russian = client.Titles();
    std::sort(russian.begin(), russian.end());
    EXPECT_EQ(russian, (std::vector<std::string>{"R1", "R2"}));
    EXPECT_EQ(client.scheduled.begin()->second.notification.repeatInterval, std::chrono::hours(48));

    // The configuration has no Portuguese entry, so the first one, English, is expected again.
    GameEvents::ChangeLanguage(LanguageType::Portuguese);
    app.RunFrames(20);
    std::vector<std::string> titles = client.Titles();
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"E1", "E2", "E3"}));
    EXPECT_EQ(client.channels.size(), 1u) << "set up once";
}

TEST_F(NotificationsHandlerTest, TheGrantedPromptSetsTheRemindersOnceAndADenialNone) {
    Start();
    EXPECT_TRUE(client.channels.empty()) << "the prompt was never shown";
    EXPECT_THROW(handler->CancelAllNotifications(), std::logic_error);

    client.permission = Permission::Denied;
    GameEvents::PNSPopupInteracted();
    app.RunFrames(20);
    EXPECT_TRUE(client.channels.empty());
    EXPECT_TRUE(client.scheduled.empty());

    GameEvents::PNSPopupInteracted();
    // Three frames are enough for the request to go out; the reminders then wait until the test
    // turns Pending into Allowed.
    app.RunFrames(3);
    EXPECT_EQ(client.permission, Permission::Pending);
    client.permission = Permission::Allowed;
    app.RunFrames(20);
    EXPECT_EQ(client.scheduled.size(), 3u);

    const std::size_t calls = client.calls.size();
    GameEvents::PNSPopupInteracted();
    app.RunFrames(20);
    EXPECT_EQ(client.calls.size(), calls) << "a second grant schedules nothing more";
    EXPECT_EQ(client.channels.size(), 1u);
}

class BadTimeOfDayTest : public NotificationsHandlerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadTimeOfDayTest, CancelsTheEarlierRemindersAndSetsNone) {
    // A reminder left from before, under an id below the fake's own range. Its disappearance shows
    // that a bad time still cancels the old ones.
    client.scheduled[7] = {{}, "ptq_glyphstead_game"};
    Preferences::SetHasPNSPopupShown(true);
    engine::LogCapture log;
    Start(GetParam());
    EXPECT_TRUE(client.scheduled.empty());
    EXPECT_TRUE(log.Contains("is not a time; none are set"));
}

// Each value breaks one bound: hour 24 and minute 60 are one too high, hour -1 and minute -5 are
// below zero.
INSTANTIATE_TEST_SUITE_P(Times, BadTimeOfDayTest, ::testing::Values("24:00", "19:60", "-1:30", "7:-5"));

TEST_F(NotificationsHandlerTest, AMissingMinuteReadsAsZero) {
    Preferences::SetHasPNSPopupShown(true);
    Start("9");
    ASSERT_EQ(client.scheduled.size(), 3u);
    EXPECT_EQ(client.scheduled.begin()->second.notification.fireTime, Local(11, 9, 0));
}

} // namespace
} // namespace PTQ
