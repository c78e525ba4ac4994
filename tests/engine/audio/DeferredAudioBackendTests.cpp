/*
 * Checks an audio backend that works silently until a device is handed to it, then passes its
 * state on and forwards later calls. The tests load clips and start sounds through the deferred
 * backend, switch with OpenDevice, and inspect the device directly to see what arrived. Effect ids
 * given out before the switch have to keep their meaning after it.
 */
#include "engine/audio/DeferredAudioBackend.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include "tests/engine/audio/TestWav.h"

namespace engine {
namespace {

// mkdtemp replaces the X's in place, so it needs a writable buffer. The returned pointer refers to
// that same buffer and is copied into the path before the string goes away.
std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-deferred-audio-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// The device stands in as a second silent backend, so the test can see what reached it.
class DeferredAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteTestWav(folder / "click.wav", 0.25);
        test::WriteTestWav(folder / "tick.wav", 1.0);
        test::WriteTestWav(folder / "song.wav", 20.0);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The local pointer ends on return, so the reference stays usable only because the deferred
    // backend keeps the device.
    SilentAudioBackend& OpenDevice() {
        auto opened = std::make_shared<SilentAudioBackend>(folder);
        SilentAudioBackend& seen = *opened;
        audio.UseDevice(opened);
        return seen;
    }

    // Declared before the backend, which is constructed from it.
    std::filesystem::path folder = MakeFolder();
    DeferredAudioBackend audio{folder};
};

TEST_F(DeferredAudioBackendTest, WhatWasAskedWhileSilentCarriesOntoTheDevice) {
    ASSERT_TRUE(audio.LoadClip("click"));
    ASSERT_TRUE(audio.LoadClip("tick"));
    ASSERT_TRUE(audio.LoadClip("song"));
    audio.SetEffectsMuted(true);
    audio.SetMusicVolume(0.4f);
    ASSERT_TRUE(audio.PlayMusic("song", true));
    audio.PauseMusic();
    // Both effects are started before the switch: the one-shot must be dropped and the loop
    // restarted on the device.
    const auto shortEffect = audio.PlayEffect("click", 1.0f, false);
    const auto loopEffect = audio.PlayEffect("tick", 0.5f, true);
    EXPECT_FALSE(audio.OnDevice());

    SilentAudioBackend& device = OpenDevice();
    EXPECT_TRUE(audio.OnDevice());
    EXPECT_TRUE(device.HasClip("click") && device.HasClip("tick") && device.HasClip("song"));
    EXPECT_TRUE(device.EffectsMuted());
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.4f);
    EXPECT_EQ(device.MusicClip(), "song");
    EXPECT_TRUE(device.MusicLooping());
    EXPECT_TRUE(device.MusicPaused()) << "paused music stays paused";
    EXPECT_FALSE(audio.IsEffectPlaying(shortEffect)) << "a short effect in flight ends silently";
    ASSERT_TRUE(audio.IsEffectPlaying(loopEffect)) << "a looping effect goes on under its own id";
    // One effect, not two: the click was not started again on the device.
    ASSERT_EQ(device.PlayingEffects().size(), 1u);
    EXPECT_EQ(device.PlayingEffects()[0].clip, "tick");
    EXPECT_FLOAT_EQ(device.PlayingEffects()[0].volume, 0.5f);

    audio.StopEffect(loopEffect);
    EXPECT_TRUE(device.PlayingEffects().empty());
}

// The game keeps effect ids; one handed out while silent must never name a later effect.
TEST_F(DeferredAudioBackendTest, EffectIdsStayDistinctAcrossTheSwitch) {
    ASSERT_TRUE(audio.LoadClip("click"));
    ASSERT_TRUE(audio.LoadClip("tick"));
    const auto beforeOne = audio.PlayEffect("click", 1.0f, false);
    const auto beforeTwo = audio.PlayEffect("click", 1.0f, false);
    // A clip that was not loaded yields 0, the id that stands for no effect.
    EXPECT_EQ(audio.PlayEffect("missing", 1.0f, false), 0u);
    OpenDevice();
    const auto after = audio.PlayEffect("tick", 1.0f, true);
    ASSERT_NE(after, 0u);
    EXPECT_NE(after, beforeOne);
    EXPECT_NE(after, beforeTwo);
    EXPECT_TRUE(audio.IsEffectPlaying(after));
    // A new device that numbered its effects from the start could reuse an old id; stopping the
    // old ones would then end the new effect.
    audio.StopEffect(beforeOne);
    audio.StopEffect(beforeTwo);
    EXPECT_TRUE(audio.IsEffectPlaying(after)) << "stopping an old id leaves the new effect alone";
    audio.StopEffect(after);
    EXPECT_FALSE(audio.IsEffectPlaying(after));
}

TEST_F(DeferredAudioBackendTest, ClipsLoadedLaterGoStraightToTheDevice) {
    SilentAudioBackend& device = OpenDevice();
    EXPECT_TRUE(audio.LoadClip("song"));
    EXPECT_TRUE(device.HasClip("song"));
    EXPECT_FALSE(audio.LoadClip("missing"));
    EXPECT_TRUE(audio.PlayMusic("song", false));
    EXPECT_EQ(device.MusicClip(), "song");
    // The second device is new and plays nothing, so still seeing "song" proves that it was not
    // taken.
    audio.UseDevice(std::make_shared<SilentAudioBackend>(folder));
    EXPECT_EQ(audio.MusicClip(), "song") << "the first device stays";
}

} // namespace
} // namespace engine
