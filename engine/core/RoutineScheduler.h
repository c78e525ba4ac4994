#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Component;
struct RoutineState;

// Runs the started routines: each routine step resumes, in the order they were started, those
// whose wait has ended. The App owns it.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void Step();
    void EndOfFrameStep();
    // Drops finished routines; only between steps.
    void Compact();
    std::size_t RunningCount() const;
    void StopAll();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    bool WaitEnded(RoutineState& state);
    void Finish(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> routines;
};

} // namespace engine
