#include "platform/games/GamesBehaviour.h"

namespace platform {

GamesBehaviour GamesBehaviour::From(const PlatformFile& file) {
    GamesBehaviour behaviour;
    const PlatformSection section = file.Section("games", "[LocalGames]");
    section.ReadChoice("signIn",
                       {{"success", SignIn::Success}, {"failure", SignIn::Failure}, {"silence", SignIn::Silence}},
                       behaviour.signIn);
    section.ReadText("serverAuthCode", behaviour.serverAuthCode);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    return behaviour;
}

} // namespace platform
