#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "game/remoteconfig/RemoteConfigData.h"
#include "platform/backend/DependencyStatus.h"
#include "platform/backend/RemoteConfigClient.h"

namespace PTQ {

// Every tunable value of the game, keyed by the remote-configuration keys. The table starts
// from the authored defaults, each replaced by the value cached from the last successful fetch;
// on its first frame it asks the backend for fresh values, and only a successful fetch, once
// activated, changes the table and the cache and raises RemoteDataFetched. Lives across scenes;
// a second copy removes itself. Main thread only.
class RemoteConfigInitialize : public engine::Component {
public:
    explicit RemoteConfigInitialize(std::filesystem::path defaultsFile);

    static RemoteConfigInitialize* Instance();

    // A decimal 32-bit integer; 0 when the text is anything else ("12.5", "").
    int GetRemoteValue(std::string_view key) const;
    // "true" or "false" in any case, blanks around allowed; anything else is false.
    bool GetRemoteBoolValue(std::string_view key) const;
    std::string GetRemoteStringValue(std::string_view key) const;
    // As GetRemoteBoolValue, without a log line.
    bool IsExperimentActive(std::string_view key) const;
    // The key's JSON read into a new T by field name. A text that does not parse gives the record
    // of the authored default instead, and a member of the wrong type keeps T's default; both
    // are logged.
    template <typename T>
    T GetRemoteDataClassValue(std::string_view key) const;

    const engine::OrderedMap<std::string, std::string>& Table() const { return defaults; }
    // What the game ships with, for a remote value that turns out unusable.
    const RemoteConfigData& AuthoredDefaults() const { return defaultRemoteConfigData; }
    platform::DependencyStatus DependencyStatus() const { return dependencyStatus; }
    bool IsFirebaseInitialized() const { return isFirebaseInitialized; }
    bool IsFirebaseValuesFetched() const { return isFirebaseValuesFetched; }
    // The debug log, at most its last 16382 characters or so, whole lines.
    const std::string& LogText() const { return logText; }

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void BuildTable();
    void OnDependenciesChecked(platform::DependencyStatus status);
    void OnDefaultsSet();
    void OnFetched(platform::RemoteConfigClient::CallResult result);
    void OnActivated();
    void CopyValues();
    void DebugLog(const std::string& line);

    // The key's text, logged with the tag; nothing (logged as an error) outside the table.
    const std::string* Lookup(std::string_view key, std::string_view tag) const;
    // A JSON object, or nothing (logged) for any other text.
    static std::optional<nlohmann::json> ParseRecord(std::string_view key, const std::string& text, std::string_view source);
    static void ReportUnreadableRecord(std::string_view key, std::string_view source, std::string_view reason);

    std::filesystem::path defaultsFile;
    engine::OrderedMap<std::string, std::string> defaults;
    RemoteConfigData defaultRemoteConfigData;
    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool isFirebaseInitialized = false;
    bool isFirebaseValuesFetched = false;
    bool isDuplicate = false;
    std::string logText;
};

template <typename T>
T RemoteConfigInitialize::GetRemoteDataClassValue(std::string_view key) const {
    const std::string* text = Lookup(key, "{classData}:");
    if (text == nullptr) {
        return T{};
    }
    for (const auto& [source, what] : {std::pair{*text, "value"},
                                       std::pair{defaultRemoteConfigData.TextOf(key), "authored default"}}) {
        const std::optional<nlohmann::json> node = ParseRecord(key, source, what);
        if (!node) {
            continue;
        }
        T record{};
        try {
            from_json(*node, record);
            return record;
        } catch (const nlohmann::json::exception& error) {
            ReportUnreadableRecord(key, what, error.what());
        }
    }
    return T{};
}

} // namespace PTQ
