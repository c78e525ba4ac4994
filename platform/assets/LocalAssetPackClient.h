#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/assets/AssetPackBehaviour.h"
#include "platform/assets/AssetPackClient.h"
#include "platform/assets/AssetPackManifest.h"
#include "platform/assets/DeliveredAssetPacks.h"
#include "platform/assets/LocalAssetPackRequest.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for the app store's pack delivery (format of its behaviour in
// platform/README.md). Packs come from the pack folder's manifest by name; a request moves on
// once a frame with the app's clock while the device is online, as its pack's script says
// (time, error, Wi-Fi wait, the cellular answer, silence), and a request after a failure or a
// cancel resumes where the last one stopped. A delivered pack is copied into the player's
// folder and is served at once from there, this run and the next. Every call is recorded for
// tests. Main thread only.
class LocalAssetPackClient : public AssetPackClient {
public:
    // Opens a delivered pack's folder as a bundle; nullptr when it cannot.
    using BundleOpener =
        std::function<std::shared_ptr<engine::AssetBundle>(const std::string& name, const std::filesystem::path& folder)>;

    struct Call {
        enum class Kind { Retrieve, Cancel, CellularQuestion };
        Kind kind;
        // The pack asked for or cancelled; for a question, the first pack waiting for Wi-Fi.
        std::string pack;

        bool operator==(const Call&) const = default;
    };

    // userDir: the player's folder, whose "packs" holds the delivered packs; empty keeps none.
    LocalAssetPackClient(AssetPackBehaviour behaviour, const std::filesystem::path& userDir, BundleOpener openBundle);

    std::shared_ptr<AssetPackRequest> RetrieveAssetPack(const std::string& packName) override;
    void ShowCellularDataConfirmation(engine::LifetimeToken owner,
                                      std::function<void(bool succeeded, bool accepted)> done) override;

    const std::vector<Call>& Calls() const { return calls; }
    std::size_t Count(Call::Kind kind, std::string_view pack) const;
    // On the device, delivered this run or an earlier one.
    bool Delivered(std::string_view pack) const { return delivered.Find(pack).has_value(); }
    const std::filesystem::path& PackFolder() const { return behaviour.folder; }

private:
    // What the service keeps of a pack between its requests.
    struct PackState {
        double reached = 0.0;
        int failures = 0;
        // The player said yes to cellular data, or Wi-Fi came.
        bool cellularAllowed = false;
        std::shared_ptr<LocalAssetPackRequest> live;
        std::shared_ptr<engine::AssetBundle> bundle;
    };

    std::shared_ptr<LocalAssetPackRequest> Start(const std::string& packName, AssetPackBehaviour::Script script,
                                                 double progress);
    std::shared_ptr<AssetPackRequest> Failed(const std::string& packName, std::string errorName);
    std::shared_ptr<AssetPackRequest> Served(const std::string& packName, PackState& state);
    void Watch();
    void Step();
    void StepRequest(LocalAssetPackRequest& request, double now);
    void Deliver(LocalAssetPackRequest& request);
    void End(LocalAssetPackRequest& request, std::string errorName);
    void Cancel(LocalAssetPackRequest& request);
    void Answer(AssetPackBehaviour::CellularAnswer answer, engine::LifetimeToken owner,
                const std::function<void(bool, bool)>& done);
    std::shared_ptr<engine::AssetBundle> Open(const std::string& packName, PackState& state);

    AssetPackBehaviour behaviour;
    AssetPackManifest manifest;
    DeliveredAssetPacks delivered;
    BundleOpener openBundle;
    std::map<std::string, PackState, std::less<>> packs;
    // The requests on their way, in the order asked.
    std::vector<std::shared_ptr<LocalAssetPackRequest>> live;
    bool watching = false;
    std::vector<Call> calls;
    ReplyScheduler replies;
    engine::Lifetime lifetime;
};

} // namespace platform
