/*
 * Keeps a list of timed reminders and works only after a one-time set-up. Start, a granted
 * permission or a language change leads through SetUp to Initialize, which makes the platform
 * handler and starts the first schedule; later language changes go straight to a new schedule.
 * Scheduling is a routine that fills PendingNotifications over several frames. Entries leave that
 * list when Update finds them overdue, when a delivery arrives in the foreground, or all together
 * when focus returns.
 */
#include "game/online/NotificationsHandler.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <fmt/format.h>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/NotificationData.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "platform/notifications/NotificationClient.h"

namespace PTQ {

using Tormelin::Localization::LanguageType;

namespace {

constexpr const char* kNotInitialized = "Must call Initialize() first.";
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;

std::string Tagged(std::string_view line) { return std::string(NotificationsHandler::LogTag) + std::string(line); }

// 0 when the part is not a number.
int ParsePart(std::string_view text) {
    int value = 0;
    // Parsing stops at the first character that is no digit, so "30:15" gives 30. A leading space
    // or an overflowing number gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
};

// "9:30" gives 9 and 30, "18" gives 18:00 and an empty text 00:00. The range is not checked here
// but in ScheduleAll.
TimeOfDay ParseTimeOfDay(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return {ParsePart(text), 0};
    }
    return {ParsePart(text.substr(0, colon)), ParsePart(text.substr(colon + 1))};
}

// The cast is needed because tolower is undefined for the negative values a plain char may hold.
bool SameLanguage(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The local day `days` after today at hour:minute:00; from noon, so a clock change on the way
// does not move the date.
std::optional<engine::CalendarClock::TimePoint> DaysFromToday(int days, TimeOfDay time) {
    engine::DateTime today = engine::CalendarClock::LocalNow();
    today.hour = 12;
    today.minute = 0;
    today.second = 0;
    today.millisecond = 0;
    const std::optional<engine::CalendarClock::TimePoint> noon = engine::CalendarClock::FromLocal(today);
    if (!noon) {
        return std::nullopt;
    }
    // Around a one-hour clock change, whole 24-hour steps from noon land on 11:00 or 13:00 of the
    // right date; the wanted hour and minute then replace that time.
    engine::DateTime day = engine::CalendarClock::ToLocal(*noon + std::chrono::hours(kHoursPerDay * days));
    day.hour = time.hour;
    day.minute = time.minute;
    return engine::CalendarClock::FromLocal(day);
}

// A 31-bit FNV-1a: an id that is the same on every build and never negative.
int TimeId() {
    const engine::DateTime now = engine::CalendarClock::LocalNow();
    const std::string text = fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", now.year % 100, now.month, now.day,
                                         now.hour, now.minute, now.second, now.millisecond * 1000);
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

} // namespace

// --- Life ---

void NotificationsHandler::Awake() {
    // The flag lets later callbacks of a second copy return at once, so only the first one listens
    // and schedules.
    isDuplicate = !engine::KeepFirstCopy(instance, *this);
    if (isDuplicate) {
        return;
    }
    sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene& scene) { OnSceneLoaded(scene); });
    AddHandlers();
}

void NotificationsHandler::Start() {
    if (isDuplicate || !MaySchedule()) {
        return;
    }
    // Platform does not exist before SetUp, so the client is asked directly.
    if (platform::NotificationClient* client = platform::NotificationClient::Current()) {
        client->DismissAllDisplayed();
    }
    SetUp(Tormelin::Localization::LocalizationHandler::GetLanguageType());
}

void NotificationsHandler::OnDisable() { RemoveHandlers(); }

void NotificationsHandler::OnDestroy() {
    if (isDuplicate || instance != this) {
        return;
    }
    instance = nullptr;
    engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener);
    RemoveHandlers();
    // Platform's delivery callback captures this handler, so it is dropped while the handler still
    // exists.
    Platform.reset();
    inForeground = false;
}

// The hub drops every handler when the game scene ends.
void NotificationsHandler::OnSceneLoaded(engine::Scene&) {
    // Removing first keeps each handler on the hub only once, even if the hub was not emptied
    // before this load.
    RemoveHandlers();
    AddHandlers();
}

void NotificationsHandler::AddHandlers() {
    GameEvents::OnPNSPopupInteracted.Add(this, &NotificationsHandler::RequestNotificationPermission);
    GameEvents::OnLanguageChanged.Add(this, &NotificationsHandler::OnLanguageChanged);
}

void NotificationsHandler::RemoveHandlers() {
    GameEvents::OnPNSPopupInteracted.Remove(this, &NotificationsHandler::RequestNotificationPermission);
    GameEvents::OnLanguageChanged.Remove(this, &NotificationsHandler::OnLanguageChanged);
}

bool NotificationsHandler::MaySchedule() const {
    return !Preferences::HasPNSPermissionDenied() && Preferences::HasPNSPopupShown();
}

// --- Permission and set-up ---

void NotificationsHandler::RequestNotificationPermission() {
    platform::NotificationClient* client = platform::NotificationClient::Current();
    if (client == nullptr) {
        engine::Log::Error(Tagged(" no notification service to ask for the permission"));
        return;
    }
    client->RequestPermission();
    StopRoutine(permissionWait);
    permissionWait = StartRoutine(WaitForPermission());
}

engine::Routine NotificationsHandler::WaitForPermission() {
    // The client is fetched anew each frame in case it goes away during the wait. The routine then
    // ends without a set-up, as it does on a refusal.
    while (platform::NotificationClient::Current() != nullptr &&
           platform::NotificationClient::Current()->PermissionStatus() == platform::NotificationClient::Permission::Pending) {
        co_await engine::NextFrame();
    }
    const platform::NotificationClient* client = platform::NotificationClient::Current();
    if (client != nullptr && client->PermissionStatus() == platform::NotificationClient::Permission::Allowed) {
        SetUp(Tormelin::Localization::LocalizationHandler::GetLanguageType());
    }
}

void NotificationsHandler::OnLanguageChanged(LanguageType language) {
    if (!MaySchedule()) {
        return;
    }
    // Initialize returns at once after the first set-up, so a new language has to go to the
    // schedule directly.
    if (Initialized) {
        DoScheduleAllNotifications(language);
    } else {
        SetUp(language);
    }
}

void NotificationsHandler::SetUp(LanguageType language) {
    Initialize({GameNotificationChannel(std::string(GameConstants::NotificationChannelId), "Reminders",
                                        "Generic notifications")},
               language);
}

void NotificationsHandler::Initialize(const std::vector<GameNotificationChannel>& channels, LanguageType language) {
    if (Initialized) {
        return;
    }
    // Without a service Initialized stays false, so a later request or language change can try
    // again.
    platform::NotificationClient* client = platform::NotificationClient::Current();
    if (client == nullptr) {
        engine::Log::Error(Tagged(" no notification service; no reminders are set"));
        return;
    }
    // Raised before the schedule starts, because ScheduleAll begins with CancelAllNotifications,
    // which throws while this is false.
    Initialized = true;
    Platform = std::make_unique<AndroidNotificationHandler>(
        *client, [this](const AndroidGameNotification& delivered) { OnNotificationReceived(delivered); });
    for (const GameNotificationChannel& channel : channels) {
        if (Platform->DefaultChannelId.empty()) {
            Platform->DefaultChannelId = channel.Id;
        }
        Platform->RegisterChannel(channel);
    }
    PendingNotifications.clear();
    DoScheduleAllNotifications(language);
}

// --- The schedule ---

void NotificationsHandler::DoScheduleAllNotifications(LanguageType language) {
    NotificationData data;
    if (const RemoteConfigInitialize* remote = RemoteConfigInitialize::Instance()) {
        data = remote->GetRemoteDataClassValue<NotificationData>(RemoteConfigKeys::NotificationDataKey);
    }
    const std::string_view languageName = Tormelin::Localization::LocalizationCollection::LanguageName(language);
    LocalizedNotificationItem item;
    if (!data.content.empty()) {
        const auto match = std::find_if(data.content.begin(), data.content.end(),
                                        [languageName](const LocalizedNotificationItem& candidate) {
                                            return SameLanguage(candidate.language, languageName);
                                        });
        // A language without an entry of its own gets the first one in the list; with no content
        // at all, item keeps its defaults.
        item = match != data.content.end() ? *match : data.content.front();
    }
    // Read before item is moved away. A routine still running relies on the old count, so it is
    // stopped before the new one starts.
    totalContent = static_cast<int>(item.data.size());
    StopRoutine(scheduling);
    // The arguments are taken by value, so they live in the routine; references to these locals
    // would dangle after its first wait.
    scheduling = StartRoutine(ScheduleAll(std::move(item), data.timeOfDay));
    // ScheduleAll waits a frame before it adds anything, so this clears only entries of the
    // previous schedule.
    OnForegrounding();
}

engine::Routine NotificationsHandler::ScheduleAll(LocalizedNotificationItem item, std::string timeOfDay) {
    CancelAllNotifications();
    const TimeOfDay time = ParseTimeOfDay(timeOfDay);
    if (time.hour < 0 || time.hour >= kHoursPerDay || time.minute < 0 || time.minute >= kMinutesPerHour) {
        engine::Log::Error(Tagged(" the reminders' time of day \"" + timeOfDay + "\" is not a time; none are set"));
        co_return;
    }
    std::vector<bool> used(item.data.size(), false);
    for (int k = 0; k < totalContent; ++k) {
        int index = 0;
        // Draws until it hits an unused text, so each is used once, in random order. In round k
        // only k texts are marked, so a free one remains. The wait is inside the loop, so a
        // rejected draw costs a frame too. The indexing relies on Range leaving out its upper
        // bound.
        do {
            index = engine::Random::Range(0, totalContent);
            co_await engine::NextFrame();
        } while (used[static_cast<std::size_t>(index)]);
        used[static_cast<std::size_t>(index)] = true;
        // k starts at 0, so the first reminder falls tomorrow: 3 texts at 9:30 are set for 1, 2
        // and 3 days from today.
        const std::optional<engine::CalendarClock::TimePoint> deliveryTime = DaysFromToday(k + 1, time);
        if (!deliveryTime) {
            engine::Log::Error(Tagged(" no local time for a reminder; it is not set"));
            // Only this day is skipped; its text stays marked as used and the later days keep
            // their dates.
            continue;
        }
        SendNotification(item.data[static_cast<std::size_t>(index)], *deliveryTime, "");
    }
}

void NotificationsHandler::SendNotification(const NotificationItem& text, engine::CalendarClock::TimePoint deliveryTime,
                                            const std::string& channelId) {
    const std::shared_ptr<AndroidGameNotification> notification = CreateNotification();
    notification->SetTitle(text.title);
    notification->SetBody(text.body);
    notification->SetGroup(channelId.empty() ? std::string(GameConstants::NotificationChannelId) : channelId);
    notification->SetDeliveryTime(deliveryTime);
    notification->SetSmallIcon("icon_1");
    notification->SetLargeIcon("icon_2");
    // With 3 texts each repeats after 72 hours, so the texts of days 1, 2 and 3 return on days 4,
    // 5 and 6.
    notification->SetRepeatInterval(std::chrono::hours(kHoursPerDay * totalContent));
    notification->SetBadgeNumber(1);
    if (PendingNotification* pending = ScheduleNotification(notification)) {
        pending->Reschedule = true;
    }
}

// --- Operations ---

void NotificationsHandler::RequireInitialized() const {
    // The operations in this section call this before they look at Platform: a call made too early
    // throws, while a missing Platform after the set-up is passed over quietly.
    if (!Initialized) {
        throw std::logic_error(kNotInitialized);
    }
}

std::shared_ptr<AndroidGameNotification> NotificationsHandler::CreateNotification() {
    RequireInitialized();
    return Platform != nullptr ? Platform->CreateNotification() : nullptr;
}

PendingNotification* NotificationsHandler::ScheduleNotification(
    const std::shared_ptr<AndroidGameNotification>& notification) {
    RequireInitialized();
    if (notification == nullptr || Platform == nullptr) {
        return nullptr;
    }
    // Without the Queue flag or a delivery time, the notification goes to Platform at once.
    // Otherwise it is only kept in the list and gets an id here, unless the caller set one, so a
    // delivery can be matched to its entry.
    if (!HasFlag(mode, OperatingMode::Queue) || !notification->DeliveryTime()) {
        Platform->ScheduleNotification(*notification);
    } else if (!notification->Id) {
        notification->Id = TimeId();
    }
    PendingNotifications.emplace_back(notification);
    // This points into the vector, so the next add, erase or clear may invalidate it; callers must
    // not keep it.
    return &PendingNotifications.back();
}

void NotificationsHandler::CancelNotification(int id) {
    RequireInitialized();
    if (Platform != nullptr) {
        Platform->CancelNotification(id);
    }
}

void NotificationsHandler::CancelAllNotifications() {
    RequireInitialized();
    if (Platform != nullptr) {
        Platform->CancelAllScheduledNotifications();
    }
}

void NotificationsHandler::DismissNotification(int id) {
    RequireInitialized();
    if (Platform != nullptr) {
        Platform->DismissNotification(id);
    }
}

void NotificationsHandler::DismissAllNotifications() {
    RequireInitialized();
    if (Platform != nullptr) {
        Platform->DismissAllDisplayedNotifications();
    }
}

std::shared_ptr<AndroidGameNotification> NotificationsHandler::GetLastNotification() {
    RequireInitialized();
    return Platform != nullptr ? Platform->GetLastNotification() : nullptr;
}

// --- Foreground, expiry and delivery ---

void NotificationsHandler::OnApplicationFocus(bool focused) {
    if (isDuplicate) {
        return;
    }
    // Recorded even before the set-up, because OnNotificationReceived reads it to decide whether
    // to report a delivery.
    inForeground = focused;
    if (!Initialized || Platform == nullptr) {
        return;
    }
    if (focused) {
        OnForegrounding();
    } else {
        Platform->OnBackground();
    }
}

void NotificationsHandler::OnForegrounding() {
    PendingNotifications.clear();
    if (Platform != nullptr) {
        Platform->OnForeground();
    }
}

void NotificationsHandler::Update() {
    if (isDuplicate || !HasFlag(mode, OperatingMode::Queue)) {
        return;
    }
    const engine::CalendarClock::TimePoint now = engine::CalendarClock::Now();
    // Goes from the back, so erasing entry i shifts only entries already checked. With 3 entries i
    // takes 2, 1 and 0; an empty list skips the loop.
    for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
        const std::optional<engine::CalendarClock::TimePoint> due = PendingNotifications[i].Notification->DeliveryTime();
        // An entry without a delivery time does not expire here, and one due exactly now waits for
        // a later update.
        if (due && *due < now) {
            // Copied because the erase destroys or overwrites the element. The event comes last,
            // so listeners find the list without it.
            const PendingNotification expired = PendingNotifications[i];
            PendingNotifications.erase(PendingNotifications.begin() + static_cast<std::ptrdiff_t>(i));
            LocalNotificationExpired.Raise(expired);
        }
    }
}

void NotificationsHandler::OnNotificationReceived(const AndroidGameNotification& delivered) {
    if (!inForeground) {
        return;
    }
    const auto match = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                                    [&delivered](const PendingNotification& pending) {
                                        return pending.Notification->Id == delivered.Id;
                                    });
    // A delivery whose entry has already expired or been cleared by a return of focus raises
    // nothing.
    if (match == PendingNotifications.end()) {
        return;
    }
    // The erase invalidates match, so the entry is copied out first for the listeners.
    const PendingNotification found = *match;
    PendingNotifications.erase(match);
    LocalNotificationDelivered.Raise(found);
}

} // namespace PTQ
