/*
 * Checks the game's real sound files, first by their WAV headers and then by playing them through
 * the SDL mixer. The cue table drives both the header test and the loading test, so a cue added
 * there is covered by each. The mixer tests use SDL's dummy driver and are skipped when no device
 * opens.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/WavHeader.h"

namespace engine {
namespace {

// Selects the length limits: over 0.04 and up to 2 s for Effect, 20 to 40 s for Music, 0.5 to 4 s
// for Loop.
enum class Kind { Effect, Music, Loop };

struct Cue {
    // Name without folder or extension; the same text serves as the clip name for the backend.
    const char* file;
    Kind kind;
};

// Every cue of the game's sound list, in its order, and the letter-chain notes.
const Cue Cues[] = {
    {"btn_click", Kind::Effect},          {"popup_common", Kind::Effect},    {"correct_word", Kind::Effect},
    {"bonus_word", Kind::Effect},         {"incorrect_word", Kind::Effect},  {"coins_collected", Kind::Effect},
    {"intelligence_collected", Kind::Effect}, {"scratch_card", Kind::Effect}, {"rewards", Kind::Effect},
    {"hint_use", Kind::Effect},           {"bullseye_use", Kind::Effect},    {"fireworks_use", Kind::Effect},
    {"bg_music", Kind::Music},            {"level_completed", Kind::Effect}, {"chapter_transition", Kind::Effect},
    {"challenge_bgm", Kind::Music},       {"challenge_low_time", Kind::Loop}, {"challenge_lost", Kind::Effect},
    {"letter_connect_1", Kind::Effect},   {"letter_connect_2", Kind::Effect}, {"letter_connect_3", Kind::Effect},
    {"letter_connect_4", Kind::Effect},   {"letter_connect_5", Kind::Effect}, {"letter_connect_6", Kind::Effect},
    {"letter_connect_7", Kind::Effect},   {"letter_connect_8", Kind::Effect},
};

// The environment variable takes precedence over the source tree. The fallback joins two string
// literals, so the macro has to expand to a quoted string.
std::filesystem::path SoundsFolder() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return std::filesystem::path(data != nullptr ? data : GLYPHSTEAD_SOURCE_DIR "/data") / "sounds";
}

TEST(SoundFiles, EveryCueHasASmallMonoClipOfFittingLength) {
    std::uintmax_t total = 0;
    for (const Cue& cue : Cues) {
        SCOPED_TRACE(cue.file);
        const std::filesystem::path file = SoundsFolder() / (std::string(cue.file) + ".wav");
        const auto header = WavHeader::Read(file);
        // Stops the test here, because the checks below read the header and the file's size.
        ASSERT_TRUE(header.has_value()) << file;
        EXPECT_EQ(header->sampleRate, 22050);
        EXPECT_EQ(header->channels, 1);
        EXPECT_EQ(header->bitsPerSample, 16);
        const float seconds = header->Seconds();
        switch (cue.kind) {
        case Kind::Effect:
            EXPECT_GT(seconds, 0.04f);
            EXPECT_LE(seconds, 2.0f);
            break;
        case Kind::Music:
            EXPECT_GE(seconds, 20.0f);
            EXPECT_LE(seconds, 40.0f);
            break;
        case Kind::Loop:
            EXPECT_GE(seconds, 0.5f);
            EXPECT_LE(seconds, 4.0f);
            break;
        }
        total += std::filesystem::file_size(file);
    }
    // At 22050 Hz mono 16-bit a second takes 44100 bytes, so 3 MiB holds about 71 s in all. Two
    // music clips at the 40 s limit would already exceed it.
    EXPECT_LT(total, 3u * 1024u * 1024u);
}

class SdlSoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the device is opened, since SDL picks its driver then. The final 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlAudioBackend::Open(SoundsFolder());
        if (!audio) {
            // Skipping in SetUp keeps the test body from running, so the tests can use the pointer
            // without checking it.
            GTEST_SKIP() << "no audio device can be opened";
        }
    }

    std::unique_ptr<SdlAudioBackend> audio;
};

TEST_F(SdlSoundFiles, EveryCueLoadsWithTheMixer) {
    for (const Cue& cue : Cues) {
        SCOPED_TRACE(cue.file);
        ASSERT_TRUE(audio->LoadClip(cue.file));
        const auto header = WavHeader::Read(SoundsFolder() / (std::string(cue.file) + ".wav"));
        ASSERT_TRUE(header.has_value());
        // Compares the mixer's idea of the length with the file's own header, allowing 10 ms of
        // difference.
        EXPECT_NEAR(audio->ClipLength(cue.file), header->Seconds(), 0.01f);
    }
}

TEST_F(SdlSoundFiles, EffectsAndMusicPlayOnTheMixer) {
    ASSERT_TRUE(audio->LoadClip("btn_click"));
    ASSERT_TRUE(audio->LoadClip("challenge_low_time"));
    const auto click = audio->PlayEffect("btn_click", 0.7f, false);
    const auto ticking = audio->PlayEffect("challenge_low_time", 1.0f, true);
    ASSERT_NE(click, 0u);
    ASSERT_NE(ticking, 0u);
    // Only the looping effect is asked about: the click is short and could end by itself at any
    // moment.
    EXPECT_TRUE(audio->IsEffectPlaying(ticking));
    audio->SetEffectsMuted(true);
    EXPECT_TRUE(audio->IsEffectPlaying(ticking));
    audio->StopEffect(ticking);
    EXPECT_FALSE(audio->IsEffectPlaying(ticking));

    ASSERT_TRUE(audio->PlayMusic("bg_music", true));
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_EQ(audio->MusicClip(), "bg_music");
    audio->SetMusicMuted(true);
    EXPECT_TRUE(audio->IsMusicPlaying());
    audio->PauseMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_EQ(audio->MusicClip(), "bg_music");
    audio->ResumeMusic();
    // Starting another track replaces the current one without a StopMusic in between.
    ASSERT_TRUE(audio->PlayMusic("challenge_bgm", true));
    EXPECT_EQ(audio->MusicClip(), "challenge_bgm");
    audio->StopMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_TRUE(audio->MusicClip().empty());
    EXPECT_FALSE(audio->PlayMusic("no_such_clip", true));
}

} // namespace
} // namespace engine
