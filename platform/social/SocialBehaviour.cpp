/*
 * Reads the local social client's settings from the platform file's "social" section, starting
 * from the struct's defaults and filling each field under its key.
 */
#include "platform/social/SocialBehaviour.h"

namespace platform {

SocialBehaviour SocialBehaviour::From(const PlatformFile& file) {
    SocialBehaviour behaviour;
    const PlatformSection section = file.Section("social", "[LocalSocial]");
    section.ReadChoice("init", {{"ok", Init::Ok}, {"failed", Init::Failed}, {"silent", Init::Silent}}, behaviour.init);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    return behaviour;
}

} // namespace platform
