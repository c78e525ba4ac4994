#pragma once
#include <string>

namespace engine {

// What a web request ended with, as the main thread receives it.
struct WebReply {
    enum class Result { Success, ConnectionError, ProtocolError, TimedOut };

    Result result = Result::ConnectionError;
    // The server's status code; 0 when no answer arrived.
    int statusCode = 0;
    std::string body;
    // Why it failed, for the log; empty on success.
    std::string error;

    bool Succeeded() const { return result == Result::Success; }
    bool TimedOut() const { return result == Result::TimedOut; }
};

} // namespace engine
