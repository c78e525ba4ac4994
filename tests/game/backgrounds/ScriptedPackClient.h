#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/assets/AssetBundle.h"
#include "platform/assets/AssetPackClient.h"

namespace PTQ {

// A delivered pack holding the textures and templates it is told of.
class ScriptedBundle : public engine::AssetBundle {
public:
    ScriptedBundle(std::string name, std::vector<std::string> textures, std::vector<std::string> templates);
    const std::string& Name() const override { return name; }
    engine::TextureId LoadTexture(std::string_view textureName) override;
    engine::Template LoadTemplate(std::string_view templateName) override;

private:
    std::string name;
    std::vector<std::string> textures;
    std::vector<std::string> templates;
};

// How one pack's requests go, on the app's clock. Offline a request makes no progress.
struct PackScript {
    // Seconds of online time until the request is done; none: it never is.
    std::optional<double> seconds = 1.0;
    // The error it ends with; NoError delivers the bundle.
    std::string error = platform::AssetPackRequest::NoError;
    // Seconds it waits for Wi-Fi first (the player's yes ends the wait); none: no wait.
    std::optional<double> wifiSeconds = std::nullopt;
    // The player's answer to the cellular question; a failed question when none.
    std::optional<bool> acceptCellular = true;
    // What the delivered bundle holds.
    std::vector<std::string> textures;
    std::vector<std::string> templates;
};

// A delivery service that follows a script per pack and writes down every call.
class ScriptedPackClient : public platform::AssetPackClient {
public:
    struct Call {
        std::string what;
        double at = 0.0;
    };

    ScriptedPackClient();
    ~ScriptedPackClient() override;

    std::map<std::string, PackScript> scripts;
    std::vector<Call> calls;
    // Heard on every request, with the pack's name.
    std::function<void(const std::string&)> onRequest;

    std::shared_ptr<platform::AssetPackRequest> RetrieveAssetPack(const std::string& packName) override;
    void ShowCellularDataConfirmation(engine::LifetimeToken owner,
                                      std::function<void(bool succeeded, bool accepted)> done) override;

    // The packs asked for, in order.
    std::vector<std::string> Requests() const;
    std::vector<double> RequestTimes(const std::string& packName) const;
    int Count(const std::string& what) const;

private:
    class Request;
    std::vector<std::weak_ptr<Request>> live;
};

} // namespace PTQ
