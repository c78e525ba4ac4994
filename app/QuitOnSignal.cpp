/*
 * The signal handler only sets an atomic flag, because logging and quitting are not allowed inside
 * one; PollEvents acts on it later, in the app's own loop.
 */
#include "app/QuitOnSignal.h"
#include <atomic>
#include <csignal>
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace PTQ {

namespace {

std::atomic<bool> signalled = false;

void OnSignal(int) {
    signalled = true;
}

} // namespace

QuitOnSignal::QuitOnSignal() {
    signalled = false;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

QuitOnSignal::~QuitOnSignal() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void QuitOnSignal::PollEvents() {
    // Reading and clearing in one step turns several signals between two polls into one quit.
    if (signalled.exchange(false)) {
        engine::Log::Info("[App] quitting on a signal");
        engine::App::Current().Quit();
    }
}

} // namespace PTQ
