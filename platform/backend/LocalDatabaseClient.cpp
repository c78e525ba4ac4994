/*
 * Plays a realtime database whose content is a file, or memory when no file is given. Each call
 * becomes a request in one queue, is marked as sent once the network is reachable, and is
 * delivered from a pump that runs on the main thread while requests wait. Delivery applies the
 * request to the stored tree and then answers as the outcome captured at the call demands.
 * Requests take effect strictly in the order made, since the pump only ever looks at the front of
 * the queue. Everything here shares that queue and expects the main thread.
 */
#include "platform/backend/LocalDatabaseClient.h"
#include <sstream>
#include <fmt/format.h>
#include "engine/core/App.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/NetworkReachability.h"
#include "platform/backend/DatabaseFile.h"

namespace platform {

namespace {

constexpr std::string_view kTag = "[LocalDatabase]";

std::string_view KindName(LocalDatabaseClient::Call::Kind kind) {
    switch (kind) {
        case LocalDatabaseClient::Call::Kind::Read:
            return "read";
        case LocalDatabaseClient::Call::Kind::Update:
            return "update";
        case LocalDatabaseClient::Call::Kind::Remove:
            return "removal";
    }
    return "read";
}

std::string Describe(const LocalDatabaseClient::Call& call) {
    return fmt::format("the {} of {}", KindName(call.kind), call.path);
}

} // namespace

LocalDatabaseClient::LocalDatabaseClient(DatabaseBehaviour behaviour) : behaviour(std::move(behaviour)) { Seed(); }

// A request that has gone out reaches the server even if the client ends before its answer, so its
// effect is applied here without calling anyone back.
LocalDatabaseClient::~LocalDatabaseClient() {
    using Outcome = DatabaseBehaviour::Outcome;
    for (const Request& request : waiting) {
        // Sent requests form the front of the queue, so the first unsent one ends the search.
        if (!request.sentAt) {
            break;
        }
        // Late and silent requests count too, as those outcomes only affect the answer.
        if (request.outcome != Outcome::Failure && request.outcome != Outcome::Cancelled) {
            TakeEffect(request.call);
        }
    }
}

// Only a server that never had a file takes the records: one whose records were all removed
// stays empty on the next start.
void LocalDatabaseClient::Seed() {
    const DatabaseTree seeded(nlohmann::ordered_json{{"au", behaviour.records}});
    if (behaviour.file.empty()) {
        memory = seeded;
        return;
    }
    std::string error;
    const bool hasFile = DatabaseFile(behaviour.file).Load(error).has_value();
    if (!error.empty()) {
        engine::Log::Error(fmt::format("{} {}", kTag, error));
        // A file that cannot be read is left alone; going on would write the first records over
        // it.
        return;
    }
    if (hasFile || behaviour.records.empty()) {
        return;
    }
    if (!StoreServer(seeded, error)) {
        engine::Log::Error(fmt::format("{} cannot write the first records: {}", kTag, error));
    }
}

void LocalDatabaseClient::Get(const std::string& path, engine::LifetimeToken owner,
                              std::function<void(const Read&)> done) {
    Issue({Call::Kind::Read, path, {}}, behaviour.read, std::move(owner), std::move(done), {});
}

void LocalDatabaseClient::Update(const std::string& path, const std::string& json, engine::LifetimeToken owner,
                                 std::function<void(const Write&)> done) {
    Issue({Call::Kind::Update, path, json}, behaviour.update, std::move(owner), {}, std::move(done));
}

void LocalDatabaseClient::Remove(const std::string& path, engine::LifetimeToken owner,
                                 std::function<void(const Write&)> done) {
    Issue({Call::Kind::Remove, path, {}}, behaviour.remove, std::move(owner), {}, std::move(done));
}

void LocalDatabaseClient::SetBehaviour(const DatabaseBehaviour& given) {
    const std::filesystem::path file = behaviour.file;
    behaviour = given;
    behaviour.file = file;
}

DatabaseTree LocalDatabaseClient::Server() const {
    DatabaseTree tree;
    std::string error;
    LoadServer(tree, error);
    return tree;
}

// The behaviour in force when the request is made is the one it meets.
void LocalDatabaseClient::Issue(Call call, DatabaseBehaviour::Outcome outcome, engine::LifetimeToken owner,
                                std::function<void(const Read&)> read, std::function<void(const Write&)> write) {
    // A copy for the record, made before the call itself is moved into the queue.
    calls.push_back(call);
    waiting.push_back({std::move(call), outcome, behaviour.error, behaviour.latencySeconds, behaviour.lateSeconds,
                       std::move(owner), std::move(read), std::move(write), std::nullopt});
    SendWhatWaits();
    KeepPumping();
}

// All at once and in order, so what has gone out is always the oldest requests.
void LocalDatabaseClient::SendWhatWaits() {
    if (!engine::NetworkReachability::IsReachable()) {
        return;
    }
    // The latency runs from the sending, not from the call. A request made offline at 10 s that
    // goes out at 14 s with a latency of 0.5 s is due at 14.5 s.
    const double now = Now();
    for (Request& request : waiting) {
        if (!request.sentAt) {
            request.sentAt = now;
        }
    }
}

// Requests made during a pump wait for the next one, so every answer comes a frame later at the
// soonest.
void LocalDatabaseClient::Pump() {
    // Cleared first, so a request made from a callback below can post the next pump; the
    // KeepPumping at the end then sees the flag set and posts no second one.
    pumping = false;
    SendWhatWaits();
    // The count is fixed before the loop, so requests added by callbacks are left for the next
    // pump. A front request that is not due holds back those behind it: with latencies of 2 s and
    // 0.5 s, both sent at 0 s, neither is delivered at 1 s.
    for (std::size_t count = waiting.size(); count > 0 && Due(waiting.front()); --count) {
        Request request = std::move(waiting.front());
        // Taken out before delivery, so a callback that makes a new request finds this one gone
        // from the queue.
        waiting.pop_front();
        Deliver(std::move(request));
    }
    KeepPumping();
}

// Once a frame, through the main-thread queue, while requests wait.
void LocalDatabaseClient::KeepPumping() {
    if (waiting.empty() || pumping) {
        return;
    }
    pumping = true;
    // The posted function holds this, so it is tied to the client's own lifetime token.
    engine::MainThread::Post(lifetime.Token(), [this] { Pump(); });
}

bool LocalDatabaseClient::Due(const Request& request) const {
    // Without an app there is no clock to wait on, and a sent request is due at once.
    return request.sentAt && (!engine::App::HasCurrent() || Now() >= *request.sentAt + request.latencySeconds);
}

void LocalDatabaseClient::Deliver(Request request) {
    using Outcome = DatabaseBehaviour::Outcome;
    // Failure and cancellation answer before TakeEffect is reached, so the stored data stays as it
    // was.
    if (request.outcome == Outcome::Failure) {
        engine::Log::Info(fmt::format("{} {} fails: {}", kTag, Describe(request.call), request.error));
        Answer(request, {Write::Status::Failed, {}, request.error});
        return;
    }
    if (request.outcome == Outcome::Cancelled) {
        engine::Log::Info(fmt::format("{} {} is cancelled", kTag, Describe(request.call)));
        Answer(request, {Write::Status::Cancelled, {}, "the request was cancelled"});
        return;
    }
    // From here on the change is made first, and the outcome decides only whether and when the
    // caller hears of it.
    Result result = TakeEffect(request.call);
    if (request.outcome == Outcome::Silence) {
        engine::Log::Info(fmt::format("{} {} reached the server and is never answered", kTag, Describe(request.call)));
        return;
    }
    if (request.outcome == Outcome::Late) {
        engine::Log::Info(fmt::format("{} {} reached the server; its answer comes in {} s", kTag,
                                      Describe(request.call), request.lateSeconds));
        // Copied out beforehand, because the lambda below moves the request away and the order in
        // which arguments are evaluated is not fixed.
        engine::LifetimeToken owner = request.owner;
        const double lateSeconds = request.lateSeconds;
        replies.Schedule(lateSeconds, std::move(owner),
                         [request = std::move(request), result = std::move(result)] { Answer(request, result); });
        return;
    }
    Answer(request, result);
}

// Loads the whole tree, applies one call and stores the whole tree again, so each request sees
// what the ones before it left. An early return on the way stores nothing.
LocalDatabaseClient::Result LocalDatabaseClient::TakeEffect(const Call& call) {
    DatabaseTree tree;
    std::string error;
    if (!LoadServer(tree, error)) {
        engine::Log::Error(fmt::format("{} {} fails: {}", kTag, Describe(call), error));
        return {Write::Status::Failed, {}, "the database cannot be read"};
    }
    if (call.kind == Call::Kind::Read) {
        const nlohmann::ordered_json* node = tree.Find(call.path);
        // A missing node is a successful read with empty text, which sets it apart from a failed
        // one. Bytes that are not valid UTF-8 are replaced in the output, where dump would
        // otherwise throw.
        return {Write::Status::Success,
                node == nullptr ? std::string()
                                : node->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                {}};
    }
    if (call.kind == Call::Kind::Update) {
        nlohmann::ordered_json members;
        try {
            std::istringstream text(call.json);
            members = engine::JsonText::ParseOrdered(text);
        } catch (const nlohmann::json::exception&) {
            // Text that does not parse becomes null and so meets the same refusal as an array or a
            // plain value.
            members = nullptr;
        }
        if (!members.is_object()) {
            return {Write::Status::Failed, {}, "an update must be a JSON object"};
        }
        if (!tree.Merge(call.path, members)) {
            return {Write::Status::Failed, {},
                    fmt::format("the update would nest deeper than {} levels", DatabaseTree::kMaxDepth)};
        }
    } else {
        // Removing a path that does not exist changes nothing and still succeeds.
        tree.Remove(call.path);
    }
    if (!StoreServer(tree, error)) {
        engine::Log::Error(fmt::format("{} {} cannot be stored: {}", kTag, Describe(call), error));
        return {Write::Status::Failed, {}, "the database cannot store the change"};
    }
    return {Write::Status::Success, {}, {}};
}

bool LocalDatabaseClient::LoadServer(DatabaseTree& tree, std::string& error) const {
    if (behaviour.file.empty()) {
        tree = memory;
        return true;
    }
    std::optional<DatabaseTree> loaded = DatabaseFile(behaviour.file).Load(error);
    // Load may return no tree and no error, as for a file not there yet; that counts as an empty
    // database. Only an error text makes this false.
    tree = loaded ? std::move(*loaded) : DatabaseTree();
    return error.empty();
}

bool LocalDatabaseClient::StoreServer(const DatabaseTree& tree, std::string& error) {
    if (behaviour.file.empty()) {
        memory = tree;
        return true;
    }
    return DatabaseFile(behaviour.file).Save(tree, error);
}

void LocalDatabaseClient::Answer(const Request& request, const Result& result) {
    // Asked just before the callback, so an owner that went away during the latency or the extra
    // late delay is not called.
    if (!request.owner.Alive()) {
        return;
    }
    if (request.read) {
        request.read(Read{result.status == Write::Status::Success, result.json, result.error});
    } else if (request.write) {
        request.write(Write{result.status, result.error});
    }
}

double LocalDatabaseClient::Now() {
    return engine::App::HasCurrent() ? engine::App::Current().GetClock().Now() : 0.0;
}

} // namespace platform
