#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/MainThread.h"
#include "platform/backend/DatabaseClient.h"

namespace PTQ {

// A database of records by path, changed in the order requests come, as the service does; each
// answer reaches the main thread a frame later, or reports a failure, or is held back until the
// test hands it over (Silent: done on the server, answered late).
class FakeDatabaseClient : public platform::DatabaseClient {
public:
    enum class Answer { Success, Failure, Silent };

    struct Request {
        std::string kind;
        std::string path;
        std::string json;
    };

    void Get(const std::string& path, engine::LifetimeToken owner, std::function<void(const Read&)> done) override {
        requests.push_back({"get", path, {}});
        Read read;
        read.succeeded = reads != Answer::Failure;
        read.error = read.succeeded ? "" : readError;
        if (read.succeeded) {
            read.json = tree.contains(path) ? tree[path].dump() : std::string(readText);
        }
        Reply(reads, std::move(owner), [done = std::move(done), read] { done(read); });
    }
    void Update(const std::string& path, const std::string& json, engine::LifetimeToken owner,
                std::function<void(const Write&)> done) override {
        requests.push_back({"update", path, json});
        if (writes != Answer::Failure) {
            nlohmann::ordered_json& record = tree[path];
            const nlohmann::ordered_json update = nlohmann::ordered_json::parse(json);
            for (const auto& [name, value] : update.items()) {
                record[name] = value;
            }
        }
        Reply(writes, std::move(owner), [done = std::move(done), status = Status(writes)] { done(Write{status, Error(status)}); });
    }
    void Remove(const std::string& path, engine::LifetimeToken owner, std::function<void(const Write&)> done) override {
        requests.push_back({"remove", path, {}});
        if (removals != Answer::Failure) {
            tree.erase(path);
        }
        Reply(removals, std::move(owner), [done = std::move(done), status = Status(removals)] { done(Write{status, Error(status)}); });
    }

    std::vector<Request> Requests(const std::string& kind) const {
        std::vector<Request> found;
        for (const Request& request : requests) {
            if (request.kind == kind) {
                found.push_back(request);
            }
        }
        return found;
    }
    // Hands over the answers held back, as a service that answers too late.
    void AnswerLate() {
        for (auto& answer : held) {
            answer();
        }
        held.clear();
    }

    Answer reads = Answer::Success;
    Answer writes = Answer::Success;
    Answer removals = Answer::Success;
    std::string readError = "permission denied";
    // What a read of a path without a record gives.
    std::string readText;
    // Records by path.
    std::map<std::string, nlohmann::ordered_json> tree;
    std::vector<Request> requests;

private:
    static Write::Status Status(Answer answer) {
        return answer == Answer::Failure ? Write::Status::Failed : Write::Status::Success;
    }
    static std::string Error(Write::Status status) {
        return status == Write::Status::Success ? "" : "write denied";
    }
    void Reply(Answer answer, engine::LifetimeToken owner, std::function<void()> call) {
        if (answer == Answer::Silent) {
            held.push_back([owner, call] {
                if (owner.Alive()) {
                    call();
                }
            });
            return;
        }
        engine::MainThread::Post(std::move(owner), std::move(call));
    }

    std::vector<std::function<void()>> held;
};

} // namespace PTQ
