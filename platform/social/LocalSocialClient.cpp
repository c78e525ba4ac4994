/*
 * Plays a social service whose start succeeds, fails or is never answered, as behaviour.init says.
 * Init schedules the outcome on replies after latencySeconds; until a success has arrived,
 * ActivateApp only counts its calls as dropped.
 */
#include "platform/social/LocalSocialClient.h"
#include <string>
#include "engine/core/Log.h"

namespace platform {

void LocalSocialClient::Init(engine::LifetimeToken owner, std::function<void()> done) {
    ++initCount;
    switch (behaviour.init) {
        case SocialBehaviour::Init::Silent:
            engine::Log::Debug("[LocalSocial] the initialisation is never answered");
            return;
        case SocialBehaviour::Init::Failed:
            // A failure does not call done, so the caller hears nothing, and initialized stays as
            // it was.
            replies.Schedule(behaviour.latencySeconds, [] {
                engine::Log::Warning("[LocalSocial] the initialisation failed");
            });
            return;
        case SocialBehaviour::Init::Ok:
            break;
    }
    // The client is ready whether or not the caller is still there to hear it.
    replies.Schedule(behaviour.latencySeconds, [this, owner = std::move(owner), done = std::move(done)] {
        // Set before done runs, so that an ActivateApp made from done is counted as an activation.
        initialized = true;
        engine::Log::Debug("[LocalSocial] initialised");
        if (owner.Alive() && done) {
            done();
        }
    });
}

void LocalSocialClient::ActivateApp() {
    if (!initialized) {
        // The call is not queued, so it is not replayed once the client is ready.
        ++droppedActivations;
        engine::Log::Warning("[LocalSocial] an activation before the initialisation is dropped");
        return;
    }
    ++activations;
    engine::Log::Debug("[LocalSocial] app activation " + std::to_string(activations));
}

} // namespace platform
