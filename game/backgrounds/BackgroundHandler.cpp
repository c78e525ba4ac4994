/*
 * Shows the game's background and runs a day over it. The template builds sky, sun and stars;
 * Awake subscribes to events, and OnEnable reads the cycle length and starting phase, then starts
 * two routines that advance each frame. One colours the sky and the shown background by a phase
 * from 0 to 1 and switches the stars, the other turns the sun. The variant decides where length
 * and phase come from. A chapter switch slides the whole handler away, swaps the background while
 * it is hidden and slides back; instances once made are kept by chapter key and shown again.
 */
#include "game/backgrounds/BackgroundHandler.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/TemplateMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UIBuilder.h"
#include "game/backgrounds/DynamicBackgroundController.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/PackInfo.h"
#include "game/core/SystemTimeHandler.h"
#include "game/gameplay/GameController.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/ui/BackgroundService.h"
#ifdef GLYPHSTEAD_DEVTOOLS
#include "engine/render/ScreenCapture.h"
#endif

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[DynamicBG]";
// Used when neither the authored default nor the remote value gives a usable length; 24 minutes
// make a cycle of 1440 seconds.
constexpr float kDefaultCycleMinutes = 24.0f;
// The sun's turn over a cycle, in degrees about its depth axis.
constexpr float kSunStartAngle = -30.0f;
constexpr float kSunSweep = 290.0f;
// Finer turns than this cannot be seen; skipping them lets a window at rest stay at rest.
constexpr float kSunStepDegrees = 0.05f;
// The phases between which stars are emitted. Dusk starts at 0.5 and night at 0.7, so they appear
// late in dusk and stop before the cycle ends.
constexpr float kStarsFrom = 0.6f;
constexpr float kStarsUntil = 0.85f;

float DesignY(float worldY) {
    return worldY * engine::ScreenSpace::designUnitsPerWorldUnit;
}

// The whole text has to be one finite number: "24" and "1.5" pass, while "", "24 min", " 24" and
// "inf" give nothing. A negative number passes here and is refused by SetCycleLength.
std::optional<float> ParseMinutes(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A place from the top-left of the design screen, y down, into a child of a stretched parent.
void Place(const engine::UIBuilder& at, std::optional<engine::Rect> place) {
    if (!place) {
        at.Stretch();
        return;
    }
    // Turns a top-left corner with y down into a centre offset with y up. On a screen of 1000 by
    // 2000, a place at (100, 200) sized 300 by 400 lands at x = 100 + 150 - 500 = -250 and y =
    // 1000 - 200 - 200 = 600.
    const engine::Vec2 screen = engine::ScreenSpace::referenceSize;
    at.Anchor({0.5f, 0.5f}).Size({place->width, place->height})
        .At({place->x + place->width * 0.5f - screen.x * 0.5f, screen.y * 0.5f - place->y - place->height * 0.5f});
}

// The same change of axes for a single point: on a screen of 1000 by 2000, (500, 0) becomes (0,
// 1000), the middle of the top edge.
engine::Vec2 FromCentre(engine::Vec2 topLeftDown) {
    const engine::Vec2 screen = engine::ScreenSpace::referenceSize;
    return {topLeftDown.x - screen.x * 0.5f, screen.y * 0.5f - topLeftDown.y};
}

// Images that name the same material share one object, so a setter that recolours it changes all
// of them. The map lives only during the build; images and setters hold the materials from then
// on.
void BuildSky(const engine::UIBuilder& root, const BackgroundLooks& looks, BackgroundHandler& handler) {
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    for (const BackgroundLooks::SkyImage& sky : looks.sky) {
        const engine::UIBuilder image = root.Child(sky.name);
        Place(image, sky.place);
        engine::Image& drawn = image.AddImage(sky.color);
        drawn.SetGradient(sky.gradient);
        drawn.SetRaycastTarget(false);
        if (!sky.material.empty()) {
            std::shared_ptr<engine::Material>& material = materials[sky.material];
            if (material == nullptr) {
                material = std::make_shared<engine::Material>(sky.material);
            }
            drawn.SetMaterial(material);
        }
    }
    for (const BackgroundLooks::SkySetter& authored : looks.skySetters) {
        MaterialColorSetter setter;
        setter.gradient = authored.gradient;
        setter.colorName = authored.colorName;
        for (const std::string& name : authored.materials) {
            // A name no image uses is logged and left out, and the setter is still added with the
            // materials it did find.
            if (const auto found = materials.find(name); found != materials.end()) {
                setter.materials.push_back(found->second);
            } else {
                engine::Log::Warning(fmt::format("{} the sky has no material \"{}\"", kTag, name));
            }
        }
        handler.skyMaterialGradients.push_back(std::move(setter));
    }
}

// The pivot has no size of its own; glow and disc sit at an offset from it, so turning the pivot
// in SetSunPhase carries both along an arc.
void BuildSun(const engine::UIBuilder& root, const BackgroundLooks::Sun& looks, BackgroundHandler& handler) {
    const engine::UIBuilder sun = root.Child("Sun");
    sun.Anchor({0.5f, 0.5f}).Size({0.0f, 0.0f}).At(FromCentre(looks.pivot));
    const engine::UIBuilder glow = sun.Child("Glow");
    glow.Size({looks.glowSize, looks.glowSize}).At(looks.offset);
    glow.AddCircle(looks.glowColor).SetRaycastTarget(false);
    const engine::UIBuilder disc = sun.Child("Disc");
    disc.Size({looks.size, looks.size}).At(looks.offset);
    disc.AddCircle(looks.color).SetRaycastTarget(false);
    // Stays inactive until Awake switches it on.
    sun.Object().SetActive(false);
    handler.sunObject = &sun.Object();
}

// Only the emitter is set up here; CycleRoutine starts and stops it by phase. With no burst and no
// speed, stars appear at the given rate and stay where they were emitted.
void BuildStars(const engine::UIBuilder& root, const BackgroundLooks::Stars& looks, BackgroundHandler& handler) {
    const engine::UIBuilder stars = root.Child("Stars");
    stars.Anchor({0.5f, 0.5f}).Size({0.0f, 0.0f}).At(FromCentre(looks.centre));
    engine::ParticleSystem& particles = stars.Object().AddComponent<engine::ParticleSystem>();
    particles.loop = true;
    particles.duration = 1.0f;
    particles.burstCount = 0;
    particles.ratePerSecond = looks.ratePerSecond;
    particles.maxParticles = looks.maxParticles;
    particles.minLifetime = looks.minLifetime;
    particles.maxLifetime = looks.maxLifetime;
    particles.minSpeed = 0.0f;
    particles.maxSpeed = 0.0f;
    particles.emitArea = looks.area;
    particles.startSize = looks.startSize;
    particles.endSize = looks.endSize;
    particles.startColor = looks.startColor;
    particles.endColor = looks.endColor;
    handler.starsParticle = &particles;
}

} // namespace

// The template owns its looks and variant, so it can be instantiated after the caller's copies are
// gone. The controller is captured as a bare pointer and has to outlive the template's use.
engine::Template BackgroundHandler::MakeTemplate(BackgroundLooks looks, GameController* gameController, Variant variant) {
    return engine::Template("BackgroundHandler", [looks = std::move(looks), gameController,
                                                  variant = std::move(variant)](engine::GameObject& root) {
        const engine::UIBuilder handlerRoot(root);
        handlerRoot.Stretch();
        handlerRoot.AddCanvas("Background", 0);
        BackgroundHandler& handler = root.AddComponent<BackgroundHandler>();
        handler.variant = variant;
        handler.gameController = gameController;
        BuildSky(handlerRoot, looks, handler);
        BuildSun(handlerRoot, looks.sun, handler);
        BuildStars(handlerRoot, looks.stars, handler);
        const engine::UIBuilder instances = handlerRoot.Child("Backgrounds");
        instances.Stretch();
        handler.bgParent = &instances.Object();
    });
}

// --- Set-up ---

void BackgroundHandler::Awake() {
    instance = this;
    spawnedBG.clear();
    const bool regular = variant.kind == Variant::Kind::Regular;
    // The pack at index 1, not 0, is the default, so at least two packs are needed. ChangeBG falls
    // back to it when it gets an empty template; the other variants leave the default unset.
    if (regular && gameController != nullptr && gameController->PackInfos().size() > 1) {
        const PackInfo& first = gameController->PackInfos()[1];
        defaultChapterName = first.packName;
        defaultBG = engine::AssetLibrary::FindTemplate(first.bgPrefab);
    }
    GameEvents::OnSwitchToActiveChapterBackground.Add(this, &BackgroundHandler::SwitchToActiveChapterBackground);
    GameEvents::OnBackgroundSwitch.Add(this, &BackgroundHandler::FadeInOutBG);
    GameEvents::OnProgressFetched.Add(this, &BackgroundHandler::OnProgressFetched);
    GameEvents::OnRemoteDataFetched.Add(this, &BackgroundHandler::OnRemoteDataFetched);
    // Requests through the service reach ChangeBG directly and swap the background at once,
    // without the slide that FadeInOutBG makes.
    BackgroundService::Install(Token(), {[this](const std::string& chapterKey, const std::string& backgroundTemplate) {
                                             ChangeBG(chapterKey, engine::AssetLibrary::FindTemplate(backgroundTemplate));
                                         },
                                         [this](bool moveUp) { CameraPan(moveUp); }});
    // The regular variant starts out of view and is brought in by its first switch. The others
    // start in place.
    if (regular) {
        transform().SetWorldPosition({0.0f, kHiddenDepth});
    }
    if (sunObject != nullptr) {
        sunObject->SetActive(true);
    }
    // The phase at which each part of the day starts. ReadRemoteConfiguration uses it to turn the
    // current day state into currentTime, so it has to be filled before that runs.
    dayStateTimeMapping = {{DayState::Dawn, 0.0f}, {DayState::Day, 0.25f}, {DayState::Dusk, 0.5f}, {DayState::Night, 0.7f}};
    if (variant.kind != Variant::Kind::Regular) {
        SetCycleLength(variant.totalTimeInterval);
    }
}

// Routines need the handler enabled, so the remote step of the set-up runs here.
void BackgroundHandler::OnEnable() {
    ReadRemoteConfiguration();
    // Only while nothing is shown, so enabling the handler again does not choose the background
    // anew.
    if (variant.kind == Variant::Kind::AdCampaign && activeBG == nullptr) {
        ChangeBG(variant.selectedKey, engine::AssetLibrary::FindTemplate(variant.selectedBG));
    }
#ifdef GLYPHSTEAD_DEVTOOLS
    // Enabling again during a capture does not start a second one. After a finished capture the
    // counter is already past the list, so a new routine ends at once.
    if (variant.kind == Variant::Kind::Screenshot && !screenshotRoutine.IsRunning()) {
        screenshotRoutine = StartRoutine(StartTakingScreenshots());
    }
#endif
}

void BackgroundHandler::OnDestroy() {
    GameEvents::OnSwitchToActiveChapterBackground.Remove(this, &BackgroundHandler::SwitchToActiveChapterBackground);
    GameEvents::OnBackgroundSwitch.Remove(this, &BackgroundHandler::FadeInOutBG);
    GameEvents::OnProgressFetched.Remove(this, &BackgroundHandler::OnProgressFetched);
    GameEvents::OnRemoteDataFetched.Remove(this, &BackgroundHandler::OnRemoteDataFetched);
    // A newer handler may have taken over the instance, and that one must stay.
    if (instance == this) {
        instance = nullptr;
    }
}

// --- Remote configuration ---

void BackgroundHandler::OnRemoteDataFetched() {
    ReadRemoteConfiguration();
}

// Runs on each enable and each remote fetch. A new length takes effect on the next frame, as the
// routines read it each time. The currentTime set here matters only to a routine about to start; a
// running one keeps its own timer and overwrites it.
void BackgroundHandler::ReadRemoteConfiguration() {
    const RemoteConfigInitialize* remote = RemoteConfigInitialize::Instance();
    switch (variant.kind) {
    case Variant::Kind::Regular:
        if (remote != nullptr) {
            SystemTimeHandler::SetTimeArray(
                remote->GetRemoteDataClassValue<TimeArrayData>(RemoteConfigKeys::DynamicBackgroundTimeArray));
        }
        // The authored length is put in force first, so that a bad remote value has something to
        // fall back on: with "24" authored and "abc" fetched, the cycle stays at 1440 seconds.
        if (totalTimeInterval <= 0.0f) {
            const std::optional<float> authored =
                remote != nullptr
                    ? ParseMinutes(remote->AuthoredDefaults().TextOf(RemoteConfigKeys::DynamicBackgroundTimeIntervalKey))
                    : std::nullopt;
            SetCycleLength(authored.value_or(kDefaultCycleMinutes));
        }
        if (remote != nullptr) {
            const std::string text = remote->GetRemoteStringValue(RemoteConfigKeys::DynamicBackgroundTimeIntervalKey);
            // Unreadable text becomes 0 so that it takes the same path as a bad number:
            // SetCycleLength logs it and keeps the length in force.
            SetCycleLength(ParseMinutes(text).value_or(0.0f));
        }
        currentTime = dayStateTimeMapping[SystemTimeHandler::GetCurrentDayState()];
        break;
    case Variant::Kind::Screenshot:
        SystemTimeHandler::SetTimeArray(TimeArrayData{});
        currentTime = dayStateTimeMapping[SystemTimeHandler::GetCurrentDayState()];
        break;
    case Variant::Kind::AdCampaign:
        SystemTimeHandler::SetTimeArray(variant.timeArray);
        currentTime = std::clamp(variant.currentTime, 0.0f, 1.0f);
        break;
    }
    // Has to come after the length and phase are set, since both routines compute their first
    // timer from them. The check keeps a later fetch from adding a second pair.
    if (!cycleRoutine.IsRunning()) {
        cycleRoutine = StartRoutine(CycleRoutine());
    }
    if (!sunRoutine.IsRunning()) {
        sunRoutine = StartRoutine(SunRoutine());
    }
}

// A cycle of no length would divide by zero; such a value keeps the length in force.
void BackgroundHandler::SetCycleLength(float minutes) {
    if (minutes <= 0.0f) {
        engine::Log::Warning(fmt::format("{} a cycle of {} minutes is refused; the cycle stays {} s long", kTag, minutes,
                                         totalTimeInterval > 0.0f ? totalTimeInterval : kDefaultCycleMinutes * 60.0f));
        // Ensures a positive length even if the very first value is refused, because the routines
        // divide by it.
        if (totalTimeInterval <= 0.0f) {
            totalTimeInterval = kDefaultCycleMinutes * 60.0f;
        }
        return;
    }
    totalTimeInterval = minutes * 60.0f;
}

// --- The cycle ---

engine::Routine BackgroundHandler::CycleRoutine() {
    // Starts partway into the day: a cycle of 1440 seconds that begins at night, phase 0.7, starts
    // its timer at 1008.
    float timer = totalTimeInterval * currentTime;
    Debugger::Log(fmt::format("{} currTimer:{}", kTag, timer));
    if (timer >= totalTimeInterval) {
        timer = 0.0f;
    }
    starsOn = false;
    if (starsParticle != nullptr) {
        starsParticle->Stop(true);
    }
    while (true) {
        if (timer <= totalTimeInterval) {
            timer += engine::Time::deltaTime;
            float phase = std::clamp(timer / totalTimeInterval, 0.0f, 1.0f);
            // The last hundredth already shows the colours of the start. In a cycle of 1440
            // seconds, phase 0 holds from 1425.6 seconds until the timer passes the end and is
            // reset.
            if (phase >= 0.99f) {
                phase = 0.0f;
            }
            currentTime = phase;
            // The flag makes Play and Stop run once per crossing instead of every frame. The
            // comparisons are strict, so a phase exactly on a bound changes nothing.
            if (!starsOn && phase > kStarsFrom && phase < kStarsUntil) {
                starsOn = true;
                if (starsParticle != nullptr) {
                    starsParticle->Play();
                }
            } else if (starsOn && (phase > kStarsUntil || phase < kStarsFrom)) {
                starsOn = false;
                if (starsParticle != nullptr) {
                    starsParticle->Stop();
                }
            }
            // Screenshots replace only the colours' phase; the stars above still follow the
            // running one.
            ApplyPhase(FollowsTarget() ? targetVal : phase);
        } else {
            timer = 0.0f;
        }
        co_await engine::NextFrame();
    }
}

// Keeps a timer of its own, started from the same phase as the cycle's. The sun therefore turns on
// through the last hundredth, where the colours have already gone back to the start.
engine::Routine BackgroundHandler::SunRoutine() {
    float timer = totalTimeInterval * currentTime;
    while (true) {
        if (timer >= totalTimeInterval) {
            timer = 0.0f;
        }
        timer += engine::Time::deltaTime;
        SetSunPhase(FollowsTarget() ? targetVal : timer / totalTimeInterval);
        co_await engine::NextFrame();
    }
}

// Also called by ChangeBG, so a background just shown has the right colours before the next
// frame's step. Without a controller the sky is still coloured.
void BackgroundHandler::ApplyPhase(float phase) {
    if (activeBGController != nullptr) {
        activeBGController->SetColors(phase);
    }
    for (const MaterialColorSetter& setter : skyMaterialGradients) {
        setter.SetColor(phase);
    }
}

void BackgroundHandler::SetSunPhase(float phase) {
    if (sunObject == nullptr) {
        return;
    }
    // Phase 0 gives -30 degrees, 0.5 gives -175 and 1 gives -320. The clamp matters because
    // SunRoutine can overshoot the end of the cycle by a frame.
    const float angle = kSunStartAngle - kSunSweep * std::clamp(phase, 0.0f, 1.0f);
    engine::RectTransform& sun = sunObject->transform();
    // Measured against the rotation in place, so skipped steps add up until they count. At 1440
    // seconds a cycle the sun turns about 0.2 degrees a second, so it is moved roughly four times
    // a second.
    if (std::abs(sun.Rotation() - angle) >= kSunStepDegrees) {
        sun.SetRotation(angle);
    }
}

// --- Switching ---

void BackgroundHandler::FadeInOutBG(const std::string& chapterKey, const std::string& bgPrefab) {
    const engine::Template found = engine::AssetLibrary::FindTemplate(bgPrefab);
    const bool missing = found.IsEmpty();
    Debugger::Log(fmt::format("{} FadeInOutBG:{} bgPrefab is null:{}", kTag, chapterKey, Debugger::ToText(missing)));
    // The tutorial is shown with the default chapter's background, so while that one is up there
    // is nothing to switch.
    const bool tutorialOverDefault =
        activeChapter == defaultChapterName && engine::TextCase::EqualsIgnoreCase(chapterKey, "tutorial");
    if (chapterKey == activeChapter || tutorialOverDefault || missing) {
        return;
    }
#ifdef GLYPHSTEAD_DEVTOOLS
    // A slide would carry the background out of the pictures being taken.
    if (screenshotRoutine.IsRunning()) {
        engine::Log::Info(fmt::format("{} capturing: the switch to {} waits for no one and is dropped", kTag, chapterKey));
        return;
    }
#endif
    // Set before the slide begins, so asking again for the same chapter during the slide is
    // ignored, while another chapter stops this slide and starts its own.
    activeChapter = chapterKey;
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeRoutine(chapterKey, found));
}

// Takes its arguments by value because it runs on long after the caller has returned. The wait
// matches the length of the slide, so the swap happens once the background has reached its hidden
// place.
engine::Routine BackgroundHandler::FadeRoutine(std::string chapterKey, engine::Template bgPrefab) {
    Debugger::Log(fmt::format("{} Fading {} and prefab is null: {}", kTag, chapterKey, Debugger::ToText(bgPrefab.IsEmpty())));
    MoveTo(kHiddenDepth, kFadeSeconds);
    co_await engine::WaitForSeconds(kFadeSeconds);
    ChangeBG(chapterKey, bgPrefab);
    co_await engine::WaitForSeconds(kFadeHoldSeconds);
    MoveTo(0.0f, kFadeSeconds);
    co_await engine::WaitForSeconds(kFadeSeconds);
}

// Does not stop a running switch; the next slide of FadeRoutine takes over from the pan.
void BackgroundHandler::CameraPan(bool moveUp) {
    MoveTo(moveUp ? kHiddenDepth : 0.0f, kPanSeconds);
}

// One slide at a time: a newer one takes over from wherever the last got to.
void BackgroundHandler::MoveTo(float worldY, float seconds) {
    move.Kill();
    move = engine::Tween::AnchoredPositionY(gameObject(), DesignY(worldY), seconds)
               .SetEase(engine::Ease::InOutSine)
               .SetLink(Token());
}

// Hides every instance made so far, then shows the one for this chapter, making it on first use.
// The lookup goes by key alone, so a different template passed for a known key does not replace
// the existing instance.
void BackgroundHandler::ChangeBG(const std::string& chapterKey, const engine::Template& bgPrefab) {
    Debugger::Log(fmt::format("{}Changing:{} bgPrefab isNull:{}", kTag, chapterKey, Debugger::ToText(bgPrefab.IsEmpty())));
    for (const auto& [key, shown] : spawnedBG) {
        shown->SetActive(false);
    }
    std::string key = chapterKey;
    engine::Template made = bgPrefab;
    // Falling back changes the key together with the template, so the default background and the
    // default chapter share one instance.
    if (made.IsEmpty()) {
        key = defaultChapterName;
        made = defaultBG;
    }
    engine::GameObject* background = nullptr;
    if (const auto found = spawnedBG.find(key); found != spawnedBG.end()) {
        background = found->second;
        background->SetActive(true);
    } else if (!made.IsEmpty() && bgParent != nullptr) {
        background = &made.Instantiate(bgParent);
        spawnedBG[key] = background;
    } else {
        engine::Log::Warning(fmt::format("{} no background to show for \"{}\"", kTag, key));
    }
    // Records what is really shown: after a fallback this is the default chapter, not the one
    // asked for. If nothing could be shown, the pointers below become null and the sky and sun
    // carry on alone.
    activeChapter = key;
    activeBG = background;
    activeBGController = background != nullptr ? background->GetComponent<DynamicBackgroundController>() : nullptr;
    ApplyPhase(FollowsTarget() ? targetVal : currentTime);
}

// The screenshot configuration shows the phase being captured instead of the running one.
bool BackgroundHandler::FollowsTarget() const {
    return variant.kind == Variant::Kind::Screenshot;
}

void BackgroundHandler::SwitchToActiveChapterBackground() {
    // The tutorial borrows the pack at index 1 further down, so fewer than two packs leave nothing
    // to switch to.
    if (gameController == nullptr || gameController->PackInfos().size() < 2) {
        return;
    }
    const PackInfo* pack = &gameController->GetActivePackInfo();
    const bool tutorial = variant.kind == Variant::Kind::AdCampaign ? pack->packName == "Tutorial"
                                                                     : engine::TextCase::EqualsIgnoreCase(pack->packName, "tutorial");
    if (tutorial) {
        pack = &gameController->PackInfos()[1];
    }
    const bool missing = !engine::AssetLibrary::HasTemplate(pack->bgPrefab);
    Debugger::Log(fmt::format("currentPack:{}:bgNull:{}", pack->packName, Debugger::ToText(missing)));
    if (!missing) {
        GameEvents::SwitchBackground(pack->packName, pack->bgPrefab);
    }
}

void BackgroundHandler::OnProgressFetched() {
    if (gameController == nullptr) {
        return;
    }
    Debugger::Log(fmt::format("{}ActiveChapter:{}", kTag, gameController->ActiveChapterIndex()));
    // The campaign follows the active chapter at once; the other variants go through the delayed
    // routine below.
    if (variant.kind == Variant::Kind::AdCampaign) {
        SwitchToActiveChapterBackground();
        return;
    }
    StartRoutine(WaitAndShowDefaultBackground());
}

engine::Routine BackgroundHandler::WaitAndShowDefaultBackground() {
    const bool online = GameConstants::IsInternetConnected;
    Debugger::Log("[BackgroundHandler]:WaitAndShowDefaultBackground:Internet:" + Debugger::ToText(online));
    if (online) {
        co_await engine::WaitForSeconds(kOnlineSwitchDelay);
    }
    // Checked after the wait, so the packs are read as they are now and index 1 is sure to exist.
    if (gameController == nullptr || gameController->PackInfos().size() < 2) {
        co_return;
    }
    const PackInfo* pack = &gameController->GetActivePackInfo();
    Debugger::Log(fmt::format("[BackgroundHandler]:WaitAndShowDefaultBackground:CanLoadPack:{} :{}", pack->packName,
                              Debugger::ToText(pack->CanLoadChapter())));
    // A chapter whose art has not arrived yet is replaced by the pack at index 1.
    if (!pack->CanLoadChapter()) {
        pack = &gameController->PackInfos()[1];
    }
    GameEvents::SwitchBackground(pack->packName, pack->bgPrefab);
}

#ifdef GLYPHSTEAD_DEVTOOLS
// Captures each listed background in turn. FollowsTarget makes the running routines show
// targetVal, so moving that value is enough to set the time of day in the picture.
engine::Routine BackgroundHandler::StartTakingScreenshots() {
    constexpr std::string_view tag = "[BackgroundHandler]";
    // The pictures are taken where the background rests.
    StopRoutine(fadeRoutine);
    move.Kill();
    transform().SetAnchoredPosition({0.0f, 0.0f});
    while (true) {
        if (tmpPackCounter >= static_cast<int>(variant.bgList.size())) {
            Debugger::Log(fmt::format("{} Process Finished", tag));
            co_return;
        }
        const engine::Template background =
            engine::AssetLibrary::FindTemplate(variant.bgList[static_cast<std::size_t>(tmpPackCounter)]);
        // Advanced before the template is checked, so a missing background is passed over instead
        // of being tried forever. The warning steps back by one to name it.
        ++tmpPackCounter;
        if (background.IsEmpty()) {
            engine::Log::Warning(fmt::format("{} no background \"{}\" to capture", tag,
                                             variant.bgList[static_cast<std::size_t>(tmpPackCounter - 1)]));
            continue;
        }
        currBGName = background.Name();
        ChangeBG(currBGName, background);
        Debugger::Log(fmt::format("{} Background switched to:{}", tag, currBGName));
        co_await engine::WaitForSeconds(1.0f);
        // Takes four pictures, at phases 0, 0.25, 0.5 and 0.75; the next value, 1.0, ends the
        // loop.
        while (targetVal < 0.8f) {
            Debugger::Log(fmt::format("{} Taking screenshot of:{} at time:{}", tag, currBGName, targetVal * 100.0f));
            engine::ScreenCapture::Save(fmt::format("{}-{}.png", currBGName, targetVal * 100.0f));
            // The new phase is set before the wait, which gives the cycle and the sun time to show
            // it before the next picture.
            targetVal += 0.25f;
            co_await engine::WaitForSeconds(1.0f);
        }
        // The next background begins at phase 0 again; ChangeBG colours it with this value
        // straight away.
        targetVal = 0.0f;
    }
}
#endif

} // namespace PTQ
