/*
 * Stands in for the analytics backend in tests. Constructing it puts it in place as the client in
 * use and destroying it takes it out again. The LogEvent overloads flatten their event to one line
 * of text, and Take stores that line with the current frame before it decides whether to throw.
 */
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/Time.h"
#include "platform/backend/AnalyticsClient.h"

namespace PTQ {

// Notes each event it takes as "name" or "name(p=v,...)" with the frame it came in; throws on
// the names it is told to fail, after noting them.
class FakeAnalyticsClient : public platform::AnalyticsClient {
public:
    struct Sent {
        std::string line;
        std::int64_t frame;
    };

    FakeAnalyticsClient() { platform::AnalyticsClient::Use(this); }
    ~FakeAnalyticsClient() override { platform::AnalyticsClient::Use(nullptr); }

    void LogEvent(const std::string& name) override { Take(name); }
    void LogEvent(const std::string& name, const platform::AnalyticsParameter& parameter) override {
        Take(name + "(" + parameter.name + "=" + parameter.ValueText() + ")");
    }
    void LogEvent(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters) override {
        std::string line = name + "(";
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            // The comma goes before each parameter but the first, so two give "name(a=1,b=2)" and
            // an empty list gives "name()".
            line += (i > 0 ? "," : "") + parameters[i].name + "=" + parameters[i].ValueText();
        }
        Take(line + ")");
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Sent& one : sent) {
            lines.push_back(one.line);
        }
        return lines;
    }

    std::vector<Sent> sent;
    std::vector<std::string> failOn;

private:
    void Take(const std::string& line) {
        sent.push_back({line, engine::Time::frameCount});
        // Matching is by prefix: "level" in failOn also refuses "level_up(n=1)".
        for (const std::string& failing : failOn) {
            if (line.starts_with(failing)) {
                throw std::runtime_error("the client refused " + line);
            }
        }
    }
};

} // namespace PTQ
