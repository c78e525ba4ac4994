/*
 * Both overloads dump with indent -1, which gives a single line, and replace the default strict
 * handler, which throws on invalid UTF-8.
 */
#include "game/core/JsonRecordWriter.h"
#include <nlohmann/json.hpp>

namespace PTQ {

std::string JsonRecordWriter::ConvertToJsonString(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonRecordWriter::ConvertToJsonString(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace PTQ
