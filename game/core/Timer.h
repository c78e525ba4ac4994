#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "engine/core/Lifetime.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/MulticastEvent.h"

class TimerHandler;

namespace PTQ::Tools {

// A countdown of whole seconds on the shared timer host: it counts from 0 up to its total, one
// step a second of game time, holds while paused, then calls its finished callback. It belongs
// to whoever made it; destroying it stops it, and no callback comes after.
class Timer {
public:
    using Callback = std::function<void()>;

    Timer(int totalSeconds, Callback timerFinishedCallback = {}, Callback timerCancelledCallback = {},
          std::string timerName = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Counts again from 0, unpaused. A timer of 0 seconds finishes at once.
    void StartTimer();
    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    bool IsPaused() const { return isPaused; }
    bool IsRunning() const { return running.IsRunning(); }
    // Stops, zeroes the count and the total, and calls the cancelled callback.
    void StopTimer();
    // The same without either callback, for owners that only want it gone quiet.
    void StopTimerSilently();

    int GetRemainingTime() const { return totalTime - currentTime; }
    // The remaining minutes and seconds as "mm:ss"; whole hours are dropped.
    std::string GetRemainingTimeString() const;
    void UpdateTargetTime(int seconds) { totalTime = seconds; }
    int TotalTime() const { return totalTime; }
    int CurrentTime() const { return currentTime; }
    const std::string& Name() const { return timerName; }

    // With the seconds counted so far: 0 at the start, then once a second.
    MulticastEvent<int> OnTimeUpdated;
    // After the finished callback.
    MulticastEvent<> OnTimerFinished;

    // Expires with the timer, for listeners that keep a pointer to it.
    engine::LifetimeToken Token() const { return lifetime.Token(); }

private:
    engine::Routine Count(std::uint64_t run);
    void Halt();

    int totalTime;
    int currentTime = 0;
    bool isPaused = false;
    std::string timerName;
    Callback timerFinishedCallback;
    Callback timerCancelledCallback;
    engine::RoutineHandle running;
    TimerHandler* host = nullptr;
    engine::LifetimeToken hostToken;
    // Each start and stop begins a new run; a routine of an older run ends at its next step.
    std::uint64_t currentRun = 0;
    engine::Lifetime lifetime;
};

} // namespace PTQ::Tools
