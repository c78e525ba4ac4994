#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// Every bonus word the player has ever found, in lower case.
struct ExtraWordsData {
    std::vector<std::string> words;

    ExtraWordsData() = default;
    // From the stored text {"words": [...]}; a text that does not parse gives an empty list (logged).
    explicit ExtraWordsData(std::string_view text);

    // Both compare and store in lower case, by the language in force.
    bool ContainsWord(std::string_view word) const;
    void AddWord(std::string_view word);

    bool operator==(const ExtraWordsData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ExtraWordsData& data);
void from_json(const nlohmann::json& json, ExtraWordsData& data);

} // namespace PTQ
