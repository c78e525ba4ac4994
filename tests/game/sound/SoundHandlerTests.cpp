/*
 * Drives SoundHandler through its static calls and reads the outcome from a silent audio backend,
 * the log and the settings store. The fixture loads the authored sound catalogue and hands it,
 * with the backend, to a handler component that StartHandler creates. Time moves only when a test
 * advances the app, so clip endings and callbacks fall at exact moments. A test that wants a
 * different catalogue or stored variant changes it before calling StartHandler.
 */
#include "game/sound/SoundHandler.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestApp.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "tests/TestDataDir.h"
#include "tests/game/core/TempSettingsStore.h"

namespace PTQ {
namespace {

class SoundHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<SoundCatalogue> authored = SoundCatalogue::Load(DataDir() / "config" / "sounds.json");
        // On failure the assertion returns from SetUp before the optional is dereferenced, and
        // GoogleTest then skips the test body.
        ASSERT_TRUE(authored.has_value());
        catalogue = *authored;
    }
    // The event is shared by all tests in the process. A subscription left behind would be counted
    // by a later test that expects exactly one.
    void TearDown() override { GameEvents::OnMusicStateChanged.Clear(); }

    // Each call makes a new object with its own handler on the same backend, which is how the last
    // test gets a second one.
    SoundHandler& StartHandler() {
        return engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, catalogue);
    }
    // Counts what sounds at this moment, so two overlapping plays of one clip give 2.
    int Playing(const std::string& clip) const {
        const auto& effects = audio->PlayingEffects();
        return static_cast<int>(std::count_if(effects.begin(), effects.end(),
                                              [&](const auto& effect) { return effect.clip == clip; }));
    }

    engine::TestApp app;
    TempSettingsStore store;
    std::shared_ptr<engine::SilentAudioBackend> audio =
        std::make_shared<engine::SilentAudioBackend>(DataDir() / "sounds");
    // Kept as a member so a test can edit the entries before the handler is given them.
    SoundCatalogue catalogue;
};

TEST_F(SoundHandlerTest, EveryCueAndEveryLetterNoteHasAClipOnDisk) {
    StartHandler();
    // Walks the enum by number, which needs its values to run from 0 to soundTypeCount - 1 without
    // gaps. A cue without an entry in the catalogue stops the test here and is named in the
    // message.
    for (int i = 0; i < soundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        const std::optional<std::string> clip = SoundHandler::GetClip(type, 0);
        ASSERT_TRUE(clip.has_value()) << SoundTypeName(type);
        EXPECT_TRUE(audio->HasClip(*clip)) << *clip;
    }
    // Eight notes serve the chain indexes 0 to 7. The test of letter chains below relies on that
    // count.
    ASSERT_EQ(catalogue.letterConnectClips.size(), 8u);
    for (const std::string& note : catalogue.letterConnectClips) {
        EXPECT_TRUE(audio->HasClip(note)) << note;
    }
}

TEST_F(SoundHandlerTest, WithSoundOffEffectsLoopsAndNotesAreSilentAndNoCallbackComes) {
    StartHandler();
    // Switched off after the handler exists, so the calls below must obey the present setting and
    // not one read at creation.
    Preferences::SetIsSoundOn(false);
    engine::Lifetime owner;
    bool called = false;

    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    SoundHandler::PlaySound(SoundType::REWARDS, owner.Token(), [&] { called = true; });
    SoundHandler::PlayLoopSound(SoundType::CHALLENGE_LOW_TIME);
    SoundHandler::PlayLetterConnectSound(0);
    // Gives a callback that was merely delayed the time to arrive, so the check on called means
    // something.
    app.Advance(5);

    EXPECT_TRUE(audio->PlayingEffects().empty());
    // An empty list of playing effects could also mean that a clip had already ended. Counts
    // cannot be negative, so a sum of 0 shows that none of the three was started.
    EXPECT_EQ(audio->PlayCount("btn_click") + audio->PlayCount("rewards") + audio->PlayCount("letter_connect_1"), 0);
    EXPECT_FALSE(SoundHandler::IsLoopSoundPlaying());
    EXPECT_FALSE(called);
}

TEST_F(SoundHandlerTest, AnEffectPlaysOnceAndCallsBackWhenPlayedOutUnlessItsOwnerIsGone) {
    StartHandler();
    engine::Lifetime owner;
    auto gone = std::make_unique<engine::Lifetime>();
    int calls = 0;
    const float length = audio->ClipLength("rewards");
    // A length of zero would turn the first Advance below into a negative step.
    ASSERT_GT(length, 0.0f);

    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    SoundHandler::PlaySound(SoundType::REWARDS, owner.Token(), [&] { ++calls; });
    // Adds 100 so the two callbacks can be told apart: 1 means only the living owner was called,
    // 101 would mean both were.
    SoundHandler::PlaySound(SoundType::REWARDS, gone->Token(), [&] { calls += 100; });
    // The owner goes after the sound has started and before it ends, so its life has to be checked
    // when the clip has played out.
    gone.reset();
    EXPECT_EQ(Playing("btn_click"), 2) << "effects overlap";
    EXPECT_FLOAT_EQ(audio->PlayingEffects().front().volume, 0.7f);

    // Stops 0.05 s short of the end. The next step of 0.1 s lands 0.05 s past it, so the callback
    // is pinned to the end of the clip.
    app.Advance(length - 0.05);
    EXPECT_EQ(calls, 0);
    app.Advance(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundHandlerTest, TheMusicSwitchMutesAndUnmutesThePlayingMusicAcrossSceneLoads) {
    StartHandler();
    engine::SceneManager::Register("Game", [](engine::Scene&) {});
    // Music is off before it is requested. The request must still start the clip, only muted, or
    // there would be nothing to unmute later.
    Preferences::SetIsMusicOn(false);

    SoundHandler::PlayMusic(SoundType::BG_MUSIC, false);
    EXPECT_TRUE(audio->IsMusicPlaying()) << "music plays on, silently";
    EXPECT_TRUE(audio->MusicMuted());
    EXPECT_TRUE(audio->MusicLooping());

    for (int load = 0; load < 2; ++load) {
        // Emptying the hub drops the handler's subscription, and loading the scene has to bring it
        // back. The second pass shows that repeated loads do not pile up subscriptions.
        GameEvents::Clear();
        engine::SceneManager::LoadScene("Game");
        app.RunFrames(2);
        EXPECT_EQ(GameEvents::OnMusicStateChanged.Count(), 1u) << "added again once, never twice";

        // Storing the preference and raising the event are separate steps, and the mute state is
        // checked only after both.
        Preferences::SetIsMusicOn(true);
        GameEvents::ChangeMusicState();
        EXPECT_FALSE(audio->MusicMuted()) << "after load " << load;
        Preferences::SetIsMusicOn(false);
        GameEvents::ChangeMusicState();
        EXPECT_TRUE(audio->MusicMuted()) << "after load " << load;
    }
    EXPECT_EQ(audio->MusicClip(), "bg_music");
}

TEST_F(SoundHandlerTest, OnlyAForcedRequestReplacesPlayingMusicAndStartingItRestoresTheVolume) {
    StartHandler();
    // Starts although it is not forced, because nothing is playing yet.
    SoundHandler::PlayMusic(SoundType::CHALLENGE_BGM, false);
    SoundHandler::ChangeMusicVolume(0.8f);

    // Refused while other music plays. The clip stays and so does the lowered volume of 0.8, so a
    // refused request must not touch the volume.
    SoundHandler::PlayMusic(SoundType::BG_MUSIC, false);
    EXPECT_EQ(audio->MusicClip(), "challenge_bgm");
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.8f);

    SoundHandler::PlayMusic(SoundType::BG_MUSIC, true);
    EXPECT_EQ(audio->MusicClip(), "bg_music");
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);

    SoundHandler::PauseMusic();
    EXPECT_TRUE(audio->MusicPaused());
    SoundHandler::UnPauseMusic();
    EXPECT_TRUE(audio->IsMusicPlaying());
    SoundHandler::StopMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(SoundHandlerTest, TheLoopingCuePlaysAloneUntilStopped) {
    StartHandler();
    engine::LogCapture log;

    SoundHandler::PlayLoopSound(SoundType::CHALLENGE_LOW_TIME);
    // Asked for while the first loop still runs, so btn_click must never join the list.
    SoundHandler::PlayLoopSound(SoundType::BTN_CLICK);
    app.Advance(3);

    EXPECT_TRUE(SoundHandler::IsLoopSoundPlaying());
    ASSERT_EQ(audio->PlayingEffects().size(), 1u) << "a second loop request does nothing, even for another cue";
    EXPECT_EQ(audio->PlayingEffects().front().clip, "challenge_low_time");
    EXPECT_TRUE(audio->PlayingEffects().front().loop);
    EXPECT_TRUE(log.Contains("[SOUND]PlayLoopSound:CHALLENGE_LOW_TIME"));
    // The query writes this line itself, so the check depends on the call to IsLoopSoundPlaying a
    // few lines above.
    EXPECT_TRUE(log.Contains("[SOUND]IsLoopSoundPlaying:True"));

    SoundHandler::StopLoopSound();
    EXPECT_TRUE(log.Contains("[SOUND]StopLoopSound"));
    EXPECT_FALSE(SoundHandler::IsLoopSoundPlaying());
    // Stopping has to clear whatever blocks a second loop, or the cue could be heard only once per
    // handler.
    SoundHandler::PlayLoopSound(SoundType::CHALLENGE_LOW_TIME);
    EXPECT_TRUE(SoundHandler::IsLoopSoundPlaying());
}

TEST_F(SoundHandlerTest, EachLetterOfAChainSoundsTheNextNoteAndLongerChainsAreSilent) {
    StartHandler();
    // The index counts from 0 and the clip names from 1: 0 plays letter_connect_1 and 7 plays
    // letter_connect_8. 8 is one past the last note and -1 lies before the first, so both play
    // nothing and two effects remain.
    for (int index : {0, 7, 8, -1}) {
        SoundHandler::PlayLetterConnectSound(index);
    }
    EXPECT_EQ(audio->PlayCount("letter_connect_1"), 1);
    EXPECT_EQ(audio->PlayCount("letter_connect_8"), 1);
    EXPECT_EQ(audio->PlayingEffects().size(), 2u);
}

TEST_F(SoundHandlerTest, TheChosenVariantIsStoredAndAnIndexBeyondTheClipsPlaysTheFirst) {
    // Gives the click two variants, so only the indexes 0 and 1 have a clip.
    for (SoundData& data : catalogue.sounds) {
        if (data.type == SoundType::BTN_CLICK) {
            data.clips = {"btn_click", "popup_common"};
        }
    }
    // Without an entry the scratch card has no clip at all, which the failing ChangeSFX below
    // needs.
    std::erase_if(catalogue.sounds, [](const SoundData& data) { return data.type == SoundType::SCRATCH_CARD; });
    store.Store().SetInt("SOUND_BTN_CLICK", 3);
    StartHandler();

    // The stored 3 is reported as it is. The fallback happens only on playing, where 3 is beyond
    // the two clips and the first, btn_click, is used.
    EXPECT_EQ(SoundHandler::GetSoundIndexMap(SoundType::BTN_CLICK), 3);
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    EXPECT_EQ(audio->PlayCount("btn_click"), 1);

    SoundHandler::ChangeSFX(SoundType::BTN_CLICK, 1);
    EXPECT_EQ(store.Store().GetInt("SOUND_BTN_CLICK"), 1);
    EXPECT_EQ(SoundHandler::GetSoundIndexMap(SoundType::BTN_CLICK), 1);
    SoundHandler::PlaySound(SoundType::BTN_CLICK);
    EXPECT_EQ(audio->PlayCount("popup_common"), 1);

    engine::LogCapture log;
    // The clip is looked up before anything is written, so a failed change leaves no key in the
    // store.
    SoundHandler::ChangeSFX(SoundType::SCRATCH_CARD, 0);
    EXPECT_TRUE(log.Contains("Clip not found for:SCRATCH_CARD"));
    EXPECT_FALSE(store.Store().HasKey("SOUND_SCRATCH_CARD"));

    SoundHandler::ChangeSFX(SoundType::BG_MUSIC, 0);
    EXPECT_EQ(audio->MusicClip(), "bg_music") << "new music starts when none plays";
}

TEST_F(SoundHandlerTest, ASecondHandlerRemovesItself) {
    SoundHandler& first = StartHandler();
    // Takes a token and not a reference, because the component is expected to be gone when it is
    // checked.
    const engine::LifetimeToken second = StartHandler().Token();
    // The removal is checked only after a frame has run, not straight after creation.
    app.RunFrames(1);
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(SoundHandler::Instance(), &first);
    EXPECT_EQ(GameEvents::OnMusicStateChanged.Count(), 1u);
}

} // namespace
} // namespace PTQ
