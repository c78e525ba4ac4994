/*
 * Loads a seccomp filter that makes the kernel raise SIGSYS for internet sockets, with a handler
 * that turns the signal into a message and a fixed exit code. Install puts the handler in place,
 * then the filter, and sets the flag once both hold. The filter covers the calling thread and what
 * it starts later, so Install belongs before other threads begin.
 */
#include "tests/InternetSocketGuard.h"
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <iterator>

namespace test {

namespace {

#if defined(__x86_64__)
constexpr unsigned int kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned int kArchitecture = AUDIT_ARCH_AARCH64;
#else
// Marks an architecture the filter has no number for; Install then returns false.
constexpr unsigned int kArchitecture = 0;
#endif

std::atomic<bool> installed{false};

void OnInternetSocket(int, siginfo_t*, void*) {
    constexpr char kMessage[] =
        "\nA test opened an internet socket; tests and headless runs reach only the local stand-ins.\n";
    // A signal handler may use only async-signal-safe calls, hence write and _exit; the - 1 leaves
    // out the closing zero byte.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(InternetSocketGuard::kExitCode);
}

} // namespace

bool InternetSocketGuard::Install() {
    if (installed) {
        return true;
    }
    if constexpr (kArchitecture == 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_sigaction = &OnInternetSocket;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGSYS, &action, nullptr) != 0) {
        return false;
    }
    // socket(AF_INET or AF_INET6, ...) traps; everything else, and any other architecture's
    // calls, pass. The family is the low word of the first argument.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET6, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
    };
    // BPF jumps count the instructions to skip: a match on AF_INET skips 2 and on AF_INET6 skips
    // 1, both landing on the TRAP, while another family falls through to ALLOW.
    sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    // Without no_new_privs the kernel refuses a filter from an unprivileged process, so it is set
    // first.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        return false;
    }
    installed = true;
    return true;
}

bool InternetSocketGuard::Installed() {
    return installed;
}

} // namespace test
