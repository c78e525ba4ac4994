/*
 * Answers questions about the app and the machine and passes requests on to the system. Everything
 * it remembers sits in one process-wide state, filled by LoadConfig and changed by the setters.
 * Links, clipboard text and the sleep setting are recorded there in any case, and reach SDL only
 * once desktop integration is on. The frame rate also goes to the running App, if there is one.
 */
#include "engine/device/Device.h"
#include <algorithm>
#include <SDL.h>
#include <sys/utsname.h>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/core/App.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct DeviceState {
    std::string packageId;
    std::string supportMail;
    std::string version = "0.0.0";
    int versionCode = 0;
    // Empty means no override, so a version can be overridden without the code, or the other way
    // round.
    std::optional<std::string> versionOverride;
    std::optional<int> versionCodeOverride;
    std::string languageOverride;
    std::vector<std::string> openedUrls;
    std::string clipboard;
    int sleepTimeout = Device::systemSleep;
    bool multiTouch = true;
    bool desktop = false;
    int targetFrameRate = 60;
    // Zero means no ceiling.
    int frameRateCeiling = 0;
};

// Built on first use, so it is ready even for calls made during static initialisation. The getters
// that return references point into this object, so LoadConfig and Reset change what those
// references show.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// Takes the leading ASCII letters in lower case: "en_US.UTF-8" gives "en", "de:en" gives "de", and
// text that starts with another character gives an empty code.
std::string LanguageFromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c < 'A' || (c > 'Z' && c < 'a') || c > 'z') {
            break;
        }
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return code;
}

} // namespace

bool Device::LoadConfig(const std::filesystem::path& appJson) {
    std::ifstream file(appJson);
    if (!file) {
        Log::Error("[Device] cannot read " + appJson.string());
        return false;
    }
    try {
        const nlohmann::json config = JsonText::Parse(file);
        // Filled as a copy and stored only when every key has been read, so a missing or mistyped
        // value leaves the previous configuration whole. Starting from the current state keeps
        // overrides and other settings.
        DeviceState loaded = State();
        loaded.packageId = config.at("packageId").get<std::string>();
        loaded.supportMail = config.at("supportMail").get<std::string>();
        loaded.version = config.at("version").get<std::string>();
        loaded.versionCode = config.at("versionCode").get<int>();
        State() = std::move(loaded);
    } catch (const std::exception& error) {
        Log::Error("[Device] " + appJson.string() + " is not a valid app configuration: " + error.what());
        return false;
    }
    return true;
}

const std::string& Device::PackageId() { return State().packageId; }
const std::string& Device::SupportMail() { return State().supportMail; }
const std::string& Device::AppVersion() {
    return State().versionOverride ? *State().versionOverride : State().version;
}

int Device::VersionCode() { return State().versionCodeOverride.value_or(State().versionCode); }

void Device::OverrideVersion(std::optional<std::string> version, std::optional<int> versionCode) {
    State().versionOverride = std::move(version);
    State().versionCodeOverride = versionCode;
}

std::string Device::SystemLanguage() {
    if (!State().languageOverride.empty()) {
        return State().languageOverride;
    }
    // The first variable that names a language wins. With LC_ALL=C and LANG=de_DE, and the other
    // two unset, the "c" is passed over and the result is "de".
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr) {
            continue;
        }
        const std::string code = LanguageFromLocale(value);
        // "C" and "POSIX" name no language.
        if (code.size() >= 2 && code != "posix") {
            return code;
        }
    }
    return "en";
}

void Device::SetLanguageOverride(std::string code) {
    // Reduced the same way as a system locale, so "EN-us" is kept as "en". An empty code removes
    // the override.
    State().languageOverride = LanguageFromLocale(code);
}

std::string Device::OsName() {
    utsname names{};
    if (uname(&names) != 0) {
        return "Unknown";
    }
    return std::string(names.sysname) + " " + names.release;
}

std::string Device::DeviceName() {
    utsname names{};
    if (uname(&names) != 0) {
        return "Desktop";
    }
    return std::string("Desktop ") + names.machine;
}

void Device::Quit() {
    App::Current().Quit();
}

void Device::SetTargetFrameRate(int framesPerSecond) {
    const int ceiling = State().frameRateCeiling;
    // With a ceiling of 30, a request for 60 or for 0 becomes 30, while 24 stays as it is.
    if (ceiling > 0 && (framesPerSecond <= 0 || framesPerSecond > ceiling)) {
        framesPerSecond = ceiling;
    }
    // Remembered even without an App, so TargetFrameRate can still answer.
    State().targetFrameRate = framesPerSecond;
    if (App::HasCurrent()) {
        App::Current().SetTargetFrameRate(framesPerSecond);
    }
}

void Device::SetFrameRateCeiling(int framesPerSecond) {
    State().frameRateCeiling = std::max(framesPerSecond, 0);
    // Applies the new ceiling to the current rate at once, instead of at the next request.
    SetTargetFrameRate(State().targetFrameRate);
}

int Device::TargetFrameRate() {
    return App::HasCurrent() ? App::Current().TargetFrameRate() : State().targetFrameRate;
}

void Device::OpenUrl(std::string_view url) {
    const std::string link(url);
    // Recorded before any attempt to open it, so the list holds links that failed to open as well.
    State().openedUrls.push_back(link);
    Log::Info("[Device] open " + link);
    if (State().desktop && SDL_OpenURL(link.c_str()) != 0) {
        Log::Warning("[Device] could not open " + link + ": " + SDL_GetError());
    }
}

// Keeps the unreserved URL characters and writes every other byte as % and two hex digits: a space
// becomes %20, and a UTF-8 "é" becomes %C3%A9.
std::string Device::PercentEncode(std::string_view text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127; a negative value would
    // index outside hex.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

void Device::OpenMail(std::string_view to, std::string_view subject, std::string_view body) {
    // Encoding keeps an & or # inside the subject or body from ending that field early.
    OpenUrl("mailto:" + std::string(to) + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body));
}

const std::vector<std::string>& Device::OpenedUrls() {
    return State().openedUrls;
}

void Device::SetClipboard(std::string_view text) {
    State().clipboard = std::string(text);
    // Passes the stored copy because SDL needs a terminated string, which a string_view does not
    // promise.
    if (State().desktop && SDL_SetClipboardText(State().clipboard.c_str()) != 0) {
        Log::Warning(std::string("[Device] clipboard refused the text: ") + SDL_GetError());
    }
}

std::string Device::Clipboard() {
    // The system clipboard comes first, as another program may have changed it; the stored text
    // answers when it holds none.
    if (State().desktop && SDL_HasClipboardText() == SDL_TRUE) {
        char* text = SDL_GetClipboardText();
        std::string result = text != nullptr ? text : "";
        // SDL hands over ownership of the text, so it is freed after being copied.
        SDL_free(text);
        return result;
    }
    return State().clipboard;
}

void Device::SetSleepTimeout(int value) {
    State().sleepTimeout = value;
    if (!State().desktop) {
        return;
    }
    // Any value other than neverSleep lets the screen saver run again.
    if (value == neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

int Device::SleepTimeout() { return State().sleepTimeout; }
void Device::SetMultiTouch(bool enabled) { State().multiTouch = enabled; }
bool Device::MultiTouch() { return State().multiTouch; }
void Device::SetDesktopIntegration(bool enabled) { State().desktop = enabled; }

void Device::Reset() {
    // Also drops the loaded configuration and turns desktop integration off, so both must be set
    // up again. It does not touch the App's frame rate or SDL's screen saver setting.
    State() = DeviceState{};
}

} // namespace engine
