/*
 * Checks that replacing a file creates missing folders, swaps in the new bytes, and keeps the old
 * content when the write fails.
 */
#include "engine/core/ReplaceFile.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <gtest/gtest.h>

namespace {

std::string Read(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored, without newline translation. A file that cannot be
    // opened reads as an empty string.
    std::ifstream input(file, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

TEST(ReplaceFile, MakesTheFolderReplacesTheOldFileAndLeavesItWhenTheWriteFails) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "glyphstead-replace-file-test";
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "nested" / "state.json";
    std::string error;

    ASSERT_TRUE(engine::ReplaceFile(file, "first", error)) << error;
    // The explicit length of 7 keeps the zero byte and what follows; without it the string would
    // end at "sec".
    ASSERT_TRUE(engine::ReplaceFile(file, std::string("sec\0ond", 7), error)) << error;
    EXPECT_EQ(Read(file), std::string("sec\0ond", 7));

    // A folder where the new file would go: nothing can be written, the old file stays.
    std::filesystem::create_directories(folder / "nested" / "state.json.partial");
    EXPECT_FALSE(engine::ReplaceFile(file, "third", error));
    EXPECT_NE(error.find("state.json.partial"), std::string::npos) << error;
    EXPECT_EQ(Read(file), std::string("sec\0ond", 7));
    std::filesystem::remove_all(folder);
}

} // namespace
