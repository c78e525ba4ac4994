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

    struct Write {
        enum class Status { Success, Failed, Cancelled };
        Status status = Status::Failed;
        // Why it failed; empty on success.
        std::string error;
        bool Succeeded() const { return status == Status::Success; }
    };

    virtual ~DatabaseClient() = default;

    virtual void Get(const std::string& path, engine::LifetimeToken owner, std::function<void(const Read&)> done) = 0;
    // Merges the JSON object's members into the node at the path: each named child is replaced,
    // the node's other children stay. Requests take effect in the order they were made.
    virtual void Update(const std::string& path, const std::string& json, engine::LifetimeToken owner,
                        std::function<void(const Write&)> done) = 0;
    // Removes the node at the path with everything under it.
    virtual void Remove(const std::string& path, engine::LifetimeToken owner,
                        std::function<void(const Write&)> done) = 0;
};

} // namespace platform
