#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "platform/common/PlatformFile.h"

namespace engine {
class LocalTransport;
}

namespace platform {

// How the local network of headless runs behaves: the "network" section of the platform file
// (format in platform/README.md). Left out, every GET is answered at once as a probe page does
// and no file is served.
struct NetworkBehaviour {
    enum class Answer { Ok, Fail, Hang };

    Answer answer = Answer::Ok;
    // The files served by address, read when the section is; none for a file that could not be
    // read, which that address then answers as not found.
    std::vector<std::pair<std::string, std::optional<std::string>>> files;

    static NetworkBehaviour From(const PlatformFile& file);
    void Configure(engine::LocalTransport& transport) const;
};

} // namespace platform
