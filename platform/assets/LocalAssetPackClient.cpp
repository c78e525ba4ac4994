/*
 * Simulates pack downloads over the app's clock. RetrieveAssetPack settles a request on the spot
 * through Failed or Served, hands back the one under way, or has Start put a new one into live.
 * While live holds anything, Watch posts Step to the main thread, and StepRequest moves each
 * request until Deliver or End takes it out of live and of its PackState. The PackState outlasts
 * its requests and carries progress, failure count, cellular permission and the opened bundle to
 * the next one.
 */
#include "platform/assets/LocalAssetPackClient.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "engine/assets/FolderAssetBundle.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/NetworkReachability.h"

namespace platform {

namespace {

constexpr const char* kUnavailable = "PackUnavailable";
constexpr const char* kInternalError = "InternalError";
constexpr const char* kCanceled = "Canceled";

void Say(const std::string& line) {
    engine::Log::Debug("[LocalAssets] " + line);
}

// Without a current app the time is 0.0, so requests asked and stepped then see no time pass.
double Now() {
    return engine::App::HasCurrent() ? engine::App::Current().GetClock().Now() : 0.0;
}

int Percent(double progress) {
    return static_cast<int>(std::lround(progress * 100.0));
}

} // namespace

// The manifest reads the folder through this->behaviour because the parameter of the same name has
// already been moved from. This relies on behaviour being declared before manifest in the class,
// as members are initialised in declaration order.
LocalAssetPackClient::LocalAssetPackClient(AssetPackBehaviour behaviour, const std::filesystem::path& userDir,
                                           BundleOpener openBundle)
    : behaviour(std::move(behaviour)),
      manifest(AssetPackManifest::Load(this->behaviour.folder)),
      delivered(userDir.empty() ? std::filesystem::path() : userDir / "packs"),
      openBundle(std::move(openBundle)) {}

std::shared_ptr<AssetPackRequest> LocalAssetPackClient::RetrieveAssetPack(const std::string& packName) {
    calls.push_back({Call::Kind::Retrieve, packName});
    if (!engine::FolderAssetBundle::IsPlainName(packName)) {
        engine::Log::Warning(fmt::format("[LocalAssets] a pack name of {} bytes that is not a plain name is refused",
                                         packName.size()));
        return Failed(packName, kUnavailable);
    }
    // The reference stays good while other packs are added, since a std::map does not move its
    // elements.
    PackState& state = packs[packName];
    if (state.live) {
        Say("the pack " + packName + " is already on its way");
        return state.live;
    }
    // Delivered packs are looked up before the manifest, so a pack already on the device is served
    // even if the manifest no longer offers it.
    if (delivered.Find(packName)) {
        return Served(packName, state);
    }
    if (manifest.Find(packName) == nullptr) {
        engine::Log::Warning("[LocalAssets] the manifest offers no pack " + packName);
        return Failed(packName, kUnavailable);
    }
    return Start(packName, behaviour.For(packName), state.reached);
}

void LocalAssetPackClient::ShowCellularDataConfirmation(engine::LifetimeToken owner,
                                                        std::function<void(bool succeeded, bool accepted)> done) {
    const auto waiting = std::find_if(live.begin(), live.end(), [](const auto& request) {
        return request->IsWaitingForWifi();
    });
    const bool anyWaiting = waiting != live.end();
    calls.push_back({Call::Kind::CellularQuestion, anyWaiting ? (*waiting)->PackName() : std::string()});
    // The answer is fixed here, from the script of the first waiting request, and takes effect
    // only after the latency. Requests that begin waiting in between are covered by it too.
    const AssetPackBehaviour::CellularAnswer answer =
        anyWaiting ? (*waiting)->Script().cellularAnswer : behaviour.defaults.cellularAnswer;
    replies.Schedule(behaviour.latencySeconds, [this, answer, owner = std::move(owner), done = std::move(done)] {
        Answer(answer, owner, done);
    });
}

std::size_t LocalAssetPackClient::Count(Call::Kind kind, std::string_view pack) const {
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [kind, pack](const Call& call) {
        return call.kind == kind && call.pack == pack;
    }));
}

std::shared_ptr<LocalAssetPackRequest> LocalAssetPackClient::Start(const std::string& packName,
                                                                   AssetPackBehaviour::Script script, double progress) {
    PackState& state = packs[packName];
    // Read before the script is moved into the request below. A pack once allowed over cellular
    // data, or released by Wi-Fi, is not held again on later requests.
    const bool holdForWifi = script.waitForWifi && !state.cellularAllowed;
    auto request = std::make_shared<LocalAssetPackRequest>(packName, std::move(script), progress, Now(),
                                                           lifetime.Token(),
                                                           [this](LocalAssetPackRequest& asked) { Cancel(asked); });
    if (holdForWifi) {
        request->HoldForWifi();
    }
    // Both records are needed: state.live lets a repeated call for this pack get the same request,
    // and the live list is what Step walks.
    state.live = request;
    live.push_back(request);
    Say(fmt::format("the pack {} is on its way from {}%{}", packName, Percent(progress),
                    holdForWifi ? ", waiting for Wi-Fi" : ""));
    Watch();
    return request;
}

// Answered at the first look, as the service does for a request it can settle at once.
std::shared_ptr<AssetPackRequest> LocalAssetPackClient::Failed(const std::string& packName, std::string errorName) {
    auto request = std::make_shared<LocalAssetPackRequest>(packName, AssetPackBehaviour::Script{}, 0.0, Now(),
                                                           lifetime.Token(), [](LocalAssetPackRequest&) {});
    // The request never enters live, so it is not stepped, and the pack's PackState keeps its
    // progress and failure count.
    request->Fail(std::move(errorName));
    return request;
}

std::shared_ptr<AssetPackRequest> LocalAssetPackClient::Served(const std::string& packName, PackState& state) {
    std::shared_ptr<engine::AssetBundle> bundle = Open(packName, state);
    if (!bundle) {
        return Failed(packName, kInternalError);
    }
    Say("the pack " + packName + " is on the device already");
    // Finished from the outset and kept out of live, so its cancel callback has nothing to do.
    auto request = std::make_shared<LocalAssetPackRequest>(packName, behaviour.For(packName), 1.0, Now(),
                                                           lifetime.Token(),
                                                           [](LocalAssetPackRequest&) {});
    request->Deliver(std::move(bundle));
    return request;
}

void LocalAssetPackClient::Watch() {
    // At most one step is queued at a time; a second one would make requests step twice a frame.
    if (watching) {
        return;
    }
    watching = true;
    // Once a frame, through the main-thread queue, as the service's progress reaches the app.
    engine::MainThread::Post(lifetime.Token(), [this] {
        // Cleared before the step so that the Watch call below can queue the next one. Left set,
        // that call would return at once and downloads would stall.
        watching = false;
        Step();
        if (!live.empty()) {
            Watch();
        }
    });
}

void LocalAssetPackClient::Step() {
    const double now = Now();
    // A step may end requests, which leave the list.
    const std::vector<std::shared_ptr<LocalAssetPackRequest>> stepping = live;
    for (const auto& request : stepping) {
        if (!request->IsDone()) {
            StepRequest(*request, now);
        }
    }
}

void LocalAssetPackClient::StepRequest(LocalAssetPackRequest& request, double now) {
    // Time is taken up before any early return, so seconds spent silent, held or offline are not
    // later counted as download time.
    const double seconds = request.StepTo(now);
    const AssetPackBehaviour::Script& script = request.Script();
    PackState& state = packs[request.PackName()];
    if (script.silent) {
        return;
    }
    if (request.IsWaitingForWifi()) {
        // Without wifiSeconds the wait ends only by an accepted cellular question or a cancel.
        // With 2.0, frames of 0.5 seconds release the request on the fourth, and that frame goes
        // on to download as well.
        if (!script.wifiSeconds || request.WaitForWifi(seconds) < *script.wifiSeconds) {
            return;
        }
        request.ReleaseWifiWait();
        state.cellularAllowed = true;
        Say("Wi-Fi is there for the pack " + request.PackName());
    }
    if (engine::NetworkReachability::IsReachable()) {
        // A share of the whole download: 0.5 seconds of a 4-second download adds 0.125. Zero or
        // negative downloadSeconds completes it in one step and avoids the division.
        const double step = script.downloadSeconds <= 0.0 ? 1.0 : seconds / script.downloadSeconds;
        request.SetProgress(std::min(1.0, request.Progress() + step));
    }
    // Failures are counted per pack across requests. With errorTimes 2 the first two requests fail
    // on reaching errorAtProgress and the third passes; without errorTimes each one fails. As a
    // retry resumes from the progress reached, it can fail on its first step.
    const bool errorDue = !script.error.empty() && request.Progress() >= script.errorAtProgress &&
                          (!script.errorTimes || state.failures < *script.errorTimes);
    if (errorDue) {
        ++state.failures;
        End(request, script.error);
        return;
    }
    if (request.Progress() >= 1.0) {
        Deliver(request);
    }
}

void LocalAssetPackClient::Deliver(LocalAssetPackRequest& request) {
    const std::string& packName = request.PackName();
    const AssetPackManifest::Pack* pack = manifest.Find(packName);
    if (pack == nullptr) {
        End(request, kUnavailable);
        return;
    }
    // Add gives back an error name on failure and nothing on success. It has to come before Open,
    // which finds the folder through delivered.
    if (const std::optional<std::string> error = delivered.Add(packName, *pack, behaviour.folder)) {
        End(request, *error);
        return;
    }
    PackState& state = packs[packName];
    std::shared_ptr<engine::AssetBundle> bundle = Open(packName, state);
    if (!bundle) {
        End(request, kInternalError);
        return;
    }
    // The request leaves both records before it is marked done, so a new call for the pack is
    // served from the device.
    state.live.reset();
    std::erase_if(live, [&request](const auto& entry) { return entry.get() == &request; });
    Say("the pack " + packName + " is delivered");
    request.Deliver(std::move(bundle));
}

void LocalAssetPackClient::End(LocalAssetPackRequest& request, std::string errorName) {
    PackState& state = packs[request.PackName()];
    // Kept for the next Start: a cancel at 0.4 makes the following request begin at 40%.
    state.reached = request.Progress();
    state.live.reset();
    // Logged before errorName is moved into the request.
    Say(fmt::format("the pack {} stops at {}%: {}", request.PackName(), Percent(request.Progress()), errorName));
    std::erase_if(live, [&request](const auto& entry) { return entry.get() == &request; });
    request.Fail(std::move(errorName));
}

void LocalAssetPackClient::Cancel(LocalAssetPackRequest& request) {
    calls.push_back({Call::Kind::Cancel, request.PackName()});
    // A late cancel is recorded but changes nothing. Going on to End would overwrite the outcome
    // and could clear a newer request of the same pack from its state.
    if (request.IsDone()) {
        return;
    }
    End(request, kCanceled);
}

void LocalAssetPackClient::Answer(AssetPackBehaviour::CellularAnswer answer, engine::LifetimeToken owner,
                                  const std::function<void(bool, bool)>& done) {
    using CellularAnswer = AssetPackBehaviour::CellularAnswer;
    if (answer == CellularAnswer::Accept) {
        // An accepted answer frees each waiting request, not just the one whose script gave it,
        // and does so even if the asking owner is gone; only the callback depends on the owner.
        for (const auto& request : live) {
            if (request->IsWaitingForWifi()) {
                request->ReleaseWifiWait();
                packs[request->PackName()].cellularAllowed = true;
            }
        }
    }
    Say(answer == CellularAnswer::Accept    ? "the player allows downloads over cellular data"
        : answer == CellularAnswer::Decline ? "the player keeps downloads for Wi-Fi"
                                            : "the cellular data question fails");
    if (owner.Alive() && done) {
        // Accept reports (true, true), Decline (true, false) and Fail (false, false).
        done(answer != CellularAnswer::Fail, answer == CellularAnswer::Accept);
    }
}

std::shared_ptr<engine::AssetBundle> LocalAssetPackClient::Open(const std::string& packName, PackState& state) {
    // Requests for the same pack share one opened bundle. A failed opening leaves this null, so
    // the next call tries again.
    if (state.bundle) {
        return state.bundle;
    }
    const std::optional<std::filesystem::path> folder = delivered.Find(packName);
    if (folder && openBundle) {
        state.bundle = openBundle(packName, *folder);
    }
    if (!state.bundle) {
        engine::Log::Error("[LocalAssets] the delivered pack " + packName + " cannot be opened");
    }
    return state.bundle;
}

} // namespace platform
