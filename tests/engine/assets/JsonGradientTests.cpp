/*
 * Feeds parsed JSON text to the gradient reader, checking one accepted document in detail and a
 * list of refused ones.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/assets/JsonGradient.h"
#include "engine/core/JsonText.h"

namespace engine {
namespace {

TEST(JsonGradientTest, ReadsPlacedKeysAndRefusesWhatIsNotAGradient) {
    const auto read = JsonGradient::Read(JsonText::Parse(
        R"({"direction": "horizontal", "keys": [{"t": 0, "color": "#000000"}, {"t": 0.25, "color": "#C8640080"}]})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->direction, Gradient::Direction::Horizontal);
    EXPECT_EQ(read->positions, (std::vector<float>{0.0f, 0.25f}));
    // Halfway between the keys at 0 and 0.25 the channels are averaged: 0 and 200 give 100, and
    // alpha 255 and 128 give 191.5, rounded to 192.
    EXPECT_EQ(read->ColorAt(0.125f), (Color{100, 50, 0, 192}));
    // Past the last key, that key's colour holds.
    EXPECT_EQ(read->ColorAt(0.9f), (Color{200, 100, 0, 128}));

    const std::vector<std::string> refused{
        R"([])",
        R"({"keys": []})",
        R"({"direction": "diagonal", "keys": [{"t": 0, "color": "#000000"}]})",
        R"({"keys": [{"t": 0.5, "color": "#000000"}, {"t": 0.2, "color": "#000000"}]})",
        R"({"keys": [{"t": 1.5, "color": "#000000"}]})",
        R"({"keys": [{"t": -0.1, "color": "#000000"}]})",
        R"({"keys": [{"t": 0, "color": "black"}]})",
        R"({"keys": [{"color": "#000000"}]})",
        R"({"keys": [{"t": "0", "color": "#000000"}]})",
    };
    // The text is printed on failure, as nothing else tells which entry was accepted.
    for (const std::string& text : refused)
        EXPECT_FALSE(JsonGradient::Read(JsonText::Parse(text))) << text;
}

} // namespace
} // namespace engine
