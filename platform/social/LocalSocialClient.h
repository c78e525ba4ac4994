#pragma once
#include <cstddef>
#include "platform/backend/ReplyScheduler.h"
#include "platform/social/SocialBehaviour.h"
#include "platform/social/SocialClient.h"

namespace platform {

// The desktop stand-in for the social network's app client: an initialisation answers after the
// behaviour's latency, or fails unanswered, or is never answered. Activations are counted, those
// made before the client is ready apart, since the real client drops them. Main thread only.
class LocalSocialClient : public SocialClient {
public:
    explicit LocalSocialClient(SocialBehaviour behaviour) : behaviour(behaviour) {}

    bool IsInitialized() const override { return initialized; }
    void Init(engine::LifetimeToken owner, std::function<void()> initialized) override;
    void ActivateApp() override;

    std::size_t InitCount() const { return initCount; }
    // Activations reported while the client was ready.
    std::size_t Activations() const { return activations; }
    // Activations asked for before the client was ready, and dropped.
    std::size_t DroppedActivations() const { return droppedActivations; }

private:
    SocialBehaviour behaviour;
    bool initialized = false;
    std::size_t initCount = 0;
    std::size_t activations = 0;
    std::size_t droppedActivations = 0;
    ReplyScheduler replies;
};

} // namespace platform
