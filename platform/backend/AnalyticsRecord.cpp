/*
 * Turns analytics records into single JSON lines and back. Writing appends to one string piece by
 * piece and picks each value's form by the type the variant holds. Reading parses the line, checks
 * the type of each expected member and gives up the whole record at the first that does not fit.
 * The JSON type is what carries the variant's alternative across, so the writer has to keep reals
 * apart from whole numbers.
 */
#include "platform/backend/AnalyticsRecord.h"
#include <cmath>
#include <fstream>
#include <string_view>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

// Picks the variant's alternative from the JSON type of "value". Flags, arrays and objects match
// no branch and give nothing, which makes FromLine refuse the record.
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
    // The counterpart of the null written for a real that is not finite. An infinity therefore
    // comes back as NaN, and since NaN is unequal to itself, such a record does not compare equal
    // to the one written.
    if (value.is_null()) {
        return AnalyticsParameter(std::move(name), std::nan(""));
    }
    return std::nullopt;
}

// A JSON string; bytes above ASCII pass as they are, so UTF-8 stays UTF-8.
void AppendText(std::string& line, std::string_view text) {
    line += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            line += '\\';
            line += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            line += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        } else {
            line += c;
        }
    }
    line += '"';
}

void AppendValue(std::string& line, const std::string& text) { AppendText(line, text); }

void AppendValue(std::string& line, std::int64_t number) { line += fmt::format("{}", number); }

// A real stays a real when read back ("2.0", not "2"); JSON has no infinities, so those are null.
void AppendValue(std::string& line, double number) {
    if (!std::isfinite(number)) {
        line += "null";
        return;
    }
    const std::string text = fmt::format("{}", number);
    line += text;
    // With no point or exponent the text would parse as a whole number and come back as the other
    // alternative. "2" gains ".0", while "0.5" and "1e+30" stay as they are.
    if (text.find_first_of(".e") == std::string::npos) {
        line += ".0";
    }
}

} // namespace

// Written by hand: a sink emptying a long offline queue hands over a thousand events in a frame.
std::string AnalyticsRecord::ToLine() const {
    // Doubled braces are fmt's escape for one literal brace: id 7 gives {"id":7,"name": here.
    std::string line = fmt::format(R"({{"id":{},"name":)", id);
    AppendText(line, name);
    line += R"(,"parameters":[)";
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        line += index == 0 ? R"({"name":)" : R"(,{"name":)";
        AppendText(line, parameters[index].name);
        line += R"(,"value":)";
        std::visit([&line](const auto& held) { AppendValue(line, held); }, parameters[index].value);
        line += '}';
    }
    line += fmt::format(R"(],"frame":{},"time":)", frame);
    AppendText(line, time);
    line += '}';
    return line;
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
    // Each end test stands before the type test of the same member, because an end iterator must
    // not be dereferenced. Members with other names are ignored.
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
    // The number counts empty lines too, so a warning names the line's real place in the file.
    // When the file cannot be opened, the first getline fails and the result is empty.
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
