#pragma once
#include <string>
#include "engine/core/Lifetime.h"
#include "engine/core/LifetimeToken.h"
#include "platform/ads/AdClient.h"

namespace platform {

class LocalAdClient;

// One ad unit of the local ad service: it loads only when asked and one load at a time, and a
// shown ad is used up. Its notifications come after the service's delays; once the service
// has gone the unit does nothing.
class LocalAdObject : public AdObject {
public:
    LocalAdObject(LocalAdClient& client, Format format, std::string unitId);

    Format GetFormat() const override { return format; }
    const std::string& UnitId() const override { return unitId; }
    void SetListener(engine::LifetimeToken owner, Listener listener) override;
    void LoadAd() override;
    bool IsAdReady() const override { return ready; }
    void ShowAd(const std::string& placement) override;

private:
    AdInfo Info(const std::string& placement) const;
    bool Fills() const;
    bool LoadsSilently() const;
    bool DisplayFails() const;
    bool Pays() const;
    // The service is still there and so is the listener's owner.
    bool Heard() const;
    void FailDisplay(const std::string& why, const std::string& placement);
    void Display(const std::string& placement);
    void Reward(const std::string& placement);
    void Close(const std::string& placement);

    LocalAdClient* client;
    engine::LifetimeToken clientAlive;
    Format format;
    std::string unitId;
    engine::LifetimeToken owner;
    Listener listener;
    bool loading = false;
    bool ready = false;
    engine::Lifetime lifetime;
};

} // namespace platform
