/*
 * Runs a countdown as a routine on the shared host, raising the count each second and then the
 * finished callback and event. Starting and stopping both go through Halt, which raises the run
 * number; the routine compares that number after each call out to listeners, so an outdated run
 * ends quietly.
 */
#include "game/core/Timer.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "game/core/TimerHandler.h"

namespace PTQ::Tools {

Timer::Timer(int totalSeconds, Callback timerFinishedCallback, Callback timerCancelledCallback, std::string timerName)
    : totalTime(totalSeconds), timerName(std::move(timerName)), timerFinishedCallback(std::move(timerFinishedCallback)),
      timerCancelledCallback(std::move(timerCancelledCallback)) {}

Timer::~Timer() {
    Halt();
}

void Timer::StartTimer() {
    isPaused = false;
    Halt();
    host = TimerHandler::Instance();
    if (host == nullptr) {
        engine::Log::Error("[Timer] " + timerName + " cannot start: there is no timer host yet");
        return;
    }
    hostToken = host->Token();
    // Halt has just raised currentRun, so the new routine carries a number no earlier one has.
    // After a stop the total is 0, so a restart finishes at once unless UpdateTargetTime comes
    // first.
    running = host->StartRoutine(Count(currentRun));
}

void Timer::StopTimer() {
    StopTimerSilently();
    if (timerCancelledCallback) {
        // The copy keeps the function alive while it runs, even if it destroys this timer and its
        // members.
        const Callback cancelled = timerCancelledCallback;
        cancelled();
    }
}

void Timer::StopTimerSilently() {
    Halt();
    currentTime = 0;
    totalTime = 0;
}

void Timer::Halt() {
    ++currentRun;
    // The host may have been destroyed since the start; its token tells before the raw pointer is
    // used.
    if (host != nullptr && hostToken.Alive()) {
        host->StopRoutine(running);
    }
    running.Reset();
}

std::string Timer::GetRemainingTimeString() const {
    // Lowering the total below the count makes the remainder negative, shown as 00:00. For 3725
    // seconds, 62 % 60 and 3725 % 60 give "02:05".
    const int remaining = std::max(0, GetRemainingTime());
    return fmt::format("{:02}:{:02}", remaining / 60 % 60, remaining % 60);
}

engine::Routine Timer::Count(std::uint64_t run) {
    const engine::LifetimeToken alive = lifetime.Token();
    // A callback may stop, restart or destroy the timer; this run then goes no further.
    const auto stillThisRun = [this, alive, run] { return alive.Alive() && currentRun == run; };

    currentTime = 0;
    OnTimeUpdated.Raise(currentTime);
    if (!stillThisRun()) {
        co_return;
    }
    // The total is read afresh on each pass, so UpdateTargetTime also affects a countdown already
    // under way.
    while (currentTime < totalTime) {
        co_await engine::WaitForSeconds(1.0f);
        // A pause is looked at only when the second is up, so one begun and lifted within the same
        // second delays nothing.
        if (isPaused) {
            co_await engine::WaitWhile([this] { return isPaused; });
        }
        ++currentTime;
        OnTimeUpdated.Raise(currentTime);
        if (!stillThisRun()) {
            co_return;
        }
    }
    if (timerFinishedCallback) {
        const Callback finished = timerFinishedCallback;
        finished();
        if (!stillThisRun()) {
            co_return;
        }
    }
    OnTimerFinished.Raise();
}

} // namespace PTQ::Tools
