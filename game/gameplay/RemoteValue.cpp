/*
 * Each read fetches the configuration singleton again and keeps no copy, so a caller may ask
 * before it exists and still get the real value on a later call.
 */
#include "game/gameplay/RemoteValue.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"

namespace PTQ {

int RemoteValue::Int(std::string_view key) {
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    return config != nullptr ? config->GetRemoteValue(key) : 0;
}

bool RemoteValue::Flag(std::string_view key) {
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    return config != nullptr && config->GetRemoteBoolValue(key);
}

bool RemoteValue::Experiment(std::string_view key) {
    const RemoteConfigInitialize* config = RemoteConfigInitialize::Instance();
    return config != nullptr && config->IsExperimentActive(key);
}

} // namespace PTQ
