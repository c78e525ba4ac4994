#pragma once
#include <functional>
#include "engine/core/AppService.h"

namespace engine {

// Runs a call at the end of every frame of the current app, once the frame's end-of-frame
// routines are done, for as long as it lives: where a component writes what its frame changed.
class FrameEndCall final : public AppService {
public:
    explicit FrameEndCall(std::function<void()> call);
    ~FrameEndCall() override;
    FrameEndCall(const FrameEndCall&) = delete;
    FrameEndCall& operator=(const FrameEndCall&) = delete;

    void EndFrame() override;

private:
    std::function<void()> call;
};

} // namespace engine
