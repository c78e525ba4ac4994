/*
 * Checks the log calls of Debugger through a LogCapture, which sees lines of every level, and the
 * text that values turn into. Only the plain one-argument Log writes at Info; the other forms stay
 * below it, errors included.
 */
#include "game/core/Debugger.h"
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace {

// Blue is 3 though it is second, so its text shows the enumerator's value and not its position.
enum class Colour { Red = 0, Blue = 3 };

TEST(DebuggerTest, OnlyThePlainLogReachesTheConsoleLevel) {
    engine::LogCapture capture;
    Debugger::Log("plain");
    Debugger::Log("with context", nullptr);
    Debugger::LogFormat("format {0}", 1);
    Debugger::LogWarning("warning");
    Debugger::LogError("error");
    Debugger::LogError("error with context", nullptr);
    Debugger::LogErrorFormat("error format {0}", 2);

    const auto lines = capture.Lines();
    // Seven calls must give seven lines; the indexes below follow the order of the calls.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, "plain");
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    for (std::size_t quiet = 1; quiet < lines.size(); ++quiet) {
        // Below Info the console drops the line; only sinks such as the capture see it.
        EXPECT_LT(lines[quiet].level, engine::LogLevel::Info) << lines[quiet].text;
    }
    EXPECT_EQ(lines[2].text, "format 1");
    EXPECT_EQ(lines[6].text, "error format 2");
}

TEST(DebuggerTest, AMalformedFormatIsLoggedAsItStands) {
    engine::LogCapture capture;
    // {1} asks for a second argument and only one is passed, so formatting fails; the raw format
    // is logged and no exception leaves the call.
    EXPECT_NO_THROW(Debugger::LogFormat("missing {1}", 1));
    EXPECT_TRUE(capture.Contains("missing {1}"));
}

TEST(DebuggerTest, ValuesHaveTheirTextForm) {
    const char* absent = nullptr;
    EXPECT_EQ(Debugger::ToText(true), "True");
    EXPECT_EQ(Debugger::ToText(false), "False");
    EXPECT_EQ(Debugger::ToText(42), "42");
    EXPECT_EQ(Debugger::ToText(2.5), "2.5");
    EXPECT_EQ(Debugger::ToText(3.0), "3");
    EXPECT_EQ(Debugger::ToText(Colour::Blue), "3");
    EXPECT_EQ(Debugger::ToText(std::string("text")), "text");
    // A null C string becomes empty text; building a std::string from it would be undefined.
    EXPECT_EQ(Debugger::ToText(absent), "");
}

} // namespace
