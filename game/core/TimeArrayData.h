#pragma once
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// The hours that bound the phases of the day: dawn after the first up to the second, day up to
// the third, dusk up to the fourth, night otherwise. Read from the remote key
// "dynamic_background_time_array".
struct TimeArrayData {
    std::vector<int> time{5, 9, 16, 19};
};

void from_json(const nlohmann::json& json, TimeArrayData& data);
void to_json(nlohmann::json& json, const TimeArrayData& data);

} // namespace PTQ
