/*
 * Serves static sound calls through one live handler that survives scene loads. Awake claims the
 * instance, turns each cue's stored variant index into a clip name in soundDict and loads the
 * clips; later plays look the name up there. ChangeSFX keeps soundDict, soundIndexMap and the
 * settings store in step. Update drives the audio backend, and without a live handler the calls
 * play nothing and the queries return empty or zero defaults.
 */
#include "game/sound/SoundHandler.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"

namespace PTQ {

namespace {

constexpr std::string_view Tag = "[Sound]";
// GetSounds returns a reference, so it needs an object that outlives the call when there is no
// handler.
const std::vector<SoundData> noSounds;

} // namespace

SoundHandler::SoundHandler(std::shared_ptr<engine::AudioBackend> audio, SoundCatalogue catalogue)
    : audio(std::move(audio)), catalogue(std::move(catalogue)) {}

// The cue's name is part of the key, so renaming a cue loses the choice players stored under the
// old name.
std::string SoundHandler::VariantKey(SoundType type) {
    return "SOUND_" + std::string(SoundTypeName(type));
}

void SoundHandler::Awake() {
    // A later copy destroys its own object. Update and OnDestroy compare the instance with this,
    // so the copy's end does not silence the first handler.
    if (instance != nullptr) {
        Destroy(gameObject());
        return;
    }
    if (audio == nullptr) {
        engine::Log::Error(fmt::format("{} made without audio; the game stays silent", Tag));
        return;
    }
    // Must be set before the loop below: GetClip is static and finds the catalogue through
    // instance, so it would return nothing here otherwise.
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());

    const engine::SettingsStore* store = engine::SettingsStore::Current();
    for (const SoundData& data : catalogue.sounds) {
        const int index = store != nullptr ? store->GetInt(VariantKey(data.type), 0) : 0;
        // The index is kept as stored, even out of range. With two clips and a stored 5, the map
        // holds 5 while GetClip gives soundDict the first clip.
        soundIndexMap[data.type] = index;
        // The dereference rests on the catalogue's rule that each listed cue has at least one
        // clip; any catalogue passed to the constructor must keep it.
        soundDict[data.type] = *GetClip(data.type, index);
        for (const std::string& clip : data.clips) {
            audio->LoadClip(clip);
        }
    }
    for (const std::string& clip : catalogue.letterConnectClips) {
        audio->LoadClip(clip);
    }
    ListenToTheHub();
    // The hub drops its handlers when the game scene ends; they are added again on each load.
    sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener(Token(), [this](engine::Scene&) { ListenToTheHub(); });
}

void SoundHandler::ListenToTheHub() {
    // Removing first leaves a single subscription even when a scene load did not clear the hub.
    GameEvents::OnMusicStateChanged.Remove(this, &SoundHandler::OnMusicStateChanged);
    GameEvents::OnMusicStateChanged.Add(this, &SoundHandler::OnMusicStateChanged);
}

void SoundHandler::Update() {
    if (instance != this) {
        return;
    }
    // Unscaled time keeps the audio moving at real speed when game time is slowed or stopped.
    audio->Advance(engine::Time::unscaledDeltaTime);
}

void SoundHandler::OnDestroy() {
    if (instance != this) {
        return;
    }
    GameEvents::OnMusicStateChanged.Remove(this, &SoundHandler::OnMusicStateChanged);
    if (sceneLoadedListener) {
        engine::SceneManager::RemoveSceneLoadedListener(*sceneLoadedListener);
    }
    audio->StopAllEffects();
    audio->StopMusic();
    instance = nullptr;
}

void SoundHandler::OnMusicStateChanged() {
    ApplyMusicSwitch();
}

void SoundHandler::ApplyMusicSwitch() {
    audio->SetMusicMuted(!Preferences::IsMusicOn());
}

// The pointer leads into the catalogue's own vector, so it holds only while that vector is
// unchanged.
const SoundData* SoundHandler::Entry(SoundType type) const {
    for (const SoundData& data : catalogue.sounds) {
        if (data.type == type) {
            return &data;
        }
    }
    return nullptr;
}

std::optional<std::string> SoundHandler::ChosenClip(SoundType type) const {
    const auto found = soundDict.find(type);
    // soundDict has an entry for each cue in the catalogue, so a miss means the sound file does
    // not list this one.
    if (found == soundDict.end()) {
        engine::Log::Error(fmt::format("{} no clip is authored for {}", Tag, SoundTypeName(type)));
        return std::nullopt;
    }
    return found->second;
}

void SoundHandler::PlaySound(SoundType type) {
    if (instance == nullptr || !Preferences::IsSoundOn()) {
        return;
    }
    if (const std::optional<std::string> clip = instance->ChosenClip(type)) {
        instance->audio->PlayEffect(*clip, effectVolume, false);
    }
}

void SoundHandler::PlaySound(SoundType type, engine::LifetimeToken owner, std::function<void()> onFinishedPlaying) {
    if (instance == nullptr || !Preferences::IsSoundOn()) {
        return;
    }
    const std::optional<std::string> clip = instance->ChosenClip(type);
    if (!clip) {
        return;
    }
    // The routine runs on the handler, not on the caller, so it goes on across scene loads; the
    // token tells it whether the caller is still there.
    instance->StartRoutine(
        instance->CallWhenPlayed(instance->audio->ClipLength(*clip), std::move(owner), std::move(onFinishedPlaying)));
    instance->audio->PlayEffect(*clip, effectVolume, false);
}

// The token and the function are taken by value because the coroutine resumes after the caller's
// arguments are gone.
engine::Routine SoundHandler::CallWhenPlayed(float seconds, engine::LifetimeToken owner, std::function<void()> call) {
    co_await engine::WaitForSeconds(seconds);
    // Tested after the wait, since the owner may go while the clip plays. An empty function is
    // skipped because calling one throws.
    if (owner.Alive() && call) {
        call();
    }
}

void SoundHandler::PlayMusic(SoundType type, bool forceChangeMusic) {
    if (instance == nullptr) {
        return;
    }
    engine::AudioBackend& audio = *instance->audio;
    if (!audio.IsMusicPlaying() || forceChangeMusic) {
        if (const std::optional<std::string> clip = instance->ChosenClip(type)) {
            audio.PlayMusic(*clip, true);
            audio.SetMusicVolume(1.0f);
        }
    }
    // Reached whether or not a track was started, so a call that leaves the current music alone
    // still brings its muting in line with the switch.
    instance->ApplyMusicSwitch();
}

void SoundHandler::StopMusic() {
    if (instance != nullptr) {
        instance->audio->StopMusic();
    }
}

void SoundHandler::PauseMusic() {
    if (instance != nullptr) {
        instance->audio->PauseMusic();
    }
}

void SoundHandler::UnPauseMusic() {
    if (instance != nullptr) {
        instance->audio->ResumeMusic();
    }
}

void SoundHandler::ChangeMusicVolume(float volume) {
    if (instance != nullptr) {
        instance->audio->SetMusicVolume(volume);
    }
}

void SoundHandler::PlayLoopSound(SoundType type) {
    if (instance == nullptr || IsLoopSoundPlaying() || !Preferences::IsSoundOn()) {
        return;
    }
    const std::optional<std::string> clip = instance->ChosenClip(type);
    if (!clip) {
        return;
    }
    Debugger::Log("[SOUND]PlayLoopSound:" + std::string(SoundTypeName(type)));
    instance->loopEffect = instance->audio->PlayEffect(*clip, loopVolume, true);
}

bool SoundHandler::IsLoopSoundPlaying() {
    // An id of 0 means no loop was started. A nonzero id may belong to a loop that has since
    // ended, so the backend is asked as well.
    const bool playing = instance != nullptr && instance->loopEffect != 0 &&
                         instance->audio->IsEffectPlaying(instance->loopEffect);
    Debugger::Log("[SOUND]IsLoopSoundPlaying:" + Debugger::ToText(playing));
    return playing;
}

void SoundHandler::StopLoopSound() {
    // This also proves that instance is not null for the lines below.
    if (!IsLoopSoundPlaying()) {
        return;
    }
    Debugger::Log("[SOUND]StopLoopSound");
    instance->audio->StopEffect(instance->loopEffect);
    instance->loopEffect = 0;
}

void SoundHandler::PlayLetterConnectSound(int letterIndex) {
    // With five authored notes, index 4 plays the last one and index 5 returns here.
    if (instance == nullptr || !Preferences::IsSoundOn() || letterIndex < 0 ||
        static_cast<std::size_t>(letterIndex) >= instance->catalogue.letterConnectClips.size()) {
        return;
    }
    instance->audio->PlayEffect(instance->catalogue.letterConnectClips[letterIndex], effectVolume, false);
}

const std::vector<SoundData>& SoundHandler::GetSounds() {
    return instance != nullptr ? instance->catalogue.sounds : noSounds;
}

int SoundHandler::GetSoundIndexMap(SoundType type) {
    if (instance == nullptr) {
        return 0;
    }
    const auto found = instance->soundIndexMap.find(type);
    return found != instance->soundIndexMap.end() ? found->second : 0;
}

std::optional<std::string> SoundHandler::GetClip(SoundType type, int index) {
    const SoundData* data = instance != nullptr ? instance->Entry(type) : nullptr;
    if (data == nullptr || data->clips.empty()) {
        return std::nullopt;
    }
    // The sign is tested before the cast to an unsigned type. For three clips, 2 gives the last
    // one, while -1 and 3 both give the first.
    if (index < 0 || static_cast<std::size_t>(index) >= data->clips.size()) {
        return data->clips.front();
    }
    return data->clips[index];
}

void SoundHandler::ChangeSFX(SoundType type, int clipIndex) {
    const std::optional<std::string> clip = GetClip(type, clipIndex);
    if (!clip) {
        engine::Log::Error("Clip not found for:" + std::string(SoundTypeName(type)));
        return;
    }
    // GetClip returns a clip only when a handler is live, so instance needs no test of its own
    // here.
    instance->soundDict[type] = *clip;
    // The index is kept as given, not clamped. Choosing 7 for a cue with three clips plays the
    // first, and the stored 7 leads to the same clip at the next start.
    instance->soundIndexMap[type] = clipIndex;
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->SetInt(VariantKey(type), clipIndex);
    }
    if (type == SoundType::CHALLENGE_BGM || type == SoundType::BG_MUSIC) {
        PlayMusic(type, false);
    }
}

} // namespace PTQ
