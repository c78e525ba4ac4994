#pragma once
#include <functional>
#include <string>
#include "engine/core/LifetimeToken.h"

namespace platform {

// The backend's realtime database: a JSON tree addressed by slash-separated paths. The answer
// reaches the main thread and is dropped once the owner is gone; it may never come.
class DatabaseClient {
public:
    struct Read {
        bool succeeded = false;
        // The JSON text of the node; empty when there is none at the path.
        std::string json;
        // Why it failed; empty on success.
        std::string error;
    };

    virtual ~DatabaseClient() = default;

    virtual void Get(const std::string& path, engine::LifetimeToken owner, std::function<void(const Read&)> done) = 0;
};

} // namespace platform
