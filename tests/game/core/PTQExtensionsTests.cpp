#include "game/core/PTQExtensions.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace PTQ {
namespace {

TEST(PTQExtensionsTest, ParseIntReadsDecimalIntegersAndOtherwiseGivesZero) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 12}, {" 7 ", 7}, {"\t-3\n", -3}, {"+15", 15}, {"0", 0},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"12a", 0}, {"", 0}, {"   ", 0}, {"-", 0}, {"+", 0}, {"+-1", 0}, {"1 2", 0},
        {"1.5", 0}, {"0x10", 0}, {"2147483648", 0}, {"- 4", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PTQExtensions::ParseInt(text), expected) << '"' << text << '"';
    }
}

TEST(PTQExtensionsTest, ParseBoolReadsTrueAndFalseInAnyCase) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true}, {"TRUE", true}, {" True\t", true}, {"tRuE", true},
        {"false", false}, {"FALSE", false}, {"1", false}, {"yes", false}, {"", false}, {"truee", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PTQExtensions::ParseBool(text), expected) << '"' << text << '"';
    }
}

TEST(PTQExtensionsTest, IsStringNullOrEmpty) {
    const char* absent = nullptr;
    EXPECT_TRUE(PTQExtensions::IsStringNullOrEmpty(absent));
    EXPECT_TRUE(PTQExtensions::IsStringNullOrEmpty(""));
    EXPECT_TRUE(PTQExtensions::IsStringNullOrEmpty(std::string()));
    EXPECT_FALSE(PTQExtensions::IsStringNullOrEmpty(" "));
    EXPECT_FALSE(PTQExtensions::IsStringNullOrEmpty(std::string("a")));
}

TEST(PTQExtensionsTest, LimitIntTreatsMaxAsExclusive) {
    EXPECT_EQ(PTQExtensions::LimitInt(-1, 0, 10), 0);
    EXPECT_EQ(PTQExtensions::LimitInt(0, 0, 10), 0);
    EXPECT_EQ(PTQExtensions::LimitInt(9, 0, 10), 9);
    EXPECT_EQ(PTQExtensions::LimitInt(10, 0, 10), 9);
    EXPECT_EQ(PTQExtensions::LimitInt(99, 0, 10), 9);
}

} // namespace
} // namespace PTQ
