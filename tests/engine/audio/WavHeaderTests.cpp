/*
 * Checks the WAV header reader against files written into a temporary folder: a complete one with
 * an extra chunk, one cut short, and several that must be refused.
 */
#include "engine/audio/WavHeader.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include "tests/engine/audio/TestWav.h"

namespace engine {
namespace {

class WavHeaderTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }

    // mkdtemp edits the pattern in place, so it is given the string's own buffer.
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-wav-XXXXXX").string();
        return mkdtemp(pattern.data());
    }

    std::filesystem::path folder = MakeFolder();
};

TEST_F(WavHeaderTest, ReadsFormatAndLengthPastOtherChunks) {
    test::WriteTestWav(folder / "a.wav", 1.5, 22050, 1, true);
    const auto header = WavHeader::Read(folder / "a.wav");
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->sampleRate, 22050);
    EXPECT_EQ(header->channels, 1);
    EXPECT_EQ(header->bitsPerSample, 16);
    EXPECT_FLOAT_EQ(header->Seconds(), 1.5f);
}

TEST_F(WavHeaderTest, CutOffFileCountsOnlyTheSamplesItHolds) {
    test::WriteTestWav(folder / "cut.wav", 2.0);
    // Keeps the 44-byte header and 22050 bytes of samples, which is 11025 frames or 0.5 s, while
    // the header still announces 2 s.
    std::filesystem::resize_file(folder / "cut.wav", 44 + 22050 * 2 / 2);
    const auto header = WavHeader::Read(folder / "cut.wav");
    ASSERT_TRUE(header.has_value());
    EXPECT_FLOAT_EQ(header->Seconds(), 0.5f);
}

TEST_F(WavHeaderTest, FilesThatAreNotPcmWavAreRefused) {
    std::ofstream(folder / "text.wav") << "hello, not a sound";
    test::WriteTestWav(folder / "float.wav", 0.1);
    {
        // Opened for reading and writing so the contents are kept. Byte 20 is the low byte of the
        // format tag, after 12 bytes of RIFF header and 8 of chunk header; 3 means float samples.
        // The block closes the file before it is read.
        std::fstream patch(folder / "float.wav", std::ios::in | std::ios::out | std::ios::binary);
        patch.seekp(20);
        patch.put(3);
    }
    for (const char* name : {"text.wav", "float.wav", "absent.wav"}) {
        EXPECT_FALSE(WavHeader::Read(folder / name).has_value()) << name;
    }
}

} // namespace
} // namespace engine
