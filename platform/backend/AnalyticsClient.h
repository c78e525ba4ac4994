#pragma once
#include <string>
#include <vector>
#include "platform/backend/AnalyticsParameter.h"

namespace platform {

// The backend's analytics: events by name, alone, with one parameter or with a list, in the
// order given. A client may throw when it fails to take an event; callers decide what a failure
// means. Main thread only.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameter& parameter) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

    // The client the running app picked; nullptr when there is none.
    static AnalyticsClient* Current();
    static void Use(AnalyticsClient* client);
};

} // namespace platform
