/*
 * Plays the part of the asset pack service for tests, driven by a script for each pack and by
 * engine time. While it lives, the client is the registered one; each request is logged and gets
 * its own copy of the script. A request has no timer: its queries first account for the time since
 * the previous query, filling a Wi-Fi wait before any download time. The cellular question is
 * answered through a post to the main thread, and a yes releases the requests that were waiting
 * when it was asked.
 */
#include "tests/game/backgrounds/ScriptedPackClient.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "game/core/GameConstants.h"

namespace PTQ {

ScriptedBundle::ScriptedBundle(std::string name, std::vector<std::string> textures, std::vector<std::string> templates)
    : name(std::move(name)), textures(std::move(textures)), templates(std::move(templates)) {}

// The id is 100 plus the position in the list, so the second texture gets 101. Bundles number
// independently, so the same id can come from two of them.
engine::TextureId ScriptedBundle::LoadTexture(std::string_view textureName) {
    const auto found = std::find(textures.begin(), textures.end(), textureName);
    return found == textures.end() ? engine::NoTexture : static_cast<engine::TextureId>(100 + (found - textures.begin()));
}

// A listed name gives a template whose builder adds nothing; an unlisted one gives a
// default-constructed template.
engine::Template ScriptedBundle::LoadTemplate(std::string_view templateName) {
    if (std::find(templates.begin(), templates.end(), templateName) == templates.end()) {
        return {};
    }
    return engine::Template(std::string(templateName), [](engine::GameObject&) {});
}

// Progress runs only while online and not waiting for Wi-Fi; the clock is read when asked.
class ScriptedPackClient::Request : public platform::AssetPackRequest {
public:
    // The script is held by value, so later edits to the client's scripts do not affect a request
    // already made. Counting starts at the current time, which keeps earlier time out of the
    // totals.
    Request(std::string name, PackScript script) : name(std::move(name)), script(std::move(script)) {
        last = engine::Time::time;
    }

    const std::string& PackName() const override { return name; }
    // A script of 0 seconds is done at once, even offline; one without seconds is done only by
    // being cancelled.
    bool IsDone() const override {
        Step();
        return cancelled || (script.seconds && online >= *script.seconds);
    }
    // Cancelling wins over the scripted error, which stays hidden until the request is done.
    std::string Error() const override {
        if (cancelled) {
            return "Canceled";
        }
        return IsDone() ? script.error : std::string(NoError);
    }
    bool IsWaitingForWifi() const override {
        Step();
        return WaitingForWifi();
    }
    float DownloadProgress() const override {
        Step();
        // Also keeps a length of zero out of the division below. With 4 scripted seconds, 1 second
        // online gives 0.25.
        if (!script.seconds || *script.seconds <= 0.0) {
            return 0.0f;
        }
        return static_cast<float>(std::min(1.0, online / *script.seconds));
    }
    // Null until the request ends without an error; after that each call makes a new bundle
    // object.
    std::shared_ptr<engine::AssetBundle> Bundle() const override {
        if (!IsDone() || cancelled || script.error != NoError) {
            return nullptr;
        }
        return std::make_shared<ScriptedBundle>(name, script.textures, script.templates);
    }
    void AttemptCancel() override { cancelled = true; }
    void Accept() { accepted = true; }

private:
    // Does not call Step, because Step itself asks this question.
    bool WaitingForWifi() const { return script.wifiSeconds && !accepted && waited < *script.wifiSeconds; }
    void Step() const {
        const double now = engine::Time::time;
        const double passed = now - last;
        // Moved on before the early return, so time spent offline or after a cancel is dropped
        // instead of being counted at the next query.
        last = now;
        if (cancelled || !GameConstants::IsInternetConnected) {
            return;
        }
        // The whole interval goes to one counter. With a 2 s wait and a first query after 5 s,
        // waited becomes 5 and online stays 0, so progress depends on how often the request is
        // polled.
        if (WaitingForWifi()) {
            waited += passed;
            return;
        }
        online += passed;
    }

    std::string name;
    PackScript script;
    bool cancelled = false;
    bool accepted = false;
    // Mutable because the const queries advance these counters.
    mutable double last = 0.0;
    mutable double waited = 0.0;
    mutable double online = 0.0;
};

ScriptedPackClient::ScriptedPackClient() { platform::AssetPackClient::Use(this); }

ScriptedPackClient::~ScriptedPackClient() { platform::AssetPackClient::Use(nullptr); }

std::shared_ptr<platform::AssetPackRequest> ScriptedPackClient::RetrieveAssetPack(const std::string& packName) {
    calls.push_back({"request " + packName, engine::Time::time});
    // Called before the script is looked up, so a listener can still set the script for this very
    // request. A pack without a script gets the default one: done after 1 s, with an empty bundle.
    if (onRequest) {
        onRequest(packName);
    }
    auto request = std::make_shared<Request>(packName, scripts[packName]);
    // Held weakly, so the list does not keep a request alive once its users let go.
    live.push_back(request);
    return request;
}

void ScriptedPackClient::ShowCellularDataConfirmation(engine::LifetimeToken owner,
                                                      std::function<void(bool succeeded, bool accepted)> done) {
    calls.push_back({"cellular", engine::Time::time});
    // The question is about the packs waiting now.
    std::optional<bool> answer = true;
    // Strong pointers keep the waiting requests alive until the posted answer runs.
    std::vector<std::shared_ptr<Request>> waiting;
    for (const std::weak_ptr<Request>& each : live) {
        if (const std::shared_ptr<Request> request = each.lock(); request && request->IsWaitingForWifi()) {
            waiting.push_back(request);
            // If several packs wait, the last one in request order decides for all of them; if
            // none does, the answer stays yes.
            answer = scripts[request->PackName()].acceptCellular;
        }
    }
    engine::MainThread::Post([owner, done = std::move(done), answer, waiting] {
        // The owner may be gone by the time the post runs; then neither the requests nor the
        // callback are touched.
        if (!owner.Alive()) {
            return;
        }
        if (answer == true) {
            for (const std::shared_ptr<Request>& request : waiting) {
                request->Accept();
            }
        }
        // No answer reports (false, false), a refusal (true, false) and a yes (true, true).
        done(answer.has_value(), answer.value_or(false));
    });
}

std::vector<std::string> ScriptedPackClient::Requests() const {
    std::vector<std::string> names;
    for (const Call& call : calls) {
        if (call.what.starts_with("request ")) {
            // The prefix "request " is 8 characters long, so only the pack's name remains.
            names.push_back(call.what.substr(8));
        }
    }
    return names;
}

std::vector<double> ScriptedPackClient::RequestTimes(const std::string& packName) const {
    std::vector<double> times;
    for (const Call& call : calls) {
        if (call.what == "request " + packName) {
            times.push_back(call.at);
        }
    }
    return times;
}

// Compares the whole entry, so a pack is counted as "request A" and the question as "cellular".
int ScriptedPackClient::Count(const std::string& what) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& call) { return call.what == what; }));
}

} // namespace PTQ
