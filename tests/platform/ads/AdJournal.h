#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/ads/AdClient.h"

namespace platform {

// Writes down, in order, what an ad unit tells its listener: "loaded", "loadFailed 509",
// "displayed", "displayFailed 509", "rewarded", "closed".
class AdJournal {
public:
    std::vector<std::string> heard;

    void Listen(AdObject& ad);
    void Forget() { lifetime = std::make_unique<engine::Lifetime>(); }

private:
    std::unique_ptr<engine::Lifetime> lifetime = std::make_unique<engine::Lifetime>();
};

} // namespace platform
