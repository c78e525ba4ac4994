/*
 * Checks that a JSON integer fits an int before narrowing it, and logs the members that
 * JsonField::Read could not use.
 */
#include "game/core/JsonField.h"
#include <nlohmann/json.hpp>
#include <string>
#include "engine/core/Log.h"

namespace PTQ {

bool JsonField::ReadInteger(const nlohmann::json& node, int& value) {
    // Tested first because is_number_integer is also true for unsigned values, and reading a huge
    // one as int64 would turn it negative. 2147483647 passes; 2147483648 returns false.
    if (node.is_number_unsigned()) {
        const auto number = node.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    if (node.is_number_integer()) {
        const auto number = node.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    return false;
}

void JsonField::ReportWrongType(std::string_view name, std::string_view found) {
    engine::Log::Warning("[Record] member \"" + std::string(name) + "\" holds " + std::string(found) +
                         "; its default is kept");
}

} // namespace PTQ
