#pragma once
#include "platform/common/PlatformFile.h"

namespace engine {
class LocalTransport;
}

namespace platform {

// How the local network of headless runs behaves: the "network" section of the platform file
// (format in platform/README.md). Left out, every GET is answered at once as a probe page does.
struct NetworkBehaviour {
    enum class Answer { Ok, Fail, Hang };

    Answer answer = Answer::Ok;

    static NetworkBehaviour From(const PlatformFile& file);
    void Configure(engine::LocalTransport& transport) const;
};

} // namespace platform
