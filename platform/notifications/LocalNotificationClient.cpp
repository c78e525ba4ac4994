/*
 * Keeps the channels, the permission and two lists of notifications in state, and moves entries
 * from scheduled to shown as the calendar reaches them. A call such as Cancel records itself in
 * requests, changes state and saves it; both Schedule overloads end in Put. Deliver does the
 * moving, once from the constructor and then from the task that WatchTheCalendar posts again after
 * each run. The permission counts when a notification falls due, not when it is scheduled.
 */
#include "platform/notifications/LocalNotificationClient.h"
#include <algorithm>
#include <limits>
#include <string>
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace platform {

namespace {

using Entry = NotificationState::Entry;

void Say(const std::string& line) {
    engine::Log::Debug("[LocalNotifications] " + line);
}

auto WithId(int id) {
    return [id](const Entry& entry) { return entry.id == id; };
}

} // namespace

LocalNotificationClient::LocalNotificationClient(NotificationBehaviour given)
    : behaviour(std::move(given)), state(behaviour.file) {
    state.Load();
    // The order matters: what fell due while the app was closed has to be in shown before OpenFrom
    // looks for it there. A one-shot that came due without the permission is in neither list by
    // then, so opening from it ends in the warning.
    Deliver(false);
    if (behaviour.opened) {
        OpenFrom(*behaviour.opened);
    }
    WatchTheCalendar();
}

void LocalNotificationClient::RegisterChannel(const Channel& channel) {
    requests.push_back({Request::Kind::RegisterChannel, 0});
    const auto same = std::find_if(state.channels.begin(), state.channels.end(),
                                   [&](const Channel& known) { return known.id == channel.id; });
    if (same != state.channels.end()) {
        *same = channel;
    } else {
        state.channels.push_back(channel);
    }
    Save();
    Say("the channel \"" + channel.id + "\" is registered");
}

void LocalNotificationClient::RequestPermission() {
    requests.push_back({Request::Kind::RequestPermission, 0});
    // The request is recorded even when it changes nothing. After Denied the player is asked
    // again; with Never the status stays Pending, so later calls in this run end here.
    if (state.permission == Permission::Allowed || state.permission == Permission::Pending) {
        return;
    }
    state.permission = Permission::Pending;
    if (behaviour.permission == NotificationBehaviour::Answer::Never) {
        Say("the permission is never answered");
        return;
    }
    replies.Schedule(behaviour.permissionSeconds, [this] {
        const bool allowed = behaviour.permission == NotificationBehaviour::Answer::Allowed;
        state.permission = allowed ? Permission::Allowed : Permission::Denied;
        Save();
        Say(allowed ? "the player allows notifications" : "the player denies notifications");
    });
}

int LocalNotificationClient::Schedule(const Notification& notification, const std::string& channelId) {
    const int id = FreeId();
    Put(notification, channelId, id);
    return id;
}

void LocalNotificationClient::Schedule(const Notification& notification, const std::string& channelId, int id) {
    Put(notification, channelId, id);
}

void LocalNotificationClient::Put(const Notification& notification, const std::string& channelId, int id) {
    requests.push_back({Request::Kind::Schedule, id});
    // The check comes before the erase, so a refused notification leaves an earlier one with the
    // same id scheduled.
    if (!HasChannel(channelId)) {
        engine::Log::Error("[LocalNotifications] the notification " + std::to_string(id) +
                           " is not scheduled: no channel \"" + channelId + "\" is registered");
        return;
    }
    // The replacement goes to the back of the list. One already shown under this id is not touched
    // until the new one is delivered.
    std::erase_if(state.scheduled, WithId(id));
    state.scheduled.push_back({id, channelId, notification});
    Save();
    Say("the notification " + std::to_string(id) + " is scheduled for " + engine::DateText::Format(notification.fireTime));
}

void LocalNotificationClient::Cancel(int id) {
    requests.push_back({Request::Kind::Cancel, id});
    // Removes only what is still waiting; a notification on the screen needs Dismiss. An unknown
    // id causes no write.
    if (std::erase_if(state.scheduled, WithId(id)) > 0) {
        Save();
    }
}

void LocalNotificationClient::CancelAllScheduled() {
    requests.push_back({Request::Kind::CancelAll, 0});
    state.scheduled.clear();
    Save();
}

void LocalNotificationClient::Dismiss(int id) {
    requests.push_back({Request::Kind::Dismiss, id});
    if (std::erase_if(state.shown, WithId(id)) > 0) {
        Save();
    }
}

void LocalNotificationClient::DismissAllDisplayed() {
    requests.push_back({Request::Kind::DismissAll, 0});
    state.shown.clear();
    Save();
}

void LocalNotificationClient::SetReceivedListener(engine::LifetimeToken owner,
                                                  std::function<void(int, const Notification&)> received) {
    listenerOwner = std::move(owner);
    listener = std::move(received);
}

std::size_t LocalNotificationClient::Count(Request::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(), [&](const Request& request) { return request.kind == kind; }));
}

// System ids count up across runs, skipping those in use, so a fresh id never replaces a
// notification the app still has.
int LocalNotificationClient::FreeId() {
    const auto used = [this](int id) {
        return std::any_of(state.scheduled.begin(), state.scheduled.end(), WithId(id)) ||
               std::any_of(state.shown.begin(), state.shown.end(), WithId(id));
    };
    // With nextId 5 and ids 5 and 6 in use, 7 is returned and nextId becomes 8. After the largest
    // int the count goes on from 1, since adding to it would overflow.
    int id = state.nextId;
    while (used(id)) {
        id = id == std::numeric_limits<int>::max() ? 1 : id + 1;
    }
    state.nextId = id == std::numeric_limits<int>::max() ? 1 : id + 1;
    return id;
}

bool LocalNotificationClient::HasChannel(const std::string& channelId) const {
    return std::any_of(state.channels.begin(), state.channels.end(),
                       [&](const Channel& channel) { return channel.id == channelId; });
}

// Opening from a notification on the screen takes it off, as a tap on one that cancels itself does.
void LocalNotificationClient::OpenFrom(int id) {
    // Shown is searched first because a repeating notification can be in both lists, and its
    // scheduled entry already carries the next time.
    if (const auto shown = std::find_if(state.shown.begin(), state.shown.end(), WithId(id)); shown != state.shown.end()) {
        opened.emplace(id, shown->notification);
        if (shown->notification.autoCancel) {
            state.shown.erase(shown);
            Save();
        }
    } else if (const auto scheduled = std::find_if(state.scheduled.begin(), state.scheduled.end(), WithId(id));
               scheduled != state.scheduled.end()) {
        opened.emplace(id, scheduled->notification);
    } else {
        engine::Log::Warning("[LocalNotifications] the app was to open from the notification " + std::to_string(id) +
                             ", which is neither scheduled nor shown; it opens as usual");
        return;
    }
    Say("the app opens from the notification " + std::to_string(id));
}

void LocalNotificationClient::Deliver(bool running) {
    const engine::CalendarClock::TimePoint now = engine::CalendarClock::Now();
    std::vector<Entry> arrived;
    for (auto entry = state.scheduled.begin(); entry != state.scheduled.end();) {
        if (entry->notification.fireTime > now) {
            ++entry;
            continue;
        }
        // Copied before the time moves on, so the shown entry and the listener get the time that
        // fell due.
        arrived.push_back(*entry);
        const std::optional<std::chrono::seconds> interval = entry->notification.repeatInterval;
        // A zero or negative interval counts as a one-shot; zero would also break the division
        // below.
        if (!interval || interval->count() <= 0) {
            entry = state.scheduled.erase(entry);
            continue;
        }
        // Times passed while nothing looked show once, as the system replaces a shown repeat.
        const auto missed = (now - entry->notification.fireTime) / *interval + 1;
        // Due at 10:00:00 every 60 s and looked at 10:02:30, 150 / 60 gives 2, plus 1 is 3, so the
        // next time is 10:03:00. The plus 1 moves it past now even when the time is hit exactly.
        entry->notification.fireTime += missed * *interval;
        ++entry;
    }
    if (arrived.empty()) {
        return;
    }
    // Without the permission a due one-shot is used up and a repeat moves on all the same, so
    // nothing is held back for a later yes. That is also why the state is saved below when nothing
    // was shown.
    const bool allowed = state.permission == Permission::Allowed;
    for (const Entry& entry : arrived) {
        if (!allowed) {
            Say("the notification " + std::to_string(entry.id) + " is not shown: notifications are not allowed");
            continue;
        }
        std::erase_if(state.shown, WithId(entry.id));
        state.shown.push_back(entry);
        Say("the notification " + std::to_string(entry.id) + " is shown: " + entry.notification.title);
    }
    Save();
    if (!running || !allowed) {
        return;
    }
    // The loop walks the local copy, so a listener may schedule or cancel without disturbing it.
    // The owner is checked again for each entry because an earlier call may have ended it.
    for (const Entry& entry : arrived) {
        if (listenerOwner.Alive() && listener) {
            listener(entry.id, entry.notification);
        }
    }
}

// Looks once a frame, through the main-thread queue, as the system's alarm would wake the app.
void LocalNotificationClient::WatchTheCalendar() {
    engine::MainThread::Post(lifetime.Token(), [this] {
        Deliver(true);
        WatchTheCalendar();
    });
}

void LocalNotificationClient::Save() const {
    if (!state.Save()) {
        engine::Log::Error("[LocalNotifications] the change is kept for this run only");
    }
}

} // namespace platform
