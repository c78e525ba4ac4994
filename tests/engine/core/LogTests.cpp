/*
 * Checks that log sinks receive lines, that caught exceptions are marked apart from plain errors,
 * and that a removed sink hears nothing more. SeenLines registers a line sink for as long as it
 * lives and collects what arrives. The table then makes an exception escape in several places,
 * such as an update, a routine or a thread job, and expects each to appear as exactly one line
 * marked as an exception.
 */
#include <gtest/gtest.h>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/NextFrame.h"
#include "engine/core/OwnedThread.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"

namespace {

// What a line sink saw: the text and whether it was told as a caught exception.
struct SeenLines {
    // Holds its own copy of the text, so a line can still be examined after the log call has
    // returned.
    struct Seen {
        engine::LogLevel level;
        std::string text;
        bool exception;
    };

    SeenLines() {
        // The sink keeps a pointer to this object, so the object must stay where it is; its mutex
        // already rules out copying and moving.
        id = engine::Log::AddLineSink([this](const engine::LogLine& line) {
            // A job on another thread can log while the test reads, so both sides take the lock.
            std::lock_guard lock(mutex);
            lines.push_back({line.level, std::string(line.text), line.exception});
        });
    }
    // Has to happen before the members go, or the next log line would be written to a destroyed
    // list.
    ~SeenLines() { engine::Log::RemoveSink(id); }

    std::vector<Seen> With(const std::string& fragment) {
        std::lock_guard lock(mutex);
        std::vector<Seen> found;
        for (const Seen& line : lines) {
            if (line.text.find(fragment) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::mutex mutex;
    std::vector<Seen> lines;
    std::size_t id = 0;
};

class Thrower : public engine::Component {
public:
    bool inUpdate = false;
    bool inRoutine = false;

private:
    void Start() override {
        if (inRoutine) {
            StartRoutine(Throw());
        }
    }
    void Update() override {
        if (inUpdate) {
            // Cleared before the throw, so running more than one frame still gives a single line.
            inUpdate = false;
            throw std::runtime_error("boom in update");
        }
    }
    // Waits one frame before throwing, so the exception comes out when the routine is resumed and
    // not inside the call that starts it.
    engine::Routine Throw() {
        co_await engine::NextFrame();
        throw std::runtime_error("boom in routine");
    }
};

// The plain sink is removed before the last line and so ends with two, in the order they were
// logged.
TEST(LogLines, ErrorsAndExceptionsAreToldApartAndARemovedSinkHearsNothing) {
    SeenLines seen;
    std::vector<std::string> plain;
    const std::size_t plainSink =
        engine::Log::AddSink([&plain](engine::LogLevel, std::string_view line) { plain.emplace_back(line); });
    engine::Log::Error("an error line");
    engine::Log::Exception("an exception line");
    engine::Log::RemoveSink(plainSink);
    engine::Log::Exception("after removal");

    ASSERT_EQ(seen.With("an error line").size(), 1u);
    EXPECT_FALSE(seen.With("an error line")[0].exception);
    ASSERT_EQ(seen.With("an exception line").size(), 1u);
    EXPECT_TRUE(seen.With("an exception line")[0].exception);
    // An exception has the same level as an error, so only the separate mark tells them apart.
    EXPECT_EQ(seen.With("an exception line")[0].level, engine::LogLevel::Error);
    EXPECT_EQ(plain, (std::vector<std::string>{"an error line", "an exception line"}));
}

// Every place that survives a throw tells it as an exception, with the exception's message.
struct CaughtCase {
    const char* name;
    const char* message;
    // Provokes the exception and runs as many frames as it takes to be caught; an exception that
    // escaped from here would fail the test.
    std::function<void(engine::TestApp&)> run;
};

class CaughtExceptions : public ::testing::TestWithParam<CaughtCase> {};

TEST_P(CaughtExceptions, ReachLineSinksAsExceptions) {
    engine::TestApp app;
    // Created after the app and so destroyed first: the sink is gone before the app is torn down.
    SeenLines seen;
    GetParam().run(app);
    const auto lines = seen.With(GetParam().message);
    // Exactly one line means the exception was neither lost nor reported twice. It also guards the
    // access to the first element below.
    ASSERT_EQ(lines.size(), 1u) << GetParam().name;
    EXPECT_TRUE(lines[0].exception);
}

// Each row sets off its own failure. The update row needs one frame to throw, the routine row a
// later one, and the thread row a join so that its line is there before the check.
INSTANTIATE_TEST_SUITE_P(
    Places, CaughtExceptions,
    ::testing::Values(
        CaughtCase{"update", "boom in update",
                   [](engine::TestApp& app) {
                       engine::GameObject::Create("thrower").AddComponent<Thrower>().inUpdate = true;
                       app.RunFrames(2);
                   }},
        CaughtCase{"routine", "boom in routine",
                   [](engine::TestApp& app) {
                       engine::GameObject::Create("thrower").AddComponent<Thrower>().inRoutine = true;
                       app.RunFrames(3);
                   }},
        CaughtCase{"posted call", "boom in post",
                   [](engine::TestApp& app) {
                       engine::MainThread::Post([] { throw std::runtime_error("boom in post"); });
                       app.RunFrames(1);
                   }},
        CaughtCase{"thread job", "boom in job",
                   [](engine::TestApp&) {
                       engine::OwnedThread thread;
                       thread.Start("job", [] { throw std::runtime_error("boom in job"); });
                       thread.Join();
                   }},
        CaughtCase{"template", "boom in template",
                   [](engine::TestApp&) {
                       // The builder's exception is caught inside Instantiate, so the call returns
                       // and the line can be checked.
                       engine::Template("Broken", [](engine::GameObject&) {
                           throw std::runtime_error("boom in template");
                       }).Instantiate();
                   }}),
    [](const ::testing::TestParamInfo<CaughtCase>& info) {
        std::string name = info.param.name;
        // Test names can't contain spaces, so "posted call" becomes "posted_call".
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

} // namespace
