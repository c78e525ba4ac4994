/*
 * Turns the authored JSON defaults into one text per key of RemoteConfigKeys::Table. Load reads
 * and parses the file and passes the result to FromJson, which checks each value against its key's
 * kind and puts in a fallback text where the check fails. A failed load takes the same path with a
 * null document, so the result holds each table key either way.
 */
#include "game/remoteconfig/RemoteConfigData.h"
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/JsonRecordWriter.h"
#include "game/remoteconfig/RemoteConfigKeys.h"

namespace PTQ {

namespace {

using Kind = RemoteConfigKeys::Kind;

std::string FallbackText(Kind kind) {
    switch (kind) {
    case Kind::Integer: return "0";
    case Kind::Flag: return "False";
    case Kind::Json: break;
    }
    return "{}";
}

// The default as the table holds it, or nothing when the authored value is not of its kind.
std::optional<std::string> TableText(Kind kind, const nlohmann::ordered_json& value) {
    switch (kind) {
    case Kind::Integer:
        // The check is on the JSON type, with no conversion: 25 becomes "25", while 25.0 and the
        // string "25" are refused and end up as "0".
        if (value.is_number_integer()) {
            return std::to_string(value.get<long long>());
        }
        return std::nullopt;
    case Kind::Flag:
        if (value.is_boolean()) {
            return value.get<bool>() ? "True" : "False";
        }
        return std::nullopt;
    case Kind::Json:
        if (value.is_object() || value.is_array()) {
            return JsonRecordWriter::ConvertToJsonString(value);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

RemoteConfigData RemoteConfigData::Load(const std::filesystem::path& file) {
    std::ifstream input(file);
    nlohmann::ordered_json authored;
    if (!input) {
        engine::Log::Error("[RemoteConfig] cannot read the authored defaults " + file.string());
    } else {
        try {
            authored = engine::JsonText::ParseOrdered(input);
        } catch (const nlohmann::json::parse_error& error) {
            // The throw leaves authored null, so FromJson fills in the fallbacks.
            engine::Log::Error("[RemoteConfig] the authored defaults " + file.string() + " are not valid JSON (" +
                               error.what() + ")");
        }
    }
    return FromJson(authored);
}

RemoteConfigData RemoteConfigData::FromJson(const nlohmann::ordered_json& authored) {
    RemoteConfigData data;
    // Walking the table rather than the document fixes the order of the values and ignores members
    // that are not in the table.
    for (const RemoteConfigKeys::Entry& entry : RemoteConfigKeys::Table) {
        const std::string key(entry.key);
        std::optional<std::string> text;
        if (authored.is_object() && authored.contains(key)) {
            text = TableText(entry.kind, authored[key]);
        }
        if (!text) {
            // After a failed load the document is null and Load has already logged why, so the
            // keys are not logged one by one.
            if (authored.is_object()) {
                engine::Log::Error("[RemoteConfig] authored default of \"" + key + "\" is missing or of the wrong kind");
            }
            text = FallbackText(entry.kind);
        }
        data.values.Set(key, *text);
    }
    return data;
}

std::string RemoteConfigData::TextOf(std::string_view key) const {
    const std::string* text = values.Find(std::string(key));
    return text == nullptr ? std::string() : *text;
}

} // namespace PTQ
