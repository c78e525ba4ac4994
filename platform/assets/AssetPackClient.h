#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/core/LifetimeToken.h"
#include "platform/assets/AssetPackRequest.h"

namespace platform {

// The app store's on-demand delivery of art packs. A pack asked for again while on its way is
// the same request.
class AssetPackClient {
public:
    virtual ~AssetPackClient() = default;

    virtual std::shared_ptr<AssetPackRequest> RetrieveAssetPack(const std::string& packName) = 0;
    // The service's own question whether to download over cellular data. done(succeeded,
    // accepted) reaches the main thread while owner lives; a failed question is not an answer.
    virtual void ShowCellularDataConfirmation(engine::LifetimeToken owner,
                                              std::function<void(bool succeeded, bool accepted)> done) = 0;

    // The client the running app picked; nullptr when there is none.
    static AssetPackClient* Current();
    static void Use(AssetPackClient* client);
};

} // namespace platform
