/*
 * Reads values by turning the member into text first and parsing that text, so Int and Flag share
 * the one path through Text. A missing member or a form that is no object becomes empty text
 * before parsing.
 */
#include "game/core/CloudFormValue.h"
#include <cmath>
#include <limits>
#include "engine/core/ValueText.h"

namespace PTQ {

std::string CloudFormValue::Text(const nlohmann::json& form, std::string_view key) {
    if (!form.is_object()) {
        return {};
    }
    const auto member = form.find(key);
    if (member == form.end()) {
        return {};
    }
    if (member->is_string()) {
        return member->get<std::string>();
    }
    // Cloud stores may hand whole numbers back as 250.0; they still mean 250.
    if (member->is_number_float()) {
        const double value = member->get<double>();
        // The bound keeps the cast in range; 2.5 fails the whole-number test and falls through to
        // the JSON text "2.5".
        if (std::trunc(value) == value && std::abs(value) <= std::numeric_limits<int>::max()) {
            return std::to_string(static_cast<long long>(value));
        }
    }
    return member->dump();
}

int CloudFormValue::Int(const nlohmann::json& form, std::string_view key) {
    return engine::ValueText::ParseInt(Text(form, key));
}

bool CloudFormValue::Flag(const nlohmann::json& form, std::string_view key) {
    return engine::ValueText::ParseBool(Text(form, key));
}

} // namespace PTQ
