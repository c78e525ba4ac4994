#pragma once

namespace test {

// Keeps a test program, and every program it starts, off the internet: from Install on, a
// socket of the internet families (the first step of any connection or name lookup) ends the
// process. A test program says why on stderr and exits with kExitCode; a program it started
// dies of SIGSYS. Local sockets (files, the kernel's netlink) stay open. Inherited across
// fork and exec and never lifted.
class InternetSocketGuard {
public:
    static constexpr int kExitCode = 86;

    // False when the kernel refuses the filter.
    static bool Install();
    static bool Installed();
};

} // namespace test
