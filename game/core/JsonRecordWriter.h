#pragma once
#include <string>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// Writes records as compact JSON text: members in their own order, no white space, strings
// escaped as the JSON standard says (other characters, any alphabet, unchanged). Bytes that are
// not valid UTF-8 become U+FFFD rather than failing the write.
class JsonRecordWriter {
public:
    static std::string ConvertToJsonString(const nlohmann::ordered_json& value);
    static std::string ConvertToJsonString(const nlohmann::json& value);
};

} // namespace PTQ
