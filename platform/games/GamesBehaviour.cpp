/*
 * Starts from the struct's defaults and passes each one to its reader as the fallback, so a
 * section holding only latencySeconds changes the latency and leaves the player and the outcomes
 * alone. The server folder comes from the caller, not from the file.
 */
#include "platform/games/GamesBehaviour.h"

namespace platform {

GamesBehaviour GamesBehaviour::From(const PlatformFile& file, const std::filesystem::path& serverFolder) {
    GamesBehaviour behaviour;
    behaviour.serverFolder = serverFolder;
    const PlatformSection section = file.Section("games", "[LocalGames]");
    section.ReadText("player", behaviour.player);
    behaviour.authenticate = CallOutcome::Read(section, "authenticate", behaviour.authenticate);
    behaviour.code = CallOutcome::Read(section, "code", behaviour.code);
    behaviour.unlock = CallOutcome::Read(section, "unlock", behaviour.unlock);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    return behaviour;
}

} // namespace platform
