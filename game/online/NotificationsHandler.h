#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/LanguageType.h"
#include "game/core/LocalizedNotificationItem.h"
#include "game/core/MulticastEvent.h"
#include "game/online/AndroidNotificationHandler.h"
#include "game/online/GameNotificationChannel.h"
#include "game/online/OperatingMode.h"
#include "game/online/PendingNotification.h"

namespace engine {
class Scene;
}

namespace PTQ {

// Once the player has seen the notification prompt, sets the daily reminders of the player's
// language from "notification_data": one per text, a day apart, each repeating after as many
// days as there are texts. Rebuilt at each launch and on each language change. Made with the
// first scene and kept across loads.
class NotificationsHandler : public engine::Component {
public:
    static constexpr std::string_view LogTag = "[Notifications]";

    explicit NotificationsHandler(OperatingMode mode = OperatingMode::QueueClearAndReschedule) : mode(mode) {}

    static NotificationsHandler* Instance() { return instance; }

    const OperatingMode mode;
    std::unique_ptr<AndroidNotificationHandler> Platform;
    std::vector<PendingNotification> PendingNotifications;
    bool Initialized = false;
    bool inForeground = true;
    int totalContent = 0;
    MulticastEvent<const PendingNotification&> LocalNotificationDelivered;
    MulticastEvent<const PendingNotification&> LocalNotificationExpired;

    // Each throws std::logic_error "Must call Initialize() first." before the set-up.
    std::shared_ptr<AndroidGameNotification> CreateNotification();
    PendingNotification* ScheduleNotification(const std::shared_ptr<AndroidGameNotification>& notification);
    void CancelNotification(int id);
    void CancelAllNotifications();
    void DismissNotification(int id);
    void DismissAllNotifications();
    std::shared_ptr<AndroidGameNotification> GetLastNotification();

    void RequestNotificationPermission();
    void OnLanguageChanged(Tormelin::Localization::LanguageType language);

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    void OnSceneLoaded(engine::Scene& scene);
    void AddHandlers();
    void RemoveHandlers();
    bool MaySchedule() const;
    engine::Routine WaitForPermission();
    void SetUp(Tormelin::Localization::LanguageType language);
    void Initialize(const std::vector<GameNotificationChannel>& channels, Tormelin::Localization::LanguageType language);
    void DoScheduleAllNotifications(Tormelin::Localization::LanguageType language);
    engine::Routine ScheduleAll(LocalizedNotificationItem item, std::string timeOfDay);
    void SendNotification(const NotificationItem& text, engine::CalendarClock::TimePoint deliveryTime,
                          const std::string& channelId);
    void OnForegrounding();
    void OnNotificationReceived(const AndroidGameNotification& delivered);
    void RequireInitialized() const;

    bool isDuplicate = false;
    std::size_t sceneLoadedListener = 0;
    engine::RoutineHandle permissionWait;
    engine::RoutineHandle scheduling;
    static inline NotificationsHandler* instance = nullptr;
};

} // namespace PTQ
