/*
 * Checks a backend that makes no sound but keeps track of what would be playing. Clip lengths are
 * read from WAV files in a temporary folder, and time moves only when a test calls Advance, so
 * endings and loop positions can be worked out exactly. SetUp writes and loads the clips first,
 * because playing one that is not loaded is refused.
 */
#include "engine/audio/SilentAudioBackend.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include "engine/core/LogCapture.h"
#include "tests/engine/audio/TestWav.h"

namespace engine {
namespace {

// The template string must be writable, as mkdtemp fills in the X's and returns a pointer into it.
std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-audio-XXXXXX").string();
    return mkdtemp(pattern.data());
}

class SilentAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteTestWav(folder / "click.wav", 0.25);
        test::WriteTestWav(folder / "tick.wav", 1.0);
        test::WriteTestWav(folder / "song.wav", 20.0);
        test::WriteTestWav(folder / "other_song.wav", 4.0);
        for (const char* clip : {"click", "tick", "song", "other_song"}) {
            ASSERT_TRUE(audio.LoadClip(clip)) << clip;
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Must come before the backend, whose constructor takes it.
    std::filesystem::path folder = MakeFolder();
    SilentAudioBackend audio{folder};
};

TEST_F(SilentAudioBackendTest, ClipLengthsComeFromTheFiles) {
    SilentAudioBackend fresh(folder);
    // Two channels at another rate, with an extra chunk: 22050 frames of 4 bytes at 44100 Hz last
    // 0.5 s. Leaving out the channel count would give 1 s.
    test::WriteTestWav(folder / "stereo.wav", 0.5, 44100, 2, true);
    ASSERT_TRUE(fresh.LoadClip("click"));
    ASSERT_TRUE(fresh.LoadClip("stereo"));
    // Not an exact comparison, since 0.25 s at 22050 Hz is 5512.5 frames and the writer drops the
    // half.
    EXPECT_NEAR(fresh.ClipLength("click"), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(fresh.ClipLength("stereo"), 0.5f);
    EXPECT_FLOAT_EQ(fresh.ClipLength("never_loaded"), 0.0f);

    LogCapture log;
    EXPECT_FALSE(fresh.LoadClip("missing"));
    EXPECT_TRUE(log.Contains("Cannot load clip missing"));
    EXPECT_FALSE(fresh.HasClip("missing"));
}

TEST_F(SilentAudioBackendTest, EffectsEndAfterTheirLengthUnlessLooping) {
    const auto once = audio.PlayEffect("click", 0.7f, false);
    const auto looped = audio.PlayEffect("tick", 1.0f, true);
    const auto overlapping = audio.PlayEffect("click", 0.7f, false);
    ASSERT_NE(once, 0u);
    EXPECT_NE(once, overlapping);
    EXPECT_EQ(audio.PlayCount("click"), 2);

    audio.Advance(0.2f);
    EXPECT_TRUE(audio.IsEffectPlaying(once));
    // 0.3 s in total, past the click's 0.25 s but well within the looping tick's 1 s.
    audio.Advance(0.1f);
    EXPECT_FALSE(audio.IsEffectPlaying(once));
    EXPECT_FALSE(audio.IsEffectPlaying(overlapping));
    EXPECT_TRUE(audio.IsEffectPlaying(looped));

    // The loop has now run for 5.6 s; with a 1 s clip it wraps to position 0.6.
    audio.Advance(5.3f);
    ASSERT_EQ(audio.PlayingEffects().size(), 1u);
    EXPECT_TRUE(audio.PlayingEffects().front().loop);
    EXPECT_NEAR(audio.PlayingEffects().front().position, 0.6f, 1e-4f);

    audio.StopEffect(looped);
    EXPECT_FALSE(audio.IsEffectPlaying(looped));
}

// Muting must not stop an effect or prevent a new one, so the list still fills and StopAllEffects
// has something to end.
TEST_F(SilentAudioBackendTest, MutedEffectsStillPlayAndStopAllEndsThem) {
    audio.SetEffectsMuted(true);
    const auto effect = audio.PlayEffect("tick", 1.0f, true);
    EXPECT_TRUE(audio.EffectsMuted());
    EXPECT_TRUE(audio.IsEffectPlaying(effect));
    audio.PlayEffect("click", 1.0f, false);
    audio.StopAllEffects();
    EXPECT_TRUE(audio.PlayingEffects().empty());
}

TEST_F(SilentAudioBackendTest, UnloadedClipsDoNotPlay) {
    LogCapture log;
    EXPECT_EQ(audio.PlayEffect("nope", 1.0f, false), 0u);
    EXPECT_FALSE(audio.PlayMusic("nope", true));
    EXPECT_FALSE(audio.IsEffectPlaying(0));
    // One message for the effect and one for the music; asking about id 0 logs none of this kind.
    EXPECT_EQ(log.Count("is not loaded"), 2u);
    EXPECT_TRUE(audio.MusicClip().empty());
}

TEST_F(SilentAudioBackendTest, MusicLoopsPausesAndIsReplaced) {
    ASSERT_TRUE(audio.PlayMusic("song", true));
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip(), "song");
    // 25 s into a 20 s loop is position 5, which must also survive the pause below.
    audio.Advance(25.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_NEAR(audio.MusicPosition(), 5.0f, 1e-3f);

    audio.PauseMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip(), "song") << "paused music stays on the stream";
    audio.Advance(3.0f);
    EXPECT_NEAR(audio.MusicPosition(), 5.0f, 1e-3f);
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());

    ASSERT_TRUE(audio.PlayMusic("other_song", false));
    EXPECT_EQ(audio.MusicClip(), "other_song");
    EXPECT_FLOAT_EQ(audio.MusicPosition(), 0.0f);
    // Past the clip's 4 s. Ending clears the clip name, whereas pausing kept it.
    audio.Advance(4.5f);
    EXPECT_FALSE(audio.IsMusicPlaying()) << "music without loop ends";
    EXPECT_TRUE(audio.MusicClip().empty());
}

// Mute and volume are kept apart, so 0.8 is still there after unmuting. A volume above the range
// is clamped: 3.0 becomes 1.0.
TEST_F(SilentAudioBackendTest, MutedMusicKeepsPlayingAndItsVolume) {
    ASSERT_TRUE(audio.PlayMusic("song", true));
    audio.SetMusicVolume(0.8f);
    audio.SetMusicMuted(true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.MusicMuted());
    audio.SetMusicMuted(false);
    EXPECT_FALSE(audio.MusicMuted());
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.8f);
    audio.SetMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);

    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.MusicClip().empty());
}

} // namespace
} // namespace engine
