/*
 * Sends analytics events at once when the backend is ready and the device online, and queues them
 * otherwise. Two lists are kept, one loaded from earlier runs and one for this run; a change to
 * either sets queueChanged, and the frame-end call writes both to the preferences. A restored
 * connection or a ready backend starts one routine that drains this run's list and then the older
 * one. Requests made while it runs raise a counter instead of starting a second routine.
 */
#include "game/online/GameAnalyticsHandler.h"
#include <exception>
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "platform/backend/AnalyticsClient.h"

namespace PTQ {

namespace {

constexpr std::string_view kSplashScene = "Splash";

std::string Tagged(std::string_view line) {
    return std::string(GameAnalyticsHandler::TAG) + " " + std::string(line);
}

} // namespace

void GameAnalyticsHandler::Awake() {
    if (!engine::KeepFirstCopy(instance, *this)) {
        return;
    }
    sendEventsCounter = 1;
    // Loaded before the handlers go on: StoreQueue writes both lists over the stored one, so an
    // event stored earlier than this would erase those of past runs.
    previousOfflineEvents = Preferences::OfflineEvents();
    currentOfflineEvents = {};
    // Storing at the end of the frame turns several changes within one frame into a single write.
    frameEnd = std::make_unique<engine::FrameEndCall>([this] { StoreQueueIfChanged(); });
    AddHandlers();
    // The hub drops its handlers when the game scene ends; the next splash puts them back.
    sceneLoadedListener = engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) {
        if (scene.Name() == kSplashScene) {
            AddHandlers();
        }
    });
    // The backend may have become ready before the handlers were on, so its event could have been
    // missed; if it is not ready, this does nothing.
    OnFirebaseInitialized();
}

void GameAnalyticsHandler::OnDestroy() {
    if (instance != this) {
        return;
    }
    RemoveHandlers();
    // The frame-end call holds a pointer to this object and must not outlive it.
    frameEnd.reset();
    if (sceneLoadedListener) {
        engine::SceneManager::RemoveSceneLoadedListener(*sceneLoadedListener);
    }
    instance = nullptr;
}

// The store already holds the queue; folding this run's events in keeps one list from here on.
void GameAnalyticsHandler::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // With A stored and B from this run, the older list becomes A, B. The clear below matters:
    // StoreQueue would otherwise append the emptied, moved-from entries.
    for (OfflineEventData& event : currentOfflineEvents.events) {
        previousOfflineEvents.events.push_back(std::move(event));
    }
    currentOfflineEvents.events.clear();
    // Stored at once, since a paused app may be ended before it reaches another frame end.
    StoreQueue();
}

// Taken off first, so a splash that loads while the handlers are still on hears each event once.
void GameAnalyticsHandler::AddHandlers() {
    RemoveHandlers();
    GameEvents::OnLogAnalyticsEventOnly.Add(this, &GameAnalyticsHandler::LogEvent);
    GameEvents::OnLogAnalyticsDictEvent.Add(this, &GameAnalyticsHandler::LogEvent);
    GameEvents::OnLogAnalyticsEvent.Add(this, &GameAnalyticsHandler::LogEvent);
    GameEvents::OnInternetStatusChanged.Add(this, &GameAnalyticsHandler::OnInternetStatusChanged);
    GameEvents::OnFirebaseInitialized.Add(this, &GameAnalyticsHandler::OnFirebaseInitialized);
}

void GameAnalyticsHandler::RemoveHandlers() {
    GameEvents::OnLogAnalyticsEventOnly.Remove(this, &GameAnalyticsHandler::LogEvent);
    GameEvents::OnLogAnalyticsDictEvent.Remove(this, &GameAnalyticsHandler::LogEvent);
    GameEvents::OnLogAnalyticsEvent.Remove(this, &GameAnalyticsHandler::LogEvent);
    GameEvents::OnInternetStatusChanged.Remove(this, &GameAnalyticsHandler::OnInternetStatusChanged);
    GameEvents::OnFirebaseInitialized.Remove(this, &GameAnalyticsHandler::OnFirebaseInitialized);
}

void GameAnalyticsHandler::LogEvent(const std::string& eventName) {
    OfflineEventData event{eventName, {}};
    if (CanSend()) {
        Send(event);
    } else {
        Queue(std::move(event));
    }
}

void GameAnalyticsHandler::LogEvent(const std::string& eventName, const GameEvents::TextParameters& parameters) {
    OfflineEventData event{eventName, {}};
    event.eventParams.reserve(parameters.Size());
    for (const auto& [name, value] : parameters) {
        event.eventParams.emplace_back(name, value);
    }
    if (CanSend()) {
        Send(event);
    } else {
        Queue(std::move(event));
    }
}

void GameAnalyticsHandler::LogEvent(const std::string& eventName, const platform::AnalyticsParameter* parameter) {
    // Without a parameter the event is dropped altogether, not sent by name alone.
    if (parameter == nullptr) {
        return;
    }
    OfflineEventData event{eventName, {*parameter}};
    if (CanSend()) {
        Send(event);
    } else {
        Queue(std::move(event));
    }
}

void GameAnalyticsHandler::OnInternetStatusChanged(bool connected) {
    // Losing the connection needs no action, because CanSend is asked again before an event goes
    // out.
    if (connected) {
        StartPendingEvents();
    }
}

void GameAnalyticsHandler::OnFirebaseInitialized() {
    if (GameConstants::isFirebaseInitialized) {
        StartPendingEvents();
    }
}

bool GameAnalyticsHandler::CanSend() { return GameConstants::isFirebaseInitialized && GameConstants::IsInternetConnected; }

// A client that fails to take an event is not asked again: the event counts as sent.
void GameAnalyticsHandler::Send(const OfflineEventData& event) {
    platform::AnalyticsClient* client = platform::AnalyticsClient::Current();
    if (client == nullptr) {
        // Warned about once per object. The event is still treated as sent, so a pass removes it
        // from its list.
        if (!reportedNoClient) {
            reportedNoClient = true;
            Debugger::LogWarning(Tagged("there is no analytics client; events go nowhere"));
        }
        return;
    }
    // An exception that escaped during a pass would leave SendPendingEvents before it lowers its
    // counter.
    try {
        if (event.eventParams.empty()) {
            client->LogEvent(event.eventName);
        } else {
            client->LogEvent(event.eventName, event.eventParams);
        }
    } catch (const std::exception& error) {
        Debugger::LogWarning(Tagged("the analytics client failed on " + event.eventName + ": " + error.what()));
    } catch (...) {
        Debugger::LogWarning(Tagged("the analytics client failed on " + event.eventName));
    }
}

void GameAnalyticsHandler::Queue(OfflineEventData event) {
    currentOfflineEvents.events.push_back(std::move(event));
    queueChanged = true;
}

// Earlier runs' events first, as they will be read back.
void GameAnalyticsHandler::StoreQueue() {
    // Works on a copy, so the two lists stay apart in memory: two older events and one new one are
    // stored as three, while the older list still holds two.
    OfflineEventsCollection stored = previousOfflineEvents;
    stored.events.insert(stored.events.end(), currentOfflineEvents.events.begin(), currentOfflineEvents.events.end());
    Preferences::SetOfflineEvents(stored);
    queueChanged = false;
}

void GameAnalyticsHandler::StoreQueueIfChanged() {
    if (queueChanged) {
        StoreQueue();
    }
}

void GameAnalyticsHandler::StartPendingEvents() {
    // A request during a pass raises the counter from 1 to 2, which gives a further pass for
    // events queued after the current one took its count.
    if (E_SendPendingEvents.IsRunning()) {
        ++sendEventsCounter;
        return;
    }
    // Set before the routine starts, because its loop tests the counter first.
    sendEventsCounter = 1;
    E_SendPendingEvents = StartRoutine(SendPendingEvents());
}

// A request made before the backend is ready or while offline waits for both: the splash sets
// the connectivity flag without raising the change.
engine::Routine GameAnalyticsHandler::SendPendingEvents() {
    while (sendEventsCounter > 0) {
        // Tested before each pass, as the connection may have dropped during the previous one.
        if (!CanSend()) {
            co_await engine::WaitUntil([] { return CanSend(); });
        }
        co_await SendPass();
        // Lowered even when a lost connection cut the pass short; what is left then waits for a
        // further pass or request.
        --sendEventsCounter;
    }
    E_SendPendingEvents.Reset();
}

// This run's events one per frame, then the stored ones all at once.
engine::Routine GameAnalyticsHandler::SendPass() {
    // The count is fixed here, so events queued during the frame waits do not prolong this loop.
    // The test for an empty list is needed as well: a pause during a wait moves the rest to the
    // older list. With three events and a pause after the first, the other two go out in the
    // second loop.
    const std::size_t current = currentOfflineEvents.events.size();
    for (std::size_t sent = 0; sent < current && !currentOfflineEvents.events.empty() && CanSend(); ++sent) {
        // Moved out and removed before the wait, so a pause in between cannot store an event that
        // was already sent.
        const OfflineEventData event = std::move(currentOfflineEvents.events.front());
        currentOfflineEvents.events.pop_front();
        Send(event);
        queueChanged = true;
        co_await engine::EndOfFrame();
    }
    // Read after the first loop, so events that a pause moved over are included.
    const std::size_t stored = previousOfflineEvents.events.size();
    if (stored == 0) {
        co_return;
    }
    std::size_t sent = 0;
    for (; sent < stored && !previousOfflineEvents.events.empty() && CanSend(); ++sent) {
        Send(previousOfflineEvents.events.front());
        previousOfflineEvents.events.pop_front();
    }
    // This loop has no waits, so one mark at its end is enough; if nothing went out, the store is
    // not rewritten on its account.
    if (sent > 0) {
        queueChanged = true;
    }
}

} // namespace PTQ
