#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

namespace PTQ {

// Watches connectivity for the whole life of the app and keeps GameConstants::IsInternetConnected
// up to date: while the device reports a network it fetches a public page every few seconds,
// otherwise it looks at the device again a second later. It raises the internet-state event
// only when the answer differs from the flag. A second monitor removes itself.
class InternetHandler : public engine::Component {
public:
    static constexpr std::string_view TAG = "[Internet]";

    explicit InternetHandler(std::string probeUrl);
    ~InternetHandler() override;

    static InternetHandler* Instance() { return instance; }
    // The page to probe, from the connectivity configuration; nothing (logged) when unreadable.
    static std::optional<std::string> ReadProbeUrl(const std::filesystem::path& configFile);

private:
    void Awake() override;
    void OnDestroy() override;
    engine::Routine Probe();

    std::string probeUrl;
    std::unique_ptr<engine::WebRequest> request;

    static inline InternetHandler* instance = nullptr;
};

} // namespace PTQ
