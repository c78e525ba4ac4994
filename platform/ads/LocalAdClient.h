#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/ads/AdClient.h"
#include "platform/ads/AdsBehaviour.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

class LocalAdObject;

// The desktop stand-in for the ad-mediation service. Its start answers after the behaviour's
// latency (it fails offline); each ad unit loads only when asked, one load at a time, and a shown
// ad is used up. A shown full-screen ad pauses the app until it closes: headless it ends at once
// as the behaviour scripts it; in the window the placeholder page stays until the player closes
// it. Every call is recorded for tests. Main thread only.
class LocalAdClient : public AdClient {
public:
    enum class Presentation { Scripted, Page };

    struct Request {
        enum class Kind { ValidateIntegration, SetConsent, Init, SetPauseState, CreateAd, LoadAd, ShowAd };
        Kind kind;
        AdObject::Format format = AdObject::Format::Interstitial;
        // The placement, unit id, app key, or "true"/"false" of a consent or pause.
        std::string detail;

        bool operator==(const Request&) const = default;
    };

    explicit LocalAdClient(AdsBehaviour behaviour, Presentation presentation = Presentation::Scripted);
    ~LocalAdClient() override;

    void ValidateIntegration() override;
    void SetConsent(bool personalised) override;
    void SetInitializationListener(engine::LifetimeToken owner, std::function<void()> started,
                                   std::function<void(const AdError&)> failed) override;
    void SetImpressionListener(engine::LifetimeToken owner,
                               std::function<void(const ImpressionData&)> impression) override;
    void Init(const std::string& appKey) override;
    void SetPauseState(bool paused) override;
    std::unique_ptr<AdObject> CreateAd(AdObject::Format format, const std::string& unitId) override;

    // How the service behaves from now on, answers still to come included: a test's way to
    // change the outcome midway without starting the service again.
    void SetBehaviour(const AdsBehaviour& given) { behaviour = given; }

    const std::vector<Request>& Requests() const { return requests; }
    std::size_t Count(Request::Kind kind, AdObject::Format format) const;
    bool Started() const { return started; }
    // A full-screen ad is on screen, from its display to its close.
    bool AdUnderway() const { return underway; }
    // The consent the service was last given.
    bool Personalised() const { return personalised; }

private:
    friend class LocalAdObject;

    void Impression(const AdInfo& ad);

    AdsBehaviour behaviour;
    Presentation presentation;
    std::vector<Request> requests;
    bool started = false;
    bool starting = false;
    bool underway = false;
    bool personalised = false;
    engine::LifetimeToken startedOwner;
    std::function<void()> onStarted;
    std::function<void(const AdError&)> onStartFailed;
    engine::LifetimeToken impressionOwner;
    std::function<void(const ImpressionData&)> onImpression;
    ReplyScheduler replies;
    engine::Lifetime lifetime;
};

} // namespace platform
