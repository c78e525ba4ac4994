#include "platform/backend/AuthBehaviour.h"

namespace platform {

AuthBehaviour AuthBehaviour::From(const PlatformFile& file) {
    AuthBehaviour behaviour;
    const PlatformSection section = file.Section("auth", "[LocalAuth]");
    section.ReadChoice("signIn",
                       {{"success", SignIn::Success},
                        {"failure", SignIn::Failure},
                        {"cancelled", SignIn::Cancelled},
                        {"silence", SignIn::Silence}},
                       behaviour.signIn);
    section.ReadNonEmptyText("accountId", behaviour.accountId);
    section.ReadNonEmptyText("error", behaviour.error);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    return behaviour;
}

} // namespace platform
