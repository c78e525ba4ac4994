/*
 * Gives typed access to one JSON object of the platform file. The readers share one rule: an
 * absent member leaves the caller's value alone silently, and one of the wrong type or range does
 * so with a warning. Callers therefore put the default into the variable before reading. Sections
 * nest, each carrying its dotted path and the tag along for the warnings.
 */
#include "platform/common/PlatformSection.h"
#include "engine/core/Log.h"

namespace platform {

PlatformSection::PlatformSection(const nlohmann::ordered_json* node, std::string path, std::string tag)
    : path(std::move(path)), tag(std::move(tag)) {
    // An absent section is no mistake, so only one of the wrong type is warned about. Either way
    // object stays null and every member then counts as absent.
    if (node == nullptr) {
        return;
    }
    if (!node->is_object()) {
        // The parameters of the same names have been moved from by now, so the members must be
        // named through this.
        engine::Log::Warning(this->tag + " platform file: \"" + this->path + "\" must be an object; the default is kept");
        return;
    }
    object = node;
}

const nlohmann::ordered_json* PlatformSection::Member(std::string_view name) const {
    if (object == nullptr) {
        return nullptr;
    }
    const auto found = object->find(std::string(name));
    return found == object->end() ? nullptr : &*found;
}

// A missing member gives an empty section, so nested reads need no check in between.
PlatformSection PlatformSection::Section(std::string_view name) const {
    return PlatformSection(Member(name), path + "." + std::string(name), tag);
}

void PlatformSection::ReadSeconds(std::string_view name, double& seconds) const {
    const nlohmann::ordered_json* value = Member(name);
    if (value == nullptr) {
        return;
    }
    // The type is checked first, since get throws on a value that is not a number.
    if (!value->is_number() || value->get<double>() < 0.0) {
        Warn(name, "a number of seconds, 0 or more");
        return;
    }
    seconds = value->get<double>();
}

void PlatformSection::ReadText(std::string_view name, std::string& text) const {
    const nlohmann::ordered_json* value = Member(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_string()) {
        Warn(name, "a text");
        return;
    }
    text = value->get<std::string>();
}

void PlatformSection::ReadNonEmptyText(std::string_view name, std::string& text) const {
    const nlohmann::ordered_json* value = Member(name);
    if (value == nullptr) {
        return;
    }
    // Taking a reference tests for emptiness without a copy, but it throws on other types, so the
    // string check must come first.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Warn(name, "a text that is not empty");
        return;
    }
    text = value->get<std::string>();
}

void PlatformSection::ReadFlag(std::string_view name, bool& flag) const {
    const nlohmann::ordered_json* value = Member(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        Warn(name, "true or false");
        return;
    }
    flag = value->get<bool>();
}

// The index follows the order of names, which lets the caller map it back to its own list. The
// match is exact and case-sensitive.
std::optional<std::size_t> PlatformSection::ChoiceIndex(std::string_view name,
                                                        const std::vector<std::string_view>& names) const {
    const nlohmann::ordered_json* value = Member(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (names[index] == text) {
                return index;
            }
        }
    }
    // Reached by an unknown name and by a value that is not a string. Three names a, b and c read
    // as "a", "b" or "c" in the warning.
    std::string choices;
    for (std::size_t index = 0; index < names.size(); ++index) {
        choices += index == 0 ? "" : (index + 1 == names.size() ? " or " : ", ");
        choices.append(1, '"').append(names[index]).append(1, '"');
    }
    Warn(name, choices);
    return std::nullopt;
}

// For a bad versionCode the log says: [LocalDevice] platform file: "device.versionCode" must be a
// whole number, 0 or more; the default is kept.
void PlatformSection::Warn(std::string_view name, std::string_view mustBe) const {
    engine::Log::Warning(tag + " platform file: \"" + path + "." + std::string(name) + "\" must be " +
                         std::string(mustBe) + "; the default is kept");
}

} // namespace platform
