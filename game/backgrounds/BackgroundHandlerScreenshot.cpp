/*
 * Turns the "backgroundCapture" section of the developer tools file into a Screenshot variant,
 * falling back to an empty capture list when the section cannot be used.
 */
#ifdef GLYPHSTEAD_DEVTOOLS
#include "game/backgrounds/BackgroundHandlerScreenshot.h"
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[BackgroundHandler]";

} // namespace

BackgroundHandler::Variant BackgroundHandlerScreenshot::Load(const std::filesystem::path& devtoolsFile) {
    BackgroundHandler::Variant variant;
    variant.kind = BackgroundHandler::Variant::Kind::Screenshot;
    const std::optional<nlohmann::json> file = ConfigFile::ReadObject(devtoolsFile, kTag);
    // The default iterator only fills the type when there is no file; the test below checks the
    // file first, so that iterator is never compared or dereferenced.
    const auto section = file ? file->find("backgroundCapture") : nlohmann::json::const_iterator();
    if (!file || section == file->end() || !section->is_object()) {
        engine::Log::Warning(std::string(kTag) + " no \"backgroundCapture\" to read; nothing is captured");
        return variant;
    }
    if (const auto list = section->find("backgrounds"); list != section->end() && list->is_array()) {
        // File order is kept and duplicates stay, so a name listed twice is captured twice.
        for (const nlohmann::json& name : *list) {
            if (name.is_string()) {
                variant.bgList.push_back(name.get<std::string>());
            } else {
                engine::Log::Warning(std::string(kTag) + " a capture entry that is no name is left out");
            }
        }
    }
    // Without a numeric value the variant keeps its own 24 minutes.
    if (const auto minutes = section->find("totalTimeInterval"); minutes != section->end() && minutes->is_number()) {
        variant.totalTimeInterval = minutes->get<float>();
    }
    return variant;
}

} // namespace PTQ
#endif
