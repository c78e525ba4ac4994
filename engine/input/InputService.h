#pragma once
#include <vector>
#include "engine/core/AppService.h"
#include "engine/input/InputSource.h"

namespace engine {

// The input stage of the frame: pumps its sources, then starts the frame's input. Tests register
// it with no source and submit events through Input.
class InputService : public AppService {
public:
    InputService();
    // Not owned; it must outlive the service.
    void AddSource(InputSource& source) { sources.push_back(&source); }
    void PollEvents() override;

private:
    std::vector<InputSource*> sources;
};

} // namespace engine
