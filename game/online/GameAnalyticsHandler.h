#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/FrameEndCall.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/GameEvents.h"
#include "game/core/OfflineEventsCollection.h"

namespace PTQ {

// The one sink of the hub's analytics events: each goes to the backend's analytics client when
// the backend is ready and the device online, and waits in a queue otherwise. The queue is
// written to the settings store at the end of each frame that changed it, with the client's own
// queue, so a run killed between frames loses no event and sends none twice. Made in "Splash" and kept for the whole run; its handlers go again onto the hub each
// time "Splash" loads, since the hub drops them when the game scene ends. A second one removes
// itself.
class GameAnalyticsHandler : public engine::Component {
public:
    static constexpr std::string_view TAG = "[GameAnalytics]";

    static GameAnalyticsHandler* Instance() { return instance; }

    // Events left from earlier runs, then this run's, oldest first.
    std::size_t QueuedCount() const { return previousOfflineEvents.events.size() + currentOfflineEvents.events.size(); }
    bool IsSending() const { return E_SendPendingEvents.IsRunning(); }

private:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void AddHandlers();
    void RemoveHandlers();

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const GameEvents::TextParameters& parameters);
    void LogEvent(const std::string& eventName, const platform::AnalyticsParameter* parameter);
    void OnInternetStatusChanged(bool connected);
    void OnFirebaseInitialized();

    static bool CanSend();
    void Send(const OfflineEventData& event);
    void Queue(OfflineEventData event);
    void StoreQueue();
    void StoreQueueIfChanged();

    void StartPendingEvents();
    engine::Routine SendPendingEvents();
    engine::Routine SendPass();

    OfflineEventsCollection previousOfflineEvents;
    OfflineEventsCollection currentOfflineEvents;
    int sendEventsCounter = 1;
    bool reportedNoClient = false;
    bool queueChanged = false;
    std::unique_ptr<engine::FrameEndCall> frameEnd;
    engine::RoutineHandle E_SendPendingEvents;
    std::optional<std::size_t> sceneLoadedListener;

    static inline GameAnalyticsHandler* instance = nullptr;
};

} // namespace PTQ
