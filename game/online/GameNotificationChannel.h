#pragma once
#include <optional>
#include <string>
#include <vector>

namespace PTQ {

// One channel the reminders are shown on, as the system registers it.
struct GameNotificationChannel {
    enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
    enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

    // A badge, vibration, no lights, normal priority, shown as a popup, public on the lock screen.
    GameNotificationChannel(std::string id, std::string name, std::string description);

    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    std::optional<std::vector<long long>> VibrationPattern;
};

} // namespace PTQ
