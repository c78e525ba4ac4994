#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

namespace platform {

// One part of the platform file and the readers of its members. A missing part or member
// keeps the reader's default; one of the wrong form is logged in one warning and keeps it too.
// Views the file's document, so it lives no longer than the file.
class PlatformSection {
public:
    // node: the part, nullptr when absent; path: its place in the file ("backend.remoteConfig").
    PlatformSection(const nlohmann::ordered_json* node, std::string path, std::string tag);

    // The part's members; nullptr when it is absent or not an object (warned once).
    const nlohmann::ordered_json* Object() const { return object; }
    // The member, nullptr when absent.
    const nlohmann::ordered_json* Member(std::string_view name) const;
    // A member that is itself a part of members.
    PlatformSection Section(std::string_view name) const;

    // Seconds, 0 or more.
    void ReadSeconds(std::string_view name, double& seconds) const;
    // Any text, the empty one included.
    void ReadText(std::string_view name, std::string& text) const;
    void ReadNonEmptyText(std::string_view name, std::string& text) const;
    // true or false.
    void ReadFlag(std::string_view name, bool& flag) const;
    // One of the named choices, such as "success" or "failure".
    template <typename Choice>
    void ReadChoice(std::string_view name, std::initializer_list<std::pair<std::string_view, Choice>> choices,
                    Choice& value) const {
        std::vector<std::string_view> names;
        for (const auto& choice : choices) {
            names.push_back(choice.first);
        }
        if (const std::optional<std::size_t> index = ChoiceIndex(name, names)) {
            value = std::data(choices)[*index].second;
        }
    }

    // Logs that the member is not what it must be ("a number of seconds, 0 or more").
    void Warn(std::string_view name, std::string_view mustBe) const;

private:
    std::optional<std::size_t> ChoiceIndex(std::string_view name, const std::vector<std::string_view>& names) const;

    const nlohmann::ordered_json* object = nullptr;
    std::string path;
    std::string tag;
};

} // namespace platform
