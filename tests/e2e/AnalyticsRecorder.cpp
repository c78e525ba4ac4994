/*
 * Listens to four analytics events of the hub and writes each one down as text. Two lists grow in
 * step: one holds the full text with parameters, the other the bare name at the same index, so
 * filtering and counting go by name while the text is what a test reads.
 */
#include "tests/e2e/AnalyticsRecorder.h"
#include <algorithm>
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

AnalyticsRecorder::AnalyticsRecorder() {
    GameEvents::OnLogAnalyticsDictEvent.Add(this, &AnalyticsRecorder::OnDictionary);
    GameEvents::OnLogAnalyticsEvent.Add(this, &AnalyticsRecorder::OnParameter);
    GameEvents::OnLogAnalyticsEventOnly.Add(this, &AnalyticsRecorder::OnName);
    GameEvents::OnAFEventLoggedNoParams.Add(this, &AnalyticsRecorder::OnAttribution);
}

std::vector<std::string> AnalyticsRecorder::Only(const std::vector<std::string>& wanted) const {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Matching uses the bare name, and the same index then gives the full text.
        if (std::ranges::find(wanted, names[i]) != wanted.end()) {
            kept.push_back(events[i]);
        }
    }
    return kept;
}

int AnalyticsRecorder::Count(const std::string& name) const {
    return static_cast<int>(std::ranges::count(names, name));
}

void AnalyticsRecorder::OnDictionary(const std::string& name, const GameEvents::TextParameters& parameters) {
    std::string text = name + "{";
    for (const auto& [key, value] : parameters) {
        // The comma is left out while the text still ends in the opening brace: "a{" becomes
        // "a{x=1", then "a{x=1,y=2".
        text += (text.back() == '{' ? "" : ",") + key + "=" + value;
    }
    events.push_back(text + "}");
    names.push_back(name);
}

void AnalyticsRecorder::OnParameter(const std::string& name, const platform::AnalyticsParameter* parameter) {
    // A null parameter is recorded as the name alone, without braces.
    events.push_back(parameter != nullptr ? name + "{" + parameter->name + "=" + parameter->ValueText() + "}" : name);
    names.push_back(name);
}

void AnalyticsRecorder::OnName(const std::string& name) {
    events.push_back(name);
    names.push_back(name);
}

void AnalyticsRecorder::OnAttribution(const std::string& name) {
    events.push_back("af:" + name);
    // The prefix goes into the name too, so Count("x") leaves out the attribution event "af:x".
    names.push_back("af:" + name);
}

} // namespace PTQ
