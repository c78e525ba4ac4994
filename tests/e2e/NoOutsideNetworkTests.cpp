#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include "game/connectivity/InternetHandler.h"
#include "tests/InternetSocketGuard.h"
#include "tests/e2e/ShippedGame.h"
#include "tests/TestDataDir.h"

namespace {

namespace fs = std::filesystem;

// How a child process that opens a socket of the family ends.
int ExitOfAChildOpening(int family) {
    const pid_t child = fork();
    if (child == 0) {
        const int socketFd = socket(family, SOCK_STREAM, 0);
        _exit(socketFd >= 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NoOutsideNetwork, TheGuardEndsATestThatOpensAnInternetSocket) {
    ASSERT_TRUE(test::InternetSocketGuard::Installed());
    EXPECT_EQ(ExitOfAChildOpening(AF_INET), test::InternetSocketGuard::kExitCode);
    EXPECT_EQ(ExitOfAChildOpening(AF_INET6), test::InternetSocketGuard::kExitCode);
    EXPECT_EQ(ExitOfAChildOpening(AF_UNIX), 0) << "local sockets stay open";
}

// The binary runs under the guard this program holds: had it reached for the probe address
// through libcurl, the name lookup's socket would have ended it. Its log shows that the probe
// was made, and answered by the stand-in.
TEST(NoOutsideNetwork, AHeadlessRunProbesTheStandInOnly) {
    ASSERT_TRUE(test::InternetSocketGuard::Installed());
    const std::optional<std::string> probe =
        PTQ::InternetHandler::ReadProbeUrl(DataDir() / "config/connectivity.json");
    ASSERT_TRUE(probe.has_value());
    std::string pattern = (fs::temp_directory_path() / "glyphstead-e2e-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const std::string command = std::string(GLYPHSTEAD_BINARY) + " --headless --verbose --frames 600 --user-dir " +
                                folder.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    fs::remove_all(folder);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run ended early:\n" << output;
    EXPECT_NE(output.find("network through the local stand-in"), std::string::npos) << output;
    EXPECT_NE(output.find("the local stand-in answers GET " + *probe + ": 204"), std::string::npos) << output;
    EXPECT_EQ(output.find("GET " + *probe + " failed"), std::string::npos) << output;
}

} // namespace
