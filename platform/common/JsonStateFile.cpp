#include "platform/common/JsonStateFile.h"
#include <fstream>
#include <system_error>
#include <fmt/format.h>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

namespace platform {

JsonStateFile::JsonStateFile(std::filesystem::path file, std::string tag, std::string what)
    : file(std::move(file)), tag(std::move(tag)), what(std::move(what)) {}

nlohmann::ordered_json JsonStateFile::Read() const {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) {
        // Having no path and having no file yet both end here: the first returns the state in
        // memory, the second an empty object.
        return file.empty() ? memory : nlohmann::ordered_json::object();
    }
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        // A file that exists but cannot be opened stays where it is, as its content may be good.
        engine::Log::Error(fmt::format("{} cannot read {} {}", tag, what, file.string()));
        return nlohmann::ordered_json::object();
    }
    nlohmann::ordered_json state;
    try {
        state = engine::JsonText::ParseOrdered(input);
    } catch (const nlohmann::json::exception&) {
        // Null is not an object, so text that does not parse takes the same path below as valid
        // JSON of another type.
        state = nullptr;
    }
    // Closed before the move, because Windows may refuse to rename an open file.
    input.close();
    if (!state.is_object()) {
        MoveAside();
        return nlohmann::ordered_json::object();
    }
    return state;
}

bool JsonStateFile::Write(const nlohmann::ordered_json& state) {
    if (file.empty()) {
        memory = state;
        written = true;
        return true;
    }
    std::string error;
    if (!engine::ReplaceFile(file, state.dump(2) + "\n", error)) {
        engine::Log::Error(fmt::format("{} cannot write {}: {}", tag, what, error));
        return false;
    }
    return true;
}

bool JsonStateFile::Absent() const {
    std::error_code error;
    // Memory needs the flag, since an empty object could equally be a state that was written.
    return file.empty() ? !written : !std::filesystem::exists(file, error);
}

void JsonStateFile::MoveAside() const {
    std::filesystem::path aside = file;
    aside += ".unreadable";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    engine::Log::Error(fmt::format("{} {} in {} cannot be read as a JSON object; {}", tag, what, file.string(),
                                   error ? fmt::format("the file could not be moved aside: {}", error.message())
                                         : fmt::format("moved aside to {}", aside.string())));
}

} // namespace platform
