#include "platform/backend/AnalyticsRecord.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

std::optional<AnalyticsParameter> ParameterOf(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("value")) {
        return std::nullopt;
    }
    std::string name = entry["name"].get<std::string>();
    const nlohmann::json& value = entry["value"];
    if (value.is_string()) {
        return AnalyticsParameter(std::move(name), value.get<std::string>());
    }
    if (value.is_number_integer()) {
        return AnalyticsParameter(std::move(name), value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        return AnalyticsParameter(std::move(name), value.get<double>());
    }
    return std::nullopt;
}

} // namespace

std::string AnalyticsRecord::ToLine() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        nlohmann::ordered_json entry{{"name", parameter.name}};
        std::visit([&entry](const auto& held) { entry["value"] = held; }, parameter.value);
        list.push_back(std::move(entry));
    }
    const nlohmann::ordered_json line{{"id", id}, {"name", name}, {"parameters", std::move(list)},
                                      {"frame", frame}, {"time", time}};
    return line.dump();
}

std::optional<AnalyticsRecord> AnalyticsRecord::FromLine(const std::string& line) {
    const nlohmann::json json = engine::JsonText::ParseOrDiscarded(line);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto id = json.find("id");
    const auto name = json.find("name");
    const auto parameters = json.find("parameters");
    const auto frame = json.find("frame");
    const auto time = json.find("time");
    if (id == json.end() || !id->is_number_integer() || name == json.end() || !name->is_string() ||
        parameters == json.end() || !parameters->is_array() || frame == json.end() || !frame->is_number_integer() ||
        time == json.end() || !time->is_string()) {
        return std::nullopt;
    }
    AnalyticsRecord record;
    record.id = id->get<std::int64_t>();
    record.name = name->get<std::string>();
    for (const nlohmann::json& entry : *parameters) {
        std::optional<AnalyticsParameter> parameter = ParameterOf(entry);
        if (!parameter) {
            return std::nullopt;
        }
        record.parameters.push_back(std::move(*parameter));
    }
    record.frame = frame->get<std::int64_t>();
    record.time = time->get<std::string>();
    return record;
}

std::vector<AnalyticsRecord> AnalyticsRecord::ReadLines(const std::filesystem::path& file, const std::string& tag) {
    std::vector<AnalyticsRecord> records;
    std::ifstream input(file, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        if (line.empty()) {
            continue;
        }
        if (std::optional<AnalyticsRecord> record = FromLine(line)) {
            records.push_back(std::move(*record));
        } else {
            engine::Log::Warning(tag + " " + file.string() + " line " + std::to_string(number) +
                                 " is not an analytics event; it is skipped");
        }
    }
    return records;
}

} // namespace platform
