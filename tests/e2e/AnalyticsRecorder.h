#pragma once
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "game/core/GameEvents.h"

namespace PTQ {

// Every analytics event the hub hears while the game scene lives, in order, as
// "name" or "name{key=value,...}" with the parameters in the order raised; attribution events
// without parameters as "af:name".
class AnalyticsRecorder {
public:
    AnalyticsRecorder();

    engine::LifetimeToken Token() const { return lifetime.Token(); }
    const std::vector<std::string>& Events() const { return events; }
    // The events whose name is one of `names`, in order.
    std::vector<std::string> Only(const std::vector<std::string>& names) const;
    int Count(const std::string& name) const;

private:
    void OnDictionary(const std::string& name, const GameEvents::TextParameters& parameters);
    void OnParameter(const std::string& name, const platform::AnalyticsParameter* parameter);
    void OnName(const std::string& name);
    void OnAttribution(const std::string& name);

    engine::Lifetime lifetime;
    std::vector<std::string> events;
    std::vector<std::string> names;
};

} // namespace PTQ
