/*
 * Collects one-parameter analytics events as text lines that tests can compare directly. It
 * subscribes by its own address on construction, so an instance has to stay where it was made.
 */
#pragma once
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "game/core/GameEvents.h"
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

// The analytics events raised with one parameter, as "name key=value".
struct OneParameterEvents {
    engine::Lifetime life;
    std::vector<std::string> lines;

    OneParameterEvents() { GameEvents::OnLogAnalyticsEvent.Add(this, &OneParameterEvents::OnEvent); }
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnEvent(const std::string& name, const platform::AnalyticsParameter* parameter) {
        lines.push_back(parameter != nullptr ? name + " " + parameter->name + "=" + parameter->ValueText() : name);
    }
    std::vector<std::string> Named(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            // The added space keeps "level" from matching "level_start", and leaves out lines
            // recorded without a parameter.
            if (line.starts_with(name + " ")) {
                found.push_back(line);
            }
        }
        return found;
    }
};

} // namespace PTQ
