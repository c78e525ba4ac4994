#include <cstdio>
#include "tests/InternetSocketGuard.h"

// Every test program but the libcurl transport's, which talks to a server of its own on the
// loopback, runs under the guard from before its first test.
namespace {

const bool guarded = [] {
    const bool ok = test::InternetSocketGuard::Install();
    if (!ok) {
        std::fputs("warning: the kernel refused the guard against internet sockets\n", stderr);
    }
    return ok;
}();

} // namespace
