#include "platform/backend/LocalDatabaseClient.h"
#include "engine/core/Log.h"

namespace platform {

LocalDatabaseClient::LocalDatabaseClient(DatabaseBehaviour behaviour)
    : behaviour(std::move(behaviour)), tree({{"au", this->behaviour.records}}) {}

void LocalDatabaseClient::Get(const std::string& path, engine::LifetimeToken owner,
                              std::function<void(const Read&)> done) {
    if (behaviour.read == DatabaseBehaviour::ReadOutcome::Silence) {
        engine::Log::Debug("[LocalDatabase] the read of " + path + " is never answered");
        return;
    }
    // Read when the answer comes, as the server would.
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [this, path, done = std::move(done)] {
        Read read;
        if (behaviour.read == DatabaseBehaviour::ReadOutcome::Error) {
            read.error = behaviour.error;
        } else {
            read.succeeded = true;
            const nlohmann::ordered_json* node = Find(path);
            read.json = node == nullptr ? std::string() : node->dump();
        }
        done(read);
    });
}

const nlohmann::ordered_json* LocalDatabaseClient::Find(std::string_view path) const {
    const nlohmann::ordered_json* node = &tree;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string key(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // "au//id" and a trailing slash name the same node as "au/id".
        if (key.empty()) {
            continue;
        }
        if (!node->is_object()) {
            return nullptr;
        }
        const auto child = node->find(key);
        if (child == node->end()) {
            return nullptr;
        }
        node = &*child;
    }
    return node->is_null() ? nullptr : node;
}

} // namespace platform
