/*
 * Takes analytics events into an in-memory queue that is mirrored to one file, and moves them in
 * order to a second file that plays the server. Logging only appends to memory; the end of a frame
 * first sends what is due, then rewrites the queue file if anything changed. That order matters:
 * an event leaves the queue file only after the server's file has it. At the start both files are
 * compared by event id, which settles a run that stopped between the two writes.
 */
#include "platform/backend/LocalAnalyticsClient.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_set>
#include "engine/core/App.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"

namespace platform {

namespace {

constexpr const char* kTag = "[LocalAnalytics]";

// A run ended in the middle of an append leaves a line without its end: the event is still in
// the queue, so the broken part goes and the event is sent again whole.
void DropUnfinishedLine(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        return;
    }
    const std::string text(std::istreambuf_iterator<char>(input), {});
    input.close();
    if (text.empty() || text.back() == '\n') {
        return;
    }
    // Keeps everything up to and including the last newline: for "a\nbc" it is at 1, so 2 bytes
    // stay. With no newline at all the file is cut to nothing. The offsets are byte counts because
    // the file was read in binary mode.
    const std::size_t keep = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    std::error_code error;
    std::filesystem::resize_file(file, keep, error);
    engine::Log::Warning(std::string(kTag) + " the server's " + file.string() + " ended in an unfinished line; it is dropped");
}

} // namespace

LocalAnalyticsClient::LocalAnalyticsClient(AnalyticsBehaviour behaviour) : behaviour(std::move(behaviour)) {
    ReadServerAndQueue();
}

void LocalAnalyticsClient::LogEvent(const std::string& name) { Take(Call::Form::Name, name, {}); }

void LocalAnalyticsClient::LogEvent(const std::string& name, const AnalyticsParameter& parameter) {
    Take(Call::Form::Parameter, name, {parameter});
}

void LocalAnalyticsClient::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Take(Call::Form::List, name, parameters);
}

void LocalAnalyticsClient::Take(Call::Form form, const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
    // Counts from 1 over all three forms of LogEvent, refused calls included, so throwsNth = 1
    // fails the very first call.
    const int number = static_cast<int>(calls.size()) + 1;
    const bool fails = behaviour.throwsEvery || behaviour.throwsNth == number;
    // Recorded before the throw, so a refused call still shows in Calls(); it uses up no event id
    // and never enters the queue.
    calls.push_back({form, name, parameters, fails});
    if (fails) {
        throw std::runtime_error(std::string(kTag) + " the analytics client did not take \"" + name + "\"");
    }
    AnalyticsRecord record{nextId++, name, parameters, engine::Time::frameCount,
                           engine::DateText::Format(engine::CalendarClock::Now())};
    // The text is made once, before the record is moved away on the next line, and both files are
    // later written from it.
    std::string line = record.ToLine();
    pending.push_back({std::move(record), std::move(line), Now() + behaviour.latencySeconds});
    queueChanged = true;
}

void LocalAnalyticsClient::EndFrame() {
    Send();
    WriteQueue();
}

void LocalAnalyticsClient::AfterPause(bool paused) {
    if (paused) {
        WriteQueue();
    }
}

void LocalAnalyticsClient::AfterQuit() { WriteQueue(); }

void LocalAnalyticsClient::SetBehaviour(const AnalyticsBehaviour& given) {
    // Copied out first, because the assignment below overwrites both paths.
    const std::filesystem::path queueFile = behaviour.queueFile;
    const std::filesystem::path serverFile = behaviour.serverFile;
    behaviour = given;
    behaviour.queueFile = queueFile;
    behaviour.serverFile = serverFile;
}

std::vector<AnalyticsRecord> LocalAnalyticsClient::Queued() const {
    std::vector<AnalyticsRecord> records;
    records.reserve(pending.size());
    for (const Pending& event : pending) {
        records.push_back(event.record);
    }
    return records;
}

std::vector<AnalyticsRecord> LocalAnalyticsClient::Sent() const {
    return AnalyticsRecord::ReadLines(behaviour.serverFile, kTag);
}

// The server's file is read before the queue, so the set of taken ids is complete when the queued
// events are checked against it. With ids 1 and 2 on the server and 2 and 3 in the queue, 2 is
// skipped, 3 waits again and nextId becomes 4. Looking at both files for the highest id keeps a
// new event from reusing one.
void LocalAnalyticsClient::ReadServerAndQueue() {
    DropUnfinishedLine(behaviour.serverFile);
    std::unordered_set<std::int64_t> taken;
    for (const AnalyticsRecord& record : Sent()) {
        taken.insert(record.id);
        nextId = std::max(nextId, record.id + 1);
    }
    std::size_t alreadySent = 0;
    for (AnalyticsRecord& record : AnalyticsRecord::ReadLines(behaviour.queueFile, kTag)) {
        nextId = std::max(nextId, record.id + 1);
        if (taken.contains(record.id)) {
            ++alreadySent;
            continue;
        }
        std::string line = record.ToLine();
        // Due at once: an event from an earlier run does not wait out the latency again.
        pending.push_back({std::move(record), std::move(line), Now()});
    }
    if (alreadySent > 0) {
        engine::Log::Info(std::string(kTag) + " " + std::to_string(alreadySent) +
                          " queued events had reached the server before the last run ended");
        // Makes the next WriteQueue drop the skipped events from the file as well.
        queueChanged = true;
    }
}

// Oldest first, and only while the oldest is due, so the server takes them in the order logged.
void LocalAnalyticsClient::Send() {
    if (pending.empty() || pending.front().due > Now() || !engine::NetworkReachability::IsReachable()) {
        return;
    }
    const double now = Now();
    std::string lines;
    std::size_t count = 0;
    // Stops at the first event not yet due. With due times 1.0, 1.5 and 3.0 at time 2.0 two are
    // sent; a later event with a shorter latency still waits behind an older one.
    for (; count < pending.size() && pending[count].due <= now; ++count) {
        lines += pending[count].line;
        lines += '\n';
    }
    std::error_code error;
    std::filesystem::create_directories(behaviour.serverFile.parent_path(), error);
    std::ofstream output(behaviour.serverFile, std::ios::binary | std::ios::app);
    output << lines;
    // Closing flushes the buffer, so the test below also catches a write that fails only at that
    // point.
    output.close();
    if (!output) {
        engine::Log::Error(std::string(kTag) + " cannot write the server's " + behaviour.serverFile.string() +
                           "; the events stay queued");
        // Nothing has been erased yet, so a later frame tries the same events again.
        return;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
    queueChanged = true;
}

// A new file moved over the old one, so a run that ends midway keeps the whole of one or the other.
void LocalAnalyticsClient::WriteQueue() {
    if (!queueChanged) {
        return;
    }
    std::string lines;
    for (const Pending& event : pending) {
        lines += event.line;
        lines += '\n';
    }
    std::string error;
    if (!engine::ReplaceFile(behaviour.queueFile, lines, error)) {
        engine::Log::Error(std::string(kTag) + " cannot write the queue: " + error);
        // queueChanged stays true, so the next call writes the queue again.
        return;
    }
    queueChanged = false;
}

double LocalAnalyticsClient::Now() {
    return engine::App::HasCurrent() ? engine::App::Current().GetClock().Now() : 0.0;
}

} // namespace platform
