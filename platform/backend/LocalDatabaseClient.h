#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/backend/DatabaseBehaviour.h"
#include "platform/backend/DatabaseClient.h"
#include "platform/backend/DatabaseTree.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for the backend's database (format of its behaviour in
// platform/README.md). The server's tree is one file in the server folder, read at every request
// and written after every change, so clients of two player folders on one server folder are two
// devices of one cloud. Requests go out while the device is online, reach the server after the
// latency and take effect there in the order they were made, whatever their answers do: a
// silent or late write is applied in its turn. Every call is recorded for tests. Main thread
// only.
class LocalDatabaseClient : public DatabaseClient {
public:
    struct Call {
        enum class Kind { Read, Update, Remove };
        Kind kind;
        std::string path;
        // An update's members as given; empty for the others.
        std::string json;

        bool operator==(const Call&) const = default;
    };

    // A server without a database file gets the behaviour's records; a damaged file is moved
    // aside and the server starts empty.
    explicit LocalDatabaseClient(DatabaseBehaviour behaviour);
    // Requests already gone out reach the server; those still waiting for the network are lost.
    ~LocalDatabaseClient() override;
    LocalDatabaseClient(const LocalDatabaseClient&) = delete;
    LocalDatabaseClient& operator=(const LocalDatabaseClient&) = delete;

    void Get(const std::string& path, engine::LifetimeToken owner, std::function<void(const Read&)> done) override;
    void Update(const std::string& path, const std::string& json, engine::LifetimeToken owner,
                std::function<void(const Write&)> done) override;
    void Remove(const std::string& path, engine::LifetimeToken owner, std::function<void(const Write&)> done) override;

    // How requests made from now on end and how long they take; the server's file stays.
    void SetBehaviour(const DatabaseBehaviour& given);

    const std::vector<Call>& Calls() const { return calls; }
    // Requests made that have not reached the server yet.
    std::size_t Waiting() const { return waiting.size(); }
    // The server's tree as any device finds it now; empty when it cannot be read.
    DatabaseTree Server() const;

private:
    struct Request {
        Call call;
        DatabaseBehaviour::Outcome outcome;
        std::string error;
        double latencySeconds;
        double lateSeconds;
        engine::LifetimeToken owner;
        std::function<void(const Read&)> read;
        std::function<void(const Write&)> write;
        // When it went out; none while the device has been offline since it was made.
        std::optional<double> sentAt;
    };

    struct Result {
        Write::Status status = Write::Status::Failed;
        std::string json;
        std::string error;
    };

    void Seed();
    void Issue(Call call, DatabaseBehaviour::Outcome outcome, engine::LifetimeToken owner,
               std::function<void(const Read&)> read, std::function<void(const Write&)> write);
    void SendWhatWaits();
    void Pump();
    void KeepPumping();
    bool Due(const Request& request) const;
    void Deliver(Request request);
    Result TakeEffect(const Call& call);
    // False, with error set, when the server's file is there but cannot be opened.
    bool LoadServer(DatabaseTree& tree, std::string& error) const;
    bool StoreServer(const DatabaseTree& tree, std::string& error);
    static void Answer(const Request& request, const Result& result);
    static double Now();

    DatabaseBehaviour behaviour;
    // The server's tree when the behaviour names no file.
    DatabaseTree memory;
    std::vector<Call> calls;
    std::deque<Request> waiting;
    bool pumping = false;
    ReplyScheduler replies;
    engine::Lifetime lifetime;
};

} // namespace platform
