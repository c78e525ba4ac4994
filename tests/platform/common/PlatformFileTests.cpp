/*
 * Checks how JSON settings are read into variables that already hold defaults: a member of the
 * right form replaces the default, a wrong one leaves it and logs a warning. ReadSection does the
 * reading for the tests, from a PlatformFile built on parsed JSON or loaded from disk. LogCapture
 * has to be in place before the step that may warn, since the tests count its lines.
 */
#include "platform/common/PlatformFile.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"

namespace platform {
namespace {

enum class Choice { First, Second, Third };

// No JSON in these tests gives one of these values, so finding one after a read means the default
// was kept.
struct Read {
    double seconds = 0.3;
    std::string text = "default text";
    std::string name = "default name";
    Choice choice = Choice::First;
};

// The key and the tag given to the outer section carry into the inner one: a warning names
// stand.inner.seconds and holds [Stand].
Read ReadSection(const PlatformFile& file) {
    Read read;
    const PlatformSection section = file.Section("stand", "[Stand]").Section("inner");
    section.ReadSeconds("seconds", read.seconds);
    section.ReadText("text", read.text);
    section.ReadNonEmptyText("name", read.name);
    section.ReadChoice("choice", {{"first", Choice::First}, {"second", Choice::Second}, {"third", Choice::Third}},
                       read.choice);
    return read;
}

TEST(PlatformFileTest, ReadsTheMembersOfItsOwnSectionOnly) {
    // The 9 under other has the same inner path, so it would show if the outer key were ignored. A
    // 0 is the lowest value allowed and differs from the 0.3 default.
    const PlatformFile file(nlohmann::ordered_json::parse(R"({
        "other": {"inner": {"seconds": 9}},
        "stand": {"inner": {"seconds": 0, "text": "", "name": "n", "choice": "third", "unknown": 1}}})"));
    engine::LogCapture log;
    const Read read = ReadSection(file);
    EXPECT_DOUBLE_EQ(read.seconds, 0.0);
    EXPECT_EQ(read.text, "") << "an empty text is a text";
    EXPECT_EQ(read.name, "n");
    EXPECT_EQ(read.choice, Choice::Third);
    EXPECT_TRUE(log.Lines().empty()) << "members it does not know are left alone";
}

TEST(PlatformFileTest, EachMemberOfTheWrongFormIsOneWarningAndKeepsItsDefault) {
    struct Case {
        const char* inner;
        const char* warning;
    };
    // Each case spoils one thing and leaves the other members out, so a count of one line also
    // shows that absent members are silent. The [1] case spoils the whole inner section and still
    // gives one warning, not one for each member.
    for (const Case& c : {
             Case{R"({"seconds": -1})", R"("stand.inner.seconds" must be a number of seconds, 0 or more)"},
             Case{R"({"seconds": "1"})", R"("stand.inner.seconds" must be a number of seconds)"},
             Case{R"({"text": 3})", R"("stand.inner.text" must be a text)"},
             Case{R"({"name": ""})", R"("stand.inner.name" must be a text that is not empty)"},
             Case{R"({"choice": "fourth"})", R"("stand.inner.choice" must be "first", "second" or "third")"},
             Case{R"({"choice": true})", R"("stand.inner.choice" must be "first")"},
             Case{R"([1])", R"("stand.inner" must be an object)"},
         }) {
        const PlatformFile file(nlohmann::ordered_json::parse(std::string(R"({"stand": {"inner": )") + c.inner + "}}"));
        engine::LogCapture log;
        const Read read = ReadSection(file);
        EXPECT_DOUBLE_EQ(read.seconds, 0.3) << c.inner;
        EXPECT_EQ(read.text, "default text") << c.inner;
        EXPECT_EQ(read.name, "default name") << c.inner;
        EXPECT_EQ(read.choice, Choice::First) << c.inner;
        ASSERT_EQ(log.Lines().size(), 1u) << c.inner;
        EXPECT_TRUE(log.Contains(c.warning)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains("[Stand]")) << "the stand-in that reads it is named";
    }
}

TEST(PlatformFileTest, AFileThatCannotBeUsedIsLoggedOnceAndGivesTheDefaults) {
    const auto folder = std::filesystem::temp_directory_path() / ("platform-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    // A null text means the file is not written. list.json is valid JSON, but its top level is an
    // array, so the 2 inside must not be found.
    for (const Case& c : {Case{"missing.json", nullptr, "cannot read the platform file"},
                          Case{"broken.json", R"({"stand": )", "is not valid JSON"},
                          Case{"list.json", R"([{"stand": {"inner": {"seconds": 2}}}])", "is not an object"}}) {
        const auto path = folder / c.name;
        if (c.text != nullptr) {
            std::ofstream(path) << c.text;
        }
        engine::LogCapture log;
        const PlatformFile file = PlatformFile::Load(path);
        EXPECT_DOUBLE_EQ(ReadSection(file).seconds, 0.3) << c.name;
        EXPECT_DOUBLE_EQ(ReadSection(file).seconds, 0.3) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name << ": the file once, not each reader";
        EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0].text;
    }
    std::filesystem::remove_all(folder);
    engine::LogCapture log;
    EXPECT_DOUBLE_EQ(ReadSection(PlatformFile::Load("")).seconds, 0.3);
    EXPECT_TRUE(log.Lines().empty()) << "no file given is no fault";
}

} // namespace
} // namespace platform
