#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Routine.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;

// A component that runs whatever routine a test hands it and records what happened.
class Runner : public engine::Component {
public:
    std::vector<std::string> log;
    void Note(std::string line) { log.push_back(std::move(line) + "@" + std::to_string(engine::Time::frameCount)); }
};

Routine WaitSeconds(Runner& runner, float seconds) {
    runner.Note("begin");
    co_await engine::WaitForSeconds(seconds);
    runner.Note("end");
}

TEST(Routine, WaitForSecondsLandsOnTheFrameThatReachesTheTime) {
    engine::TestApp app(0.1);
    Runner& runner = engine::GameObject::Create("runner").AddComponent<Runner>();
    runner.StartRoutine(WaitSeconds(runner, 1.0f));
    app.RunFrames(12);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin@0", "end@10"}));
}

} // namespace
