#include "platform/backend/LocalDatabaseClient.h"
#include <sstream>
#include "engine/core/JsonText.h"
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

void LocalDatabaseClient::Update(const std::string& path, const std::string& json, engine::LifetimeToken owner,
                                 std::function<void(const Write&)> done) {
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [this, path, json, done = std::move(done)] {
        Write write;
        nlohmann::ordered_json update;
        try {
            std::istringstream text(json);
            update = engine::JsonText::ParseOrdered(text);
        } catch (const nlohmann::json::exception&) {
            update = nullptr;
        }
        if (!update.is_object()) {
            write.error = "an update must be a JSON object";
        } else {
            nlohmann::ordered_json& node = Make(path);
            if (!node.is_object()) {
                node = nlohmann::ordered_json::object();
            }
            for (const auto& [name, value] : update.items()) {
                node[name] = value;
            }
            write.status = Write::Status::Success;
        }
        done(write);
    });
}

void LocalDatabaseClient::Remove(const std::string& path, engine::LifetimeToken owner,
                                 std::function<void(const Write&)> done) {
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [this, path, done = std::move(done)] {
        Make(path) = nullptr;
        done(Write{Write::Status::Success, {}});
    });
}

nlohmann::ordered_json& LocalDatabaseClient::Make(std::string_view path) {
    nlohmann::ordered_json* node = &tree;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string key(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (key.empty()) {
            continue;
        }
        if (!node->is_object()) {
            *node = nlohmann::ordered_json::object();
        }
        node = &(*node)[key];
    }
    return *node;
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
