/*
 * Builds the table of configuration texts and refreshes it from the backend through a chain of
 * callbacks. Awake fills the table, so lookups work before the backend answers. Start then checks
 * dependencies, hands over the defaults, fetches, activates and copies the values, each step
 * starting from the callback of the one before. A step that fails ends the chain without a retry
 * and leaves the table as it was. The getters share Lookup and parse the stored text on each call,
 * so a value read before the fetch can differ from one read after it.
 */
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include <nlohmann/json.hpp>
#include <chrono>
#include <fmt/format.h>
#include "engine/core/DateText.h"
#include "engine/core/JsonText.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/core/ValueText.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "platform/backend/BackendServices.h"

namespace PTQ {

namespace {

RemoteConfigInitialize* instance = nullptr;
// Upper limit in characters for logText, line breaks included; DebugLog enforces it.
constexpr std::size_t maxLogText = 16382;

} // namespace

RemoteConfigInitialize::RemoteConfigInitialize(std::filesystem::path file) : defaultsFile(std::move(file)) {}

RemoteConfigInitialize* RemoteConfigInitialize::Instance() { return instance; }

// A duplicate returns before BuildTable, so its own table stays empty. The flag is kept because
// Start has to skip the duplicate as well.
void RemoteConfigInitialize::Awake() {
    isDuplicate = !engine::KeepFirstCopy(instance, *this);
    if (isDuplicate) {
        return;
    }
    BuildTable();
}

void RemoteConfigInitialize::OnDestroy() {
    // A duplicate that is destroyed must leave the pointer to the surviving copy alone.
    if (instance == this) {
        instance = nullptr;
    }
}

// Layers the cached values over the authored ones. With 10 authored for a key and "25" cached, the
// table holds "25" while defaultRemoteConfigData still holds "10", which GetRemoteDataClassValue
// needs as its second source.
void RemoteConfigInitialize::BuildTable() {
    isFirebaseValuesFetched = false;
    defaultRemoteConfigData = RemoteConfigData::Load(defaultsFile);
    defaults.Clear();
    for (const auto& [key, value] : defaultRemoteConfigData.Values()) {
        defaults.Set(key, value);
    }
    // Logged before the cache is applied, so these lines show the authored texts.
    for (const auto& [key, value] : defaults) {
        engine::Log::Debug("key:" + key + "-value:" + value);
    }
    for (auto& [key, value] : defaults) {
        value = Preferences::GetDefaultConfigValue(key, value);
    }
}

void RemoteConfigInitialize::Start() {
    if (isDuplicate) {
        return;
    }
    platform::BackendClient* backend = platform::BackendServices::Backend();
    // Without a backend the game stays on the authored and cached values, and FirebaseInitialized
    // is not raised. The status logged is still the member's initial one, as no check has run.
    if (backend == nullptr) {
        Debugger::LogError("Could not resolve all Firebase dependencies: " +
                           std::string(platform::DependencyStatusName(dependencyStatus)));
        return;
    }
    backend->CheckAndFixDependencies(Token(), [this](platform::DependencyStatus status) { OnDependenciesChecked(status); });
}

void RemoteConfigInitialize::OnDependenciesChecked(platform::DependencyStatus status) {
    dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        Debugger::LogError("Could not resolve all Firebase dependencies: " +
                           std::string(platform::DependencyStatusName(status)));
        return;
    }
    // The backend is ready whether or not it brings remote configuration; the services that
    // wait for it start either way.
    Debugger::Log("FirebaseInitialize SUCCESS");
    GameEvents::FirebaseInitialized();
    platform::RemoteConfigClient* remote = platform::BackendServices::RemoteConfig();
    if (remote == nullptr) {
        engine::Log::Warning("[RemoteConfig] no remote-configuration client; the game runs on its defaults");
        return;
    }
    // Taken from the merged table, so the client's defaults include values cached from an earlier
    // fetch, not just the authored ones.
    platform::RemoteConfigClient::Defaults handed;
    for (const auto& [key, value] : defaults) {
        handed.emplace_back(key, value);
    }
    remote->SetDefaults(std::move(handed), Token(), [this] { OnDefaultsSet(); });
}

// Runs once the client has taken the defaults, and only then starts the fetch. The client is
// looked up again here and in the later callbacks instead of being kept from step to step, and a
// null one ends the chain.
void RemoteConfigInitialize::OnDefaultsSet() {
    platform::RemoteConfigClient* remote = platform::BackendServices::RemoteConfig();
    if (remote == nullptr) {
        return;
    }
    DebugLog("RemoteConfig configured and ready!");
    // Means that the defaults are in place, not that fresh values have arrived.
    isFirebaseInitialized = true;
    DebugLog("Fetching data...");
    remote->Fetch(std::chrono::seconds(0), Token(),
                  [this](platform::RemoteConfigClient::CallResult result) { OnFetched(result); });
}

// The call's result is only logged; the status in the client's last fetch info decides what
// happens. A call that completed but left the status at Failure therefore stops here, with the
// table and cache unchanged and RemoteDataFetched not raised.
void RemoteConfigInitialize::OnFetched(platform::RemoteConfigClient::CallResult result) {
    using CallResult = platform::RemoteConfigClient::CallResult;
    using Info = platform::RemoteConfigFetchInfo;
    platform::RemoteConfigClient* remote = platform::BackendServices::RemoteConfig();
    if (remote == nullptr) {
        return;
    }
    switch (result) {
    case CallResult::Canceled: DebugLog("Fetch canceled."); break;
    case CallResult::Faulted: DebugLog("Fetch encountered an error."); break;
    case CallResult::Completed: DebugLog("Fetch completed successfully!"); break;
    }
    const Info info = remote->LastFetchInfo();
    switch (info.status) {
    case Info::Status::Pending:
        DebugLog("Latest Fetch call still pending.");
        return;
    case Info::Status::Failure:
        if (info.failureReason == Info::FailureReason::Throttled) {
            DebugLog("Fetch throttled until " + engine::DateText::Format(info.throttledEnd));
        } else {
            DebugLog("Fetch failed for unknown reason");
        }
        return;
    case Info::Status::NoFetchYet:
        DebugLog("Fetch failed for unknown reason");
        return;
    case Info::Status::Success:
        break;
    }
    // Set before activation, so for a while it is true although the table still holds the old
    // values. Code that needs the new ones should wait for RemoteDataFetched.
    isFirebaseValuesFetched = true;
    // The values are copied once activation has completed, so the table gets the fetched ones.
    remote->Activate(Token(), [this](bool) { OnActivated(); });
}

void RemoteConfigInitialize::OnActivated() {
    platform::RemoteConfigClient* remote = platform::BackendServices::RemoteConfig();
    if (remote == nullptr) {
        return;
    }
    DebugLog(fmt::format("Remote data loaded and ready (last fetch time {0}).",
                         engine::DateText::Format(remote->LastFetchInfo().fetchTime)));
    // The copy comes before the event so that listeners already read the fetched values.
    CopyValues();
    GameEvents::RemoteDataFetched();
}

// Does not check the client for null; OnActivated does so just before the call, and another caller
// would have to do the same.
void RemoteConfigInitialize::CopyValues() {
    const platform::RemoteConfigClient* remote = platform::BackendServices::RemoteConfig();
    for (const std::string& key : remote->Keys()) {
        const std::string value = remote->GetValue(key);
        // The text is stored without a check against the key's kind. A fetched "12.5" for an
        // integer key stays in the table and GetRemoteValue reads it as 0. A key outside
        // RemoteConfigKeys::Table is added and can be looked up from then on, though it has no
        // authored default.
        defaults.Set(key, value);
        engine::Log::Debug("remoteValueFor:" + key + "-:" + value);
        // BuildTable picks this up on the next start.
        Preferences::SetDefaultConfigValue(key, value);
    }
}

void RemoteConfigInitialize::DebugLog(const std::string& line) {
    Debugger::Log(line);
    logText += line;
    logText += '\n';
    // Drops whole lines from the front until the text fits. At 16370 characters, a line of 20 plus
    // its break makes 16391, so the oldest line goes, and more if that one held fewer than 9. A
    // line of 16382 characters or more cannot fit with its break and is dropped too, leaving the
    // log empty.
    while (logText.size() > maxLogText) {
        const std::size_t lineEnd = logText.find('\n');
        if (lineEnd == std::string::npos) {
            logText.clear();
            break;
        }
        logText.erase(0, lineEnd + 1);
    }
}

// The pointer leads into the table itself, so use or copy the text at once and do not keep it
// across a later copy of fetched values.
const std::string* RemoteConfigInitialize::Lookup(std::string_view key, std::string_view tag) const {
    const std::string* value = defaults.Find(std::string(key));
    if (value == nullptr) {
        engine::Log::Error("[RemoteConfig] \"" + std::string(key) + "\" is not a remote-configuration key");
        return nullptr;
    }
    // An empty tag turns the debug line off, which is how IsExperimentActive stays quiet.
    if (!tag.empty()) {
        engine::Log::Debug(std::string(tag) + std::string(key) + ":" + *value);
    }
    return value;
}

int RemoteConfigInitialize::GetRemoteValue(std::string_view key) const {
    const std::string* text = Lookup(key, "{intData}:");
    // An unknown key and an unreadable text both give 0, so a caller cannot tell them from a real
    // 0.
    return text != nullptr ? engine::ValueText::ParseInt(*text) : 0;
}

bool RemoteConfigInitialize::GetRemoteBoolValue(std::string_view key) const {
    const std::string* text = Lookup(key, "{boolData}:");
    return text != nullptr && engine::ValueText::ParseBool(*text);
}

std::string RemoteConfigInitialize::GetRemoteStringValue(std::string_view key) const {
    const std::string* text = Lookup(key, "{stringData}:");
    return text == nullptr ? std::string() : *text;
}

bool RemoteConfigInitialize::IsExperimentActive(std::string_view key) const {
    const std::string* text = Lookup(key, "");
    return text != nullptr && engine::ValueText::ParseBool(*text);
}

std::optional<nlohmann::json> RemoteConfigInitialize::ParseRecord(std::string_view key, const std::string& text,
                                                                  std::string_view source) {
    nlohmann::json node = engine::JsonText::ParseOrDiscarded(text);
    // Arrays are refused as well, since records are read by field name. An empty result sends
    // GetRemoteDataClassValue on to the authored default, and after that to a plain T.
    if (node.is_discarded() || !node.is_object()) {
        ReportUnreadableRecord(key, source, "not a JSON object");
        return std::nullopt;
    }
    return node;
}

// Used both for text that is no object and for a from_json that throws. source only names in the
// log which of the two texts failed.
void RemoteConfigInitialize::ReportUnreadableRecord(std::string_view key, std::string_view source,
                                                    std::string_view reason) {
    engine::Log::Warning("[RemoteConfig] the " + std::string(source) + " of \"" + std::string(key) +
                         "\" cannot be read (" + std::string(reason) + ")");
}

} // namespace PTQ
