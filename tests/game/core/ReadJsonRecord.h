#pragma once
#include <string_view>
#include <nlohmann/json.hpp>

// A record read from JSON text through its own from_json, as the game reads its data files.
template <typename T>
T ReadJsonRecord(std::string_view text) {
    T record;
    from_json(nlohmann::json::parse(text), record);
    return record;
}
