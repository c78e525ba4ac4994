#include "platform/network/NetworkBehaviour.h"
#include "engine/net/LocalTransport.h"

namespace platform {

NetworkBehaviour NetworkBehaviour::From(const PlatformFile& file) {
    NetworkBehaviour behaviour;
    file.Section("network", "[LocalNetwork]")
        .ReadChoice("answer", {{"ok", Answer::Ok}, {"fail", Answer::Fail}, {"hang", Answer::Hang}}, behaviour.answer);
    return behaviour;
}

void NetworkBehaviour::Configure(engine::LocalTransport& transport) const {
    switch (answer) {
    case Answer::Ok:
        transport.GoOnline();
        return;
    case Answer::Fail:
        transport.GoOffline();
        return;
    case Answer::Hang:
        transport.Hang();
        return;
    }
}

} // namespace platform
