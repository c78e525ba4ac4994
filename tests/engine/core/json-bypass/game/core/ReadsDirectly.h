#pragma once
// A reader that skips the depth limit: the check must refuse it.
#include <string>
#include <nlohmann/json.hpp>

inline nlohmann::json ReadDirectly(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }
