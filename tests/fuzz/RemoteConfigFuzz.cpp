// Remote configuration: the authored defaults file, the values a fetch serves (from the platform
// file) and the values cached from a fetch, read back as integers, flags and the records the game
// builds from them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameplayRewardMultiplierData.h"
#include "game/core/InterstitialData.h"
#include "game/core/LetterRevealFeature.h"
#include "game/core/LevelTagCollection.h"
#include "game/core/MysteryGiftData.h"
#include "game/core/Preferences.h"
#include "game/core/ScratchCardRewards.h"
#include "game/remoteconfig/RemoteConfigData.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "platform/backend/BackendBehaviour.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/LocalBackendClient.h"
#include "platform/backend/LocalRemoteConfigClient.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

// Every key as each kind of value, and every record under the key the game reads it from.
void ReadTable(const PTQ::RemoteConfigInitialize& config) {
    for (const auto& [key, value] : config.Table()) {
        config.GetRemoteValue(key);
        config.GetRemoteBoolValue(key);
        config.GetRemoteStringValue(key);
    }
    config.GetRemoteDataClassValue<PTQ::InterstitialData>("interstitial_placement_data");
    config.GetRemoteDataClassValue<PTQ::LevelTagCollection>("level_diff_tag_data");
    config.GetRemoteDataClassValue<PTQ::MysteryGiftData>("mystery_gift_data");
    config.GetRemoteDataClassValue<PTQ::ScratchCardRewards>("scratch_card_rewards_range");
    config.GetRemoteDataClassValue<PTQ::LetterRevealFeature>("letter_reveal_feature");
    config.GetRemoteDataClassValue<PTQ::GameplayRewardMultiplierData>("regular_reward_multiplier_data");
}

// One launch: the table is the defaults with the cached values over them, and then whatever the
// backend, if any, serves. Ten frames let a backend without latency answer every call.
void Launch(const std::filesystem::path& defaultsFile) {
    engine::TestApp app;
    auto& config = engine::GameObject::Create("RemoteConfig").AddComponent<PTQ::RemoteConfigInitialize>(defaultsFile);
    app.RunFrames(10);
    ReadTable(config);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    static const std::filesystem::path shippedDefaults = FuzzScratch::DataFolder() / "config/remote_defaults.json";
    static const PTQ::RemoteConfigData shipped = PTQ::RemoteConfigData::Load(shippedDefaults);
    platform::BackendServices::Use(nullptr, nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);

    engine::SettingsStore store(scratch.Fresh("remote") / "settings.db");
    engine::SettingsStore::SetCurrent(&store);

    // As the authored defaults.
    const std::filesystem::path defaultsFile = scratch.Write("remote/remote_defaults.json", text);
    PTQ::RemoteConfigData::Load(defaultsFile).TextOf("store_data");
    Launch(defaultsFile);

    // As the platform file: the values the server hands out.
    platform::BackendBehaviour behaviour = platform::BackendBehaviour::Load(defaultsFile);
    behaviour.latencySeconds = 0;
    {
        platform::LocalBackendClient backend(behaviour);
        platform::LocalRemoteConfigClient remote(behaviour);
        platform::BackendServices::Use(&backend, &remote);
        Launch(shippedDefaults);
        platform::BackendServices::Use(nullptr, nullptr);
    }

    // As the value a fetch cached under every key.
    for (const auto& [key, value] : shipped.Values()) {
        PTQ::Preferences::SetDefaultConfigValue(key, text);
    }
    Launch(shippedDefaults);

    engine::SettingsStore::SetCurrent(nullptr);
    return 0;
}
