#pragma once
#include <gtest/gtest.h>
#include <optional>
#include "engine/core/MainThread.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Requests answered on this thread's main-thread queue, the device online, and the default
// transport back afterwards.
class WebRequestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::BindToCurrentThread();
        NetworkReachability::Force(true);
    }
    void TearDown() override {
        WebRequest::SetTransport(nullptr);
        NetworkReachability::Force(std::nullopt);
        MainThread::Drain();
    }
};

} // namespace engine
