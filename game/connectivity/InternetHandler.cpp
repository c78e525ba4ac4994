/*
 * Keeps checking whether the internet can be reached and announces changes through
 * GameEvents::ChangeInternetState. Awake starts the endless Probe routine, which asks the device
 * first and then requests a probe page, comparing each result with
 * GameConstants::IsInternetConnected. ReadProbeUrl fetches the page's address from a JSON file.
 */
#include "game/connectivity/InternetHandler.h"
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/connectivity/NetworkChecker.h"

namespace PTQ {

namespace {

constexpr std::chrono::milliseconds probeTimeout{15000};
constexpr float deviceOfflineRecheckSeconds = 1.0f;

} // namespace

InternetHandler::InternetHandler(std::string probeUrl) : probeUrl(std::move(probeUrl)) {}

InternetHandler::~InternetHandler() = default;

std::optional<std::string> InternetHandler::ReadProbeUrl(const std::filesystem::path& configFile) {
    // A missing key, a value of the wrong type and malformed JSON end up in the catch below. Every
    // failure is logged and returns nullopt.
    try {
        std::ifstream stream(configFile, std::ios::binary);
        if (!stream) {
            engine::Log::Error(std::string(TAG) + " cannot open " + configFile.string());
            return std::nullopt;
        }
        const nlohmann::json config = engine::JsonText::Parse(stream);
        const std::string url = config.at("probeUrl").get<std::string>();
        if (url.empty()) {
            engine::Log::Error(std::string(TAG) + " " + configFile.string() + " names no probe page");
            return std::nullopt;
        }
        return url;
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(std::string(TAG) + " " + configFile.string() + ": " + error.what());
        return std::nullopt;
    }
}

void InternetHandler::Awake() {
    // Only the copy that is kept starts probing, so two loops never run side by side.
    if (!engine::KeepFirstCopy(instance, *this)) {
        return;
    }
    StartRoutine(Probe());
}

void InternetHandler::OnDestroy() {
    // A surplus copy must not clear the pointer to the one that was kept.
    if (instance == this) {
        instance = nullptr;
    }
    request.reset();
}

engine::Routine InternetHandler::Probe() {
    while (true) {
        if (!NetworkChecker::HasAccessToInternet()) {
            if (GameConstants::IsInternetConnected) {
                GameEvents::ChangeInternetState(false);
            }
            // No request is sent while the device itself reports no access; that is asked again
            // after 1 second instead of the full interval.
            co_await engine::WaitForSeconds(deviceOfflineRecheckSeconds);
            continue;
        }
        request = std::make_unique<engine::WebRequest>(probeUrl, probeTimeout, Token());
        // The condition reads the member on each check, so request must stay set until the reply
        // has been read.
        co_await engine::WaitUntil([this] { return request->IsDone(); });
        const bool online = request->Reply().Succeeded();
        // Only a change is announced, so listeners are not called after every probe.
        if (online != GameConstants::IsInternetConnected) {
            GameEvents::ChangeInternetState(online);
        }
        request.reset();
        co_await engine::WaitForSeconds(static_cast<float>(GameConstants::checkInternetInteval));
    }
}

} // namespace PTQ
