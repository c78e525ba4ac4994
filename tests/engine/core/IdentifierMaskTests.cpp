/*
 * Checks that all but the last four characters of an identifier become stars, and that one of four
 * or fewer shows none.
 */
#include "engine/core/IdentifierMask.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(IdentifierMaskTest, ShowsOnlyTheLastFourCharacters) {
    // Characters count, not bytes: the ten-character Cyrillic row gives six stars.
    const struct {
        const char* id;
        const char* logged;
    } cases[] = {
        {"Xq7vR2kLmN9p", "********mN9p"},
        {"abcde", "*bcde"},
        {"abcd", "****"},
        {"ab", "**"},
        {"", ""},
        {"игрок-ёжик", "******ёжик"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdentifierMask::Masked(c.id), c.logged) << c.id;
    }
}

} // namespace
} // namespace engine
