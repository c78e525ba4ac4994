#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>
#include "engine/core/AppService.h"
#include "platform/backend/AnalyticsBehaviour.h"
#include "platform/backend/AnalyticsClient.h"
#include "platform/backend/AnalyticsRecord.h"

namespace platform {

// The desktop stand-in for the backend's analytics (format of its behaviour in
// platform/README.md). As a real analytics SDK keeps its own queue, every event it takes gets an
// id and is written to the queue file in the player's folder by the end of its frame (and at a
// pause or quit); while the device is online, each event whose latency has passed is appended to
// the server's file at a frame's end, then dropped from the queue. The server file is checked
// for the queued ids at start, so a run that ends between the two writes neither loses an event
// nor sends it twice. Add it to the app as a service; without one, call EndFrame. Every call is
// recorded for tests. Main thread only.
class LocalAnalyticsClient : public AnalyticsClient, public engine::AppService {
public:
    struct Call {
        enum class Form { Name, Parameter, List };
        Form form;
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        bool threw;

        bool operator==(const Call&) const = default;
    };

    explicit LocalAnalyticsClient(AnalyticsBehaviour behaviour);

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsParameter& parameter) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    // Sends what is due, then writes the queue when it changed.
    void EndFrame() override;
    void AfterPause(bool paused) override;
    void AfterQuit() override;

    // How the client behaves from now on; its files stay those it was made with.
    void SetBehaviour(const AnalyticsBehaviour& given);

    const std::vector<Call>& Calls() const { return calls; }
    // The events taken and not yet on the server, oldest first.
    std::vector<AnalyticsRecord> Queued() const;
    // The server's file, in the order it took them.
    std::vector<AnalyticsRecord> Sent() const;

private:
    struct Pending {
        AnalyticsRecord record;
        std::string line;
        double due;
    };

    void Take(Call::Form form, const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void ReadServerAndQueue();
    void Send();
    void WriteQueue();
    static double Now();

    AnalyticsBehaviour behaviour;
    std::vector<Call> calls;
    std::deque<Pending> pending;
    std::int64_t nextId = 1;
    bool queueChanged = false;
};

} // namespace platform
