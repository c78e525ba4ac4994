#pragma once
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/backend/ReplyScheduler.h"
#include "platform/notifications/NotificationBehaviour.h"
#include "platform/notifications/NotificationClient.h"
#include "platform/notifications/NotificationState.h"

namespace platform {

// The desktop stand-in for the system's local notifications (format of its behaviour in
// platform/README.md). A permission request stays pending for the behaviour's time, then the
// player allows or denies as scripted; the answer is kept. Notifications are scheduled on a
// registered channel and shown once the calendar passes their time, a repeating one again
// each interval; one shown while the app runs reaches the received listener, and those due
// while it was closed are shown at the next start without it. Nothing is shown without the
// permission. The state is written on every change and read back at construction. Main thread
// only.
class LocalNotificationClient : public NotificationClient {
public:
    struct Request {
        enum class Kind { RegisterChannel, RequestPermission, Schedule, Cancel, CancelAll, Dismiss, DismissAll };
        Kind kind;
        // The notification's id; 0 for the calls that name none.
        int id = 0;

        bool operator==(const Request&) const = default;
    };

    explicit LocalNotificationClient(NotificationBehaviour behaviour);

    void RegisterChannel(const Channel& channel) override;
    void RequestPermission() override;
    Permission PermissionStatus() const override { return state.permission; }
    int Schedule(const Notification& notification, const std::string& channelId) override;
    void Schedule(const Notification& notification, const std::string& channelId, int id) override;
    void Cancel(int id) override;
    void CancelAllScheduled() override;
    void Dismiss(int id) override;
    void DismissAllDisplayed() override;
    std::optional<std::pair<int, Notification>> LastOpened() const override { return opened; }
    void SetReceivedListener(engine::LifetimeToken owner,
                             std::function<void(int id, const Notification&)> received) override;

    const std::vector<Channel>& Channels() const { return state.channels; }
    // Waiting for their time, in the order they were scheduled.
    const std::vector<NotificationState::Entry>& Scheduled() const { return state.scheduled; }
    // On the screen, in the order they came.
    const std::vector<NotificationState::Entry>& Shown() const { return state.shown; }
    const std::vector<Request>& Requests() const { return requests; }
    std::size_t Count(Request::Kind kind) const;

private:
    void Put(const Notification& notification, const std::string& channelId, int id);
    int FreeId();
    bool HasChannel(const std::string& channelId) const;
    void OpenFrom(int id);
    // Shows what the calendar has reached; the listener hears of it only while the app runs.
    void Deliver(bool running);
    void WatchTheCalendar();
    void Save() const;

    NotificationBehaviour behaviour;
    NotificationState state;
    std::vector<Request> requests;
    std::optional<std::pair<int, Notification>> opened;
    engine::LifetimeToken listenerOwner;
    std::function<void(int, const Notification&)> listener;
    ReplyScheduler replies;
    engine::Lifetime lifetime;
};

} // namespace platform
