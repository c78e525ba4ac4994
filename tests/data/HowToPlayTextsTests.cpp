// Checks that each language's how-to-play texts fit the boxes of the how-to-play pages.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/text/CodePoints.h"
#include "game/localization/LocalizationCollection.h"
#include "game/menus/HowToPlayPopup.h"

namespace Tormelin::Localization {
namespace {

using PTQ::HowToPlayPopup;

// The environment variable wins when it is set; otherwise the data folder of the source tree is
// used.
std::filesystem::path LocalizationDir() {
    const char* dir = std::getenv("GLYPHSTEAD_DATA_DIR");
    return (dir ? std::filesystem::path(dir) : std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data") / "localization";
}

// Gives one count for each part that the popup's own Parts finds in the text. Counts are in code
// points, not bytes: a Russian word of five letters takes ten bytes in UTF-8 but fills five boxes.
std::vector<std::size_t> LetterCounts(const std::string& text) {
    std::vector<std::size_t> counts;
    for (const std::string_view part : HowToPlayPopup::Parts(text)) {
        counts.push_back(engine::CodePoints::Length(part));
    }
    return counts;
}

TEST(HowToPlayTextsTest, EveryLanguageFillsEveryBoxExactly) {
    const std::shared_ptr<LocalizationCollection> collection = LocalizationCollection::Load(LocalizationDir());
    ASSERT_NE(collection, nullptr);
    using Counts = std::vector<std::size_t>;
    for (const LanguageClassCollection& language : collection->languageCollections) {
        // A missing id is recorded as a failure and read as empty text, so the remaining texts and
        // languages are still checked. ASSERT_NE would not compile here, since it returns without
        // a value.
        const auto text = [&language](std::string_view id) {
            const Translation* entry = LocalizeData::Find(language.data.collection.htpWords, id);
            EXPECT_NE(entry, nullptr) << language.data.collection.language << " has no " << id;
            return entry != nullptr ? entry->translatedWord : std::string();
        };
        const std::string& name = language.data.collection.language;
        // Braces make a list with this one count, so the text must be a single part.
        EXPECT_EQ(LetterCounts(text("htp_p1_content")), Counts{HowToPlayPopup::kPage1Boxes}) << name;
        // Parentheses make three equal counts; braces would make a list of the two numbers
        // instead.
        EXPECT_EQ(LetterCounts(text("htp_p2_content")), Counts(3, HowToPlayPopup::kPage2Boxes)) << name;
        const Counts circle = LetterCounts(text("htp_p3_content_circle"));
        std::size_t circleLetters = 0;
        // Only the total matters for the circle, however many parts the text splits into.
        for (const std::size_t count : circle) {
            circleLetters += count;
        }
        EXPECT_EQ(circleLetters, HowToPlayPopup::kPage3CircleBoxes) << name;
        const Counts words = LetterCounts(text("htp_p3_content_words"));
        // Here the number of words is fixed, while each may have any length above zero.
        EXPECT_EQ(words.size(), HowToPlayPopup::kPage3WordBoxes) << name;
        for (const std::size_t count : words) {
            EXPECT_GT(count, 0u) << name << ": an empty bonus word";
        }
        // The outer parentheses keep the macro from taking the comma inside the braces as the end
        // of its argument.
        EXPECT_EQ(LetterCounts(text("htp_p5_content")), (Counts{HowToPlayPopup::kPage5Boxes1, HowToPlayPopup::kPage5Boxes2}))
            << name;
    }
}

} // namespace
} // namespace Tormelin::Localization
