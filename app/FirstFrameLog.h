#pragma once
#include "engine/core/AppService.h"

namespace PTQ {

// Tells once how long after the launch the first frame was on screen: the wait a player sees
// before anything shows. Add it after the UI, whose render stage presents the frame.
class FirstFrameLog : public engine::AppService {
public:
    void Render() override;

    // Milliseconds since the kernel started this process; negative when that cannot be read.
    static double MillisecondsSinceLaunch();

private:
    bool told = false;
};

} // namespace PTQ
