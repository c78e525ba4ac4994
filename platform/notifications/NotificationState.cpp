/*
 * Converts the notification state to and from its JSON file. Save builds the document with
 * ChannelJson and EntryJson; Load takes it apart with ChannelOf and EntryOf, which ReadList runs
 * over the lists. Writers and readers share the key names only by spelling, so a key has to change
 * on both sides. A missing or mistyped optional field falls back to its default, while an entry
 * without its required fields is dropped.
 */
#include "platform/notifications/NotificationState.h"
#include <algorithm>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include "engine/core/DateText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

namespace platform {

namespace {

using Json = nlohmann::json;
using Permission = NotificationClient::Permission;

constexpr std::string_view kTag = "[LocalNotifications] ";

// A missing name and a value of another type both give an empty string, which callers that need
// the field take as absent.
std::string Text(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The fallback also fixes the type that is read: 0LL asks for long long, an int field for int. A
// JSON number written as 3.0 is no integer and gives the fallback.
template <typename Value>
Value Number(const Json& object, std::string_view name, Value fallback) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number_integer() ? found->get<Value>() : fallback;
}

bool Flag(const Json& object, std::string_view name, bool fallback) {
    const auto found = object.find(name);
    return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// Pending shares the name of NotRequested, so a Save while the question is open writes
// "notRequested" and the next run starts unasked.
const char* PermissionName(Permission permission) {
    switch (permission) {
        case Permission::Allowed:
            return "allowed";
        case Permission::Denied:
            return "denied";
        case Permission::NotRequested:
        case Permission::Pending:
            break;
    }
    return "notRequested";
}

// Compares with PermissionName so that each spelling is kept in one place. Unknown or empty text
// counts as NotRequested.
Permission PermissionNamed(const std::string& name) {
    if (name == PermissionName(Permission::Allowed)) {
        return Permission::Allowed;
    }
    return name == PermissionName(Permission::Denied) ? Permission::Denied : Permission::NotRequested;
}

nlohmann::ordered_json ChannelJson(const NotificationClient::Channel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", channel.importance},
            {"showsBadge", channel.showsBadge},
            {"lights", channel.lights},
            {"vibrates", channel.vibrates},
            {"lockScreenVisibility", channel.lockScreenVisibility},
            {"vibrationPattern", channel.vibrationPattern}};
}

std::optional<NotificationClient::Channel> ChannelOf(const Json& entry) {
    NotificationClient::Channel channel;
    channel.id = Text(entry, "id");
    // The id is the one field a channel must have, since notifications name their channel by it.
    if (channel.id.empty()) {
        return std::nullopt;
    }
    channel.name = Text(entry, "name");
    channel.description = Text(entry, "description");
    channel.importance = Number(entry, "importance", channel.importance);
    channel.showsBadge = Flag(entry, "showsBadge", channel.showsBadge);
    channel.lights = Flag(entry, "lights", channel.lights);
    channel.vibrates = Flag(entry, "vibrates", channel.vibrates);
    channel.lockScreenVisibility = Number(entry, "lockScreenVisibility", channel.lockScreenVisibility);
    if (const auto pattern = entry.find("vibrationPattern"); pattern != entry.end() && pattern->is_array()) {
        for (const Json& step : *pattern) {
            // A step that is no integer is skipped on its own: [0, "x", 200] is read as 0, 200.
            if (step.is_number_integer()) {
                channel.vibrationPattern.push_back(step.get<long long>());
            }
        }
    }
    return channel;
}

nlohmann::ordered_json EntryJson(const NotificationState::Entry& entry) {
    const NotificationClient::Notification& notification = entry.notification;
    nlohmann::ordered_json json{{"id", entry.id},
                                {"channel", entry.channelId},
                                {"title", notification.title},
                                {"body", notification.body},
                                {"data", notification.data},
                                {"group", notification.group},
                                {"smallIcon", notification.smallIcon},
                                {"largeIcon", notification.largeIcon},
                                {"badgeNumber", notification.badgeNumber},
                                {"autoCancel", notification.autoCancel},
                                {"fireTime", engine::DateText::Format(notification.fireTime)}};
    // Written only for a repeat; EntryOf takes the missing key as 0 and so leaves the interval
    // unset.
    if (notification.repeatInterval) {
        json["repeatSeconds"] = notification.repeatInterval->count();
    }
    return json;
}

std::optional<NotificationState::Entry> EntryOf(const Json& json) {
    const auto id = json.find("id");
    const std::optional<engine::CalendarClock::TimePoint> fireTime = engine::DateText::Parse(Text(json, "fireTime"));
    // An entry needs an integer id, a channel and a time that parses; without the time Deliver
    // could not tell when it is due.
    if (id == json.end() || !id->is_number_integer() || !fireTime || Text(json, "channel").empty()) {
        return std::nullopt;
    }
    NotificationState::Entry entry;
    entry.id = id->get<int>();
    entry.channelId = Text(json, "channel");
    NotificationClient::Notification& notification = entry.notification;
    notification.title = Text(json, "title");
    notification.body = Text(json, "body");
    notification.data = Text(json, "data");
    notification.group = Text(json, "group");
    notification.smallIcon = Text(json, "smallIcon");
    notification.largeIcon = Text(json, "largeIcon");
    notification.badgeNumber = Number(json, "badgeNumber", notification.badgeNumber);
    notification.autoCancel = Flag(json, "autoCancel", notification.autoCancel);
    notification.fireTime = *fireTime;
    if (const long long seconds = Number(json, "repeatSeconds", 0LL); seconds > 0) {
        notification.repeatInterval = std::chrono::seconds(seconds);
    }
    return entry;
}

// A missing list, or a value that is no array, gives an empty result without a warning; only
// single entries are reported. The order in the file is kept, which carries the order of scheduled
// and shown across runs.
template <typename Item, typename Reader>
std::vector<Item> ReadList(const Json& document, std::string_view name, const std::filesystem::path& file,
                           Reader read) {
    std::vector<Item> items;
    const auto list = document.find(name);
    if (list == document.end() || !list->is_array()) {
        return items;
    }
    for (const Json& json : *list) {
        std::optional<Item> item = json.is_object() ? read(json) : std::nullopt;
        if (!item) {
            engine::Log::Warning(std::string(kTag) + "an entry of \"" + std::string(name) + "\" in " + file.string() +
                                 " cannot be read; it is left out");
            continue;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

// Keeps the unreadable file out of the way of the next Save, which would replace it:
// notifications.json becomes notifications.json.unreadable. The error_code overload lets a failed
// rename end up in the log rather than as an exception.
void MoveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".unreadable";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    engine::Log::Error(std::string(kTag) + "the notifications " + file.string() + " are not a JSON object" +
                       (error ? "; they could not be moved aside: " + error.message()
                              : "; moved aside to " + aside.string()));
}

} // namespace

// Resets every field but the path first, so a second Load does not mix old and new lists, and each
// early return leaves an empty state.
void NotificationState::Load() {
    *this = NotificationState(file);
    std::error_code error;
    // No file yet is the normal first run and is not logged; a failed exists check is treated the
    // same way.
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return;
    }
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        engine::Log::Error(std::string(kTag) + "cannot read the notifications " + file.string());
        return;
    }
    const Json document = engine::JsonText::ParseOrDiscarded(input);
    // Closed before MoveAside, because Windows normally refuses to rename a file that is still
    // open.
    input.close();
    if (!document.is_object()) {
        MoveAside(file);
        return;
    }
    permission = PermissionNamed(Text(document, "permission"));
    // Keeps the next id at 1 or more: a stored 0 or -4 becomes 1.
    nextId = std::max(1, Number(document, "nextId", 1));
    channels = ReadList<NotificationClient::Channel>(document, "channels", file, ChannelOf);
    scheduled = ReadList<Entry>(document, "scheduled", file, EntryOf);
    shown = ReadList<Entry>(document, "shown", file, EntryOf);
}

bool NotificationState::Save() const {
    // Returns true so that a client without a file does not log an error at each change.
    if (file.empty()) {
        return true;
    }
    nlohmann::ordered_json document{{"permission", PermissionName(permission)}, {"nextId", nextId}};
    // Set before the loop so that an empty list is written as [] and not left out.
    document["channels"] = nlohmann::ordered_json::array();
    for (const NotificationClient::Channel& channel : channels) {
        document["channels"].push_back(ChannelJson(channel));
    }
    // Pointers let both lists share the loop without being copied.
    for (const auto& [name, entries] : {std::pair{"scheduled", &scheduled}, std::pair{"shown", &shown}}) {
        document[name] = nlohmann::ordered_json::array();
        for (const Entry& entry : *entries) {
            document[name].push_back(EntryJson(entry));
        }
    }
    std::string error;
    if (!engine::ReplaceFile(file, document.dump(2) + "\n", error)) {
        engine::Log::Error(std::string(kTag) + "cannot save the notifications: " + error);
        return false;
    }
    return true;
}

} // namespace platform
