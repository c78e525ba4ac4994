#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>
#include "engine/core/OrderedMap.h"

namespace PTQ {

// The authored defaults of remote configuration (data/config/remote_defaults.json): one value
// per key of the table, as the text the table holds: integers in decimal, flags as "True" or
// "False", records as their compact JSON text.
class RemoteConfigData {
public:
    // Every key of the table is present. A file that cannot be read, and a key that is missing
    // or of the wrong kind, is logged as an error and falls back to 0, "False" or "{}".
    static RemoteConfigData Load(const std::filesystem::path& file);
    static RemoteConfigData FromJson(const nlohmann::ordered_json& authored);

    const engine::OrderedMap<std::string, std::string>& Values() const { return values; }
    // The default's text; empty for a key outside the table.
    std::string TextOf(std::string_view key) const;

private:
    engine::OrderedMap<std::string, std::string> values;
};

} // namespace PTQ
