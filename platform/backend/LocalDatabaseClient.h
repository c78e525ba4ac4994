#pragma once
#include <string_view>
#include <nlohmann/json.hpp>
#include "platform/backend/DatabaseBehaviour.h"
#include "platform/backend/DatabaseClient.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for the backend's database: a JSON tree holding the behaviour's records
// under "au/<account id>", read by slash-separated path after the behaviour's latency, or
// failing, or never answering, as the behaviour says. Main thread only.
class LocalDatabaseClient : public DatabaseClient {
public:
    explicit LocalDatabaseClient(DatabaseBehaviour behaviour);

    void Get(const std::string& path, engine::LifetimeToken owner, std::function<void(const Read&)> done) override;
    void Update(const std::string& path, const std::string& json, engine::LifetimeToken owner,
                std::function<void(const Write&)> done) override;
    void Remove(const std::string& path, engine::LifetimeToken owner, std::function<void(const Write&)> done) override;

private:
    // The node at the path; nullptr when there is none.
    const nlohmann::ordered_json* Find(std::string_view path) const;
    // The node at the path, made (with its parents) when missing.
    nlohmann::ordered_json& Make(std::string_view path);

    DatabaseBehaviour behaviour;
    nlohmann::ordered_json tree;
    ReplyScheduler replies;
};

} // namespace platform
