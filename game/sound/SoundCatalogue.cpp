/*
 * Turns the sound list into a catalogue, all or nothing: entries gather in a local object that is
 * returned only when the whole file has passed. A refusal on any entry drops those already read.
 */
#include "game/sound/SoundCatalogue.h"
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace PTQ {

namespace {

std::optional<SoundCatalogue> Refuse(const std::filesystem::path& file, const std::string& why) {
    engine::Log::Error("[Sound] cannot load " + file.string() + ": " + why);
    return std::nullopt;
}

} // namespace

std::optional<SoundCatalogue> SoundCatalogue::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return Refuse(file, "the file cannot be opened");
    }
    SoundCatalogue catalogue;
    try {
        const nlohmann::json json = engine::JsonText::Parse(stream);
        // Remembers the cues met so far; insert reports false in its second member when a cue, say
        // BTN_CLICK, comes up again.
        std::set<SoundType> seen;
        for (const nlohmann::json& entry : json.at("sounds")) {
            const std::string name = entry.at("type").get<std::string>();
            const std::optional<SoundType> type = ParseSoundType(name);
            if (!type) {
                return Refuse(file, "unknown cue \"" + name + "\"");
            }
            if (!seen.insert(*type).second) {
                return Refuse(file, "cue " + name + " is listed twice");
            }
            SoundData data{*type, entry.at("clips").get<std::vector<std::string>>()};
            // SoundHandler::Awake dereferences the clip of every listed cue without a test, so an
            // empty list must not get through.
            if (data.clips.empty()) {
                return Refuse(file, "cue " + name + " has no clip");
            }
            catalogue.sounds.push_back(std::move(data));
        }
        // The key is required, but its list may be empty; no letter note then plays.
        catalogue.letterConnectClips = json.at("letterConnectClips").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception& error) {
        return Refuse(file, error.what());
    }
    return catalogue;
}

} // namespace PTQ
