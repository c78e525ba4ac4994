/*
 * Reads the coin-flight timings from a JSON file into a struct of defaults, and copies them onto a
 * coin controller when ApplyTo is called. Load starts from the defaults and replaces a timing once
 * its value has passed a range check, so its result can be used whatever the file held.
 */
#include "game/gameplay/GameplayTuning.h"
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/JsonField.h"
#include "game/core/TextAsset.h"
#include "game/gameplay/CoinController.h"

namespace PTQ {

namespace {

// Keeps the field unless the member reads and lies within [low, high].
template <typename T>
void ReadInRange(const nlohmann::json& node, const char* name, T low, T high, T& field) {
    // Starting from the present value lets a member that Read leaves alone pass the check and keep
    // its default.
    T value = field;
    JsonField::Read(node, name, value);
    if (value >= low && value <= high) {
        field = value;
    } else {
        engine::Log::Warning(std::string("[GameplayTuning] ") + name + " is out of range; keeping the default");
    }
}

} // namespace

GameplayTuning GameplayTuning::Load(const std::filesystem::path& file) {
    GameplayTuning tuning;
    const std::optional<std::string> text = TextAsset::At(file).ReadText();
    if (!text) {
        return tuning;
    }
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(*text);
    if (!node.is_object()) {
        engine::Log::Error("[GameplayTuning] " + file.string() + " does not parse; using the defaults");
        return tuning;
    }
    // Without a coinFlight section both reads work on an empty object.
    const nlohmann::json coins = node.value("coinFlight", nlohmann::json::object());
    ReadInRange(coins, "animationDuration", 0.05f, 5.0f, tuning.coinAnimationDuration);
    ReadInRange(coins, "delayBetweenCoins", 0.0f, 2.0f, tuning.coinDelayBetweenCoins);
    return tuning;
}

void GameplayTuning::ApplyTo(CoinController& coins) const {
    coins.animationDuration = coinAnimationDuration;
    coins.delayBetweenCoins = coinDelayBetweenCoins;
}

} // namespace PTQ
