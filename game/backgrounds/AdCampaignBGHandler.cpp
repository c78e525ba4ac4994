/*
 * Builds the advertising variant of the background handler from one section of a JSON file. Each
 * member is read by itself and has to be of the right JSON type; one of the wrong type is logged
 * and skipped, while an absent one is skipped silently. Without the section, the caller still gets
 * a variant of the right kind with its defaults.
 */
#ifdef GLYPHSTEAD_DEVTOOLS
#include "game/backgrounds/AdCampaignBGHandler.h"
#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[AdCampaignBGHandler]";

void Refuse(std::string_view member) {
    engine::Log::Warning(fmt::format("{} \"{}\" is unreadable; it keeps its default", kTag, member));
}

} // namespace

BackgroundHandler::Variant AdCampaignBGHandler::Load(const std::filesystem::path& devtoolsFile) {
    BackgroundHandler::Variant variant;
    variant.kind = BackgroundHandler::Variant::Kind::AdCampaign;
    const std::optional<nlohmann::json> file = ConfigFile::ReadObject(devtoolsFile, kTag);
    // The empty iterator only gives the expression a value when there is no file; the test of the
    // file below comes first, so it is never compared.
    const auto section = file ? file->find("adCampaignBackground") : nlohmann::json::const_iterator();
    if (!file || section == file->end() || !section->is_object()) {
        engine::Log::Warning(std::string(kTag) + " no \"adCampaignBackground\" to read; no background is chosen");
        return variant;
    }
    for (const auto& [member, into] : {std::pair{"key", &variant.selectedKey}, std::pair{"background", &variant.selectedBG}}) {
        if (const auto found = section->find(member); found != section->end()) {
            if (found->is_string()) {
                *into = found->get<std::string>();
            } else {
                Refuse(member);
            }
        }
    }
    // Taken whole or not at all: three hours, or a list holding 18.0, which JSON reads as a float,
    // leave all four defaults.
    if (const auto hours = section->find("timeArray"); hours != section->end()) {
        if (hours->is_array() && hours->size() == 4 &&
            std::all_of(hours->begin(), hours->end(), [](const nlohmann::json& hour) { return hour.is_number_integer(); })) {
            variant.timeArray.time = hours->get<std::vector<int>>();
        } else {
            Refuse("timeArray");
        }
    }
    for (const auto& [member, into] :
         {std::pair{"totalTimeInterval", &variant.totalTimeInterval}, std::pair{"currentTime", &variant.currentTime}}) {
        if (const auto found = section->find(member); found != section->end()) {
            if (found->is_number()) {
                *into = found->get<float>();
            } else {
                Refuse(member);
            }
        }
    }
    return variant;
}

} // namespace PTQ
#endif
