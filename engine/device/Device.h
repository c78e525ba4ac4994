#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/CalendarClock.h"
#include "engine/core/DateTime.h"

namespace engine {

// The device as the game sees it: who the app is (read from data/config/app.json), the system
// language, OS and device names, the calendar clock, quitting, the frame-rate target, and the
// intents and switches a phone offers. Links, mails, the clipboard and the sleep time-out are
// always recorded (tests read them); they reach the desktop only once SetDesktopIntegration(true).
class Device {
public:
    // The screen never dims, or the system's own time-out applies (values of SetSleepTimeout).
    static constexpr int neverSleep = -1;
    static constexpr int systemSleep = -2;

    // Reads packageId, supportMail, version and versionCode; false (logged) when the file is
    // missing or malformed, and the values stay as they were.
    static bool LoadConfig(const std::filesystem::path& appJson);
    static const std::string& PackageId();
    static const std::string& SupportMail();
    static const std::string& AppVersion();
    static int VersionCode();
    // The version name and code the device reports instead of app.json's, each while given;
    // they outlast a later LoadConfig (a test playing an older or newer build).
    static void OverrideVersion(std::optional<std::string> version, std::optional<int> versionCode);

    // The two-letter system language ("en", "ru", "pt"), from the override or the environment
    // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); "en" when nothing says.
    static std::string SystemLanguage();
    static void SetLanguageOverride(std::string code);
    static std::string OsName();
    static std::string DeviceName();

    static DateTime LocalNow() { return CalendarClock::LocalNow(); }
    static DateTime UtcNow() { return CalendarClock::UtcNow(); }
    static CalendarClock::TimePoint Now() { return CalendarClock::Now(); }

    // Ends the app after the current frame.
    static void Quit();
    // A request above the ceiling runs at the ceiling.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    // The most frames a second this device shows (0: no limit). A desktop window is held to the
    // rate its configuration names, whatever a page asks for.
    static void SetFrameRateCeiling(int framesPerSecond);

    static void OpenUrl(std::string_view url);
    // A "mailto:" link with the subject and body percent-encoded.
    static void OpenMail(std::string_view to, std::string_view subject, std::string_view body);
    static const std::vector<std::string>& OpenedUrls();

    static void SetClipboard(std::string_view text);
    static std::string Clipboard();

    static void SetSleepTimeout(int value);
    static int SleepTimeout();
    static void SetMultiTouch(bool enabled);
    static bool MultiTouch();

    static void SetDesktopIntegration(bool enabled);
    // Back to the state before LoadConfig, with nothing recorded (tests).
    static void Reset();

    static std::string PercentEncode(std::string_view text);
};

} // namespace engine
