/*
 * Spawns a program with its standard output on a pipe, reads that pipe against deadlines, and ends
 * the program with SIGKILL. Start fills in the child's id and the pipe's read end, ReadLines works
 * on that pipe, and Kill clears both but keeps the wait status. LogTail reads the error log back
 * from disk.
 */
#include "tests/kill/DriverProcess.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>

extern char** environ;

namespace {

constexpr std::size_t kTailLines = 20;

} // namespace

DriverProcess::~DriverProcess() {
    Kill();
}

std::string DriverProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                 const std::filesystem::path& logFile) {
    log = logFile;
    // Close-on-exec, so drivers that other lanes start at the same time do not hold this pipe open.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return "no pipe";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string path = program.string();
    // The pointers lead into path and the caller's strings, which must stay unchanged until
    // posix_spawn returns; the list has to end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would not report the end of output when
    // the driver exits.
    close(pipeEnds[1]);
    if (spawned != 0) {
        // The id is not to be relied on after a failed spawn; zero keeps Kill from signalling it.
        child = 0;
        close(pipeEnds[0]);
        return "cannot start " + path;
    }
    output = pipeEnds[0];
    return "";
}

// True leaves the driver unreaped, and perhaps still running, so the caller still has to call
// Kill.
bool DriverProcess::ReadLines(std::optional<Clock::time_point> killAt, Clock::time_point stuckAt,
                              const LineReader& reader) {
    std::string pending;
    while (true) {
        const auto now = Clock::now();
        if (killAt && now >= *killAt) {
            return true;
        }
        if (now >= stuckAt) {
            Kill();
            return false;
        }
        const auto until = killAt.value_or(stuckAt);
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        pollfd ready{output, POLLIN, 0};
        // Waits are cut into slices of at most a second, so 2500 ms left polls for 1000 first. A
        // timeout or an interrupted poll goes back to the clock checks.
        if (poll(&ready, 1, static_cast<int>(std::clamp<long long>(wait, 0, 1000))) <= 0) {
            continue;
        }
        char buffer[512];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got <= 0) {
            return true;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        // One read may bring several lines or part of one; an unfinished line stays in pending for
        // the next read.
        for (std::size_t newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n')) {
            const std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            if (const std::optional<Clock::time_point> moment = reader(line)) {
                killAt = moment;
            }
        }
    }
}

// Calling it again is harmless to other processes: with child at 0 nothing is signalled, and the
// answer comes from the kept status. A driver that exited by itself stays unreaped until waitpid,
// which then reports that exit, so the result is false.
bool DriverProcess::Kill() {
    if (child != 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        child = 0;
    }
    if (output >= 0) {
        close(output);
        output = -1;
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string DriverProcess::LogTail() const {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::string tail;
    // The size is compared first because the subtraction is unsigned: 25 lines start at index 5,
    // 12 lines at 0.
    for (std::size_t i = lines.size() > kTailLines ? lines.size() - kTailLines : 0; i < lines.size(); ++i) {
        tail += "    " + lines[i] + "\n";
    }
    return tail;
}
