/*
 * Runs tables of text through the integer and boolean parsers, which have no error result: text
 * they cannot read comes back as 0 or false. Callers therefore cannot tell "0" from "12a".
 */
#include "engine/core/ValueText.h"
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ValueTextTest, ParseIntReadsDecimalIntegersAndOtherwiseGivesZero) {
    // Surrounding white space and one sign are accepted, but the whole remainder must be digits,
    // so "12a" gives 0 and not 12. One past the largest int also gives 0 instead of wrapping or
    // clamping. The smallest int is written as a subtraction because 2147483648 does not fit an
    // int.
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 12}, {" 7 ", 7}, {"\t-3\n", -3}, {"+15", 15}, {"0", 0},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"12a", 0}, {"", 0}, {"   ", 0}, {"-", 0}, {"+", 0}, {"+-1", 0}, {"1 2", 0},
        {"1.5", 0}, {"0x10", 0}, {"2147483648", 0}, {"- 4", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ValueText::ParseInt(text), expected) << '"' << text << '"';
    }
}

TEST(ValueTextTest, ParseBoolReadsTrueAndFalseInAnyCase) {
    // Only the word true counts, in any case and with white space around it; "1" and "yes" are
    // false.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true}, {"TRUE", true}, {" True\t", true}, {"tRuE", true},
        {"false", false}, {"FALSE", false}, {"1", false}, {"yes", false}, {"", false}, {"truee", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ValueText::ParseBool(text), expected) << '"' << text << '"';
    }
}

} // namespace
} // namespace engine
