#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/Routine.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundType.h"

namespace PTQ {

// The one audio service of the app: short effects, the music, one looping effect and the rising
// letter notes, through the engine's audio. The player's music and sound switches are read from
// the settings on every play. Where a cue has several clips one is chosen and the choice kept
// under "SOUND_" and the cue's name. Every operation is static and acts on the live handler.
class SoundHandler : public engine::Component {
public:
    SoundHandler(std::shared_ptr<engine::AudioBackend> audio, SoundCatalogue catalogue);

    static SoundHandler* Instance() { return instance; }

    // Once, on the effect channel, when sound effects are on; effects may overlap.
    static void PlaySound(SoundType type);
    // As above, then calls back when the clip has played out, unless its owner has gone. With
    // sound effects off nothing plays and the callback never comes.
    static void PlaySound(SoundType type, engine::LifetimeToken owner, std::function<void()> onFinishedPlaying);
    // Starts the cue's music when none plays or when forced, at full volume; either way the music
    // is then muted exactly when the music switch is off, so it plays on silently.
    static void PlayMusic(SoundType type, bool forceChangeMusic);
    static void StopMusic();
    static void PauseMusic();
    static void UnPauseMusic();
    static void ChangeMusicVolume(float volume);
    // One loop at a time: a request while a loop plays, or with sound effects off, does nothing.
    static void PlayLoopSound(SoundType type);
    static bool IsLoopSoundPlaying();
    static void StopLoopSound();
    // The note of the chain's position; positions beyond the authored notes are silent.
    static void PlayLetterConnectSound(int letterIndex);

    static const std::vector<SoundData>& GetSounds();
    // The chosen variant of the cue as stored, even one beyond its clips (which plays the first).
    static int GetSoundIndexMap(SoundType type);
    // Variant `index` of the cue, the first one for an index out of range, nothing without clips.
    static std::optional<std::string> GetClip(SoundType type, int index);
    // Makes variant `clipIndex` the cue's choice and stores it; new music is heard only when none
    // plays. A cue without clips is reported and nothing changes.
    static void ChangeSFX(SoundType type, int clipIndex);

    static std::string VariantKey(SoundType type);

private:
    static constexpr float effectVolume = 0.7f;
    static constexpr float loopVolume = 1.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnMusicStateChanged();
    void ApplyMusicSwitch();
    void ListenToTheHub();
    const SoundData* Entry(SoundType type) const;
    // The chosen clip of the cue, or nothing (logged) when the authored data lacks it.
    std::optional<std::string> ChosenClip(SoundType type) const;
    engine::Routine CallWhenPlayed(float seconds, engine::LifetimeToken owner, std::function<void()> call);

    std::shared_ptr<engine::AudioBackend> audio;
    SoundCatalogue catalogue;
    std::map<SoundType, std::string> soundDict;
    std::map<SoundType, int> soundIndexMap;
    engine::AudioBackend::EffectId loopEffect = 0;
    std::optional<std::size_t> sceneLoadedListener;

    static inline SoundHandler* instance = nullptr;
};

} // namespace PTQ
