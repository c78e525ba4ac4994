#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace PTQ {

// Reads a member of a progress set as the controller's cloud form means it: by its text, so a
// value stored as itself and one stored as its text read the same.
class CloudFormValue {
public:
    // Texts as they are, anything else as JSON; empty when absent.
    static std::string Text(const nlohmann::json& form, std::string_view key);
    // 0 when absent or not a whole number.
    static int Int(const nlohmann::json& form, std::string_view key);
    // False when absent or not a flag.
    static bool Flag(const nlohmann::json& form, std::string_view key);
};

} // namespace PTQ
