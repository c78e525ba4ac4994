/*
 * Checks the shipped praise table against the languages and tutorial levels it serves, then feeds
 * small broken tables to the parser. The first two tests read the real configuration and level
 * files, so a change to that data alone can fail them. The last builds its texts in memory and
 * expects a refusal with the reason in the log.
 */
#include "game/gameplay/PraiseTable.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "engine/core/LogCapture.h"
#include "engine/text/TextCase.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;

// Only praises named by a list are looked up. Each needs lettering in all three languages, and a
// sprite text passes if upper-casing leaves it unchanged, so "Good" would fail against "GOOD". The
// language code goes along because case rules can depend on the language.
TEST(PraiseTableTest, ShippedPraiseIsLetteredInUpperCaseInEveryLanguage) {
    const std::optional<PraiseTable> table = PraiseTable::Load(DataDir() / "config/praise.json");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->congratulatoryTexts.size(), 5u);

    // A set, so a praise used in several lists is checked once.
    std::set<std::string> used;
    for (const CongratulatoryTextData& entry : table->congratulatoryTexts) {
        used.insert(entry.ids.begin(), entry.ids.end());
    }
    used.insert(table->tutorialTexts.front().ids.begin(), table->tutorialTexts.front().ids.end());
    for (const std::string& id : used) {
        const auto lettering = std::find_if(table->localizedTexts.begin(), table->localizedTexts.end(),
                                            [&](const CongratulatorySpriteData& data) { return data.id == id; });
        // Stops the test here, as the iterator is dereferenced below.
        ASSERT_NE(lettering, table->localizedTexts.end()) << id;
        for (const LanguageType language : {LanguageType::English, LanguageType::Russian, LanguageType::Portuguese}) {
            const std::string code(LevelCatalogue::LanguageCode(language));
            const auto sprite = std::find_if(lettering->sprites.begin(), lettering->sprites.end(),
                                             [&](const LocalizedSprite& s) { return s.language == language; });
            ASSERT_NE(sprite, lettering->sprites.end()) << id << " in " << code;
            EXPECT_FALSE(sprite->sprite.empty()) << id << " in " << code;
            EXPECT_EQ(sprite->sprite, engine::TextCase::Upper(sprite->sprite, code)) << id << " in " << code;
        }
    }
}

// Every language's tutorial level gets a praise per word.
TEST(PraiseTableTest, ShippedTutorialPraisesEveryTutorialWord) {
    const std::optional<PraiseTable> table = PraiseTable::Load(DataDir() / "config/praise.json");
    ASSERT_TRUE(table);
    for (const char* code : {"en", "ru", "pt"}) {
        const std::filesystem::path file = DataDir() / "levels" / code / "chapter_00" / "level_0000.json";
        const LevelData tutorial = LevelData::FromFile(file, code);
        // Without words both counts could be 0, and the comparison below would prove nothing.
        ASSERT_FALSE(tutorial.Words().empty()) << file;
        // One list of praises serves all languages, so the three tutorials must have the same
        // number of words. A word added to just one of them fails here.
        EXPECT_EQ(table->tutorialTexts.front().ids.size(), tutorial.Words().size()) << code;
    }
}

TEST(PraiseTableTest, BadTablesAreRefusedWithTheReason) {
    const std::string lettered =
        R"("localizedTexts": [{"id": "good", "sprites": [{"language": "en", "sprite": "GOOD"},
            {"language": "ru", "sprite": "ХОРОШО"}, {"language": "pt", "sprite": "BOM"}]}])";
    const std::string lists = R"("congratulatoryTexts": [{"ids": ["good"]}], "tutorialTexts": [{"ids": ["good"]}])";
    // Shows that the two pieces are valid together, so a refusal below comes from what its row
    // changes.
    ASSERT_TRUE(PraiseTable::Parse("{" + lists + "," + lettered + "}", "valid"));

    // A row may break more than one rule. "good" lettered only in "de" also lacks the three needed
    // languages, yet the log must name the unknown one; "en" given twice must be named although
    // "ru" and "pt" are missing.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"{congratulatoryTexts", "parse"},
        {"[]", "must hold an object"},
        {"{" + lettered + R"(, "tutorialTexts": [{"ids": ["good"]}]})", "no \"congratulatoryTexts\""},
        {"{" + lettered + R"(, "congratulatoryTexts": [], "tutorialTexts": [{"ids": ["good"]}]})",
         "\"congratulatoryTexts\" must be a non-empty list"},
        {"{" + lettered + R"(, "congratulatoryTexts": [{"ids": []}], "tutorialTexts": [{"ids": ["good"]}]})",
         "congratulatoryTexts[0]: \"ids\" must be a non-empty list"},
        {"{" + lettered + R"(, "congratulatoryTexts": [{"ids": ["good"]}], "tutorialTexts": [{"ids": [3]}]})",
         "tutorialTexts[0]: every id must be a non-empty text"},
        {"{" + lists + R"(, "localizedTexts": [{"id": "good", "sprites": [{"language": "de", "sprite": "GUT"}]}]})",
         "unknown language \"de\""},
        {"{" + lists + R"(, "localizedTexts": [{"id": "good", "sprites": [{"language": "en", "sprite": "GOOD"},
            {"language": "en", "sprite": "FINE"}]}]})",
         "language \"en\" is given twice"},
        {"{" + lists + R"(, "localizedTexts": [{"id": "good", "sprites": [{"language": "en", "sprite": ""}]}]})",
         "\"sprite\" must be a non-empty text"},
        {"{" + lists + R"(, "localizedTexts": [{"id": "good", "sprites": [{"language": "en", "sprite": "GOOD"},
            {"language": "pt", "sprite": "BOM"}]}]})",
         "praise \"good\" has no lettering in \"ru\""},
        {R"({"congratulatoryTexts": [{"ids": ["good"]}], "tutorialTexts": [{"ids": ["nice"]}],)" + lettered + "}",
         "praise \"nice\" has no lettering"},
        {R"({"congratulatoryTexts": [{"ids": ["good"]}], "tutorialTexts": [{"ids": ["good"]}], "localizedTexts": [
            {"id": "good", "sprites": [{"language": "en", "sprite": "GOOD"}, {"language": "ru", "sprite": "ХОРОШО"},
            {"language": "pt", "sprite": "BOM"}]}, {"id": "good", "sprites": []}]})",
         "praise \"good\" is lettered twice"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message from an earlier row cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(PraiseTable::Parse(c.text, "praise.json")) << c.reason;
        EXPECT_TRUE(log.Contains("praise.json is not a praise table")) << c.reason;
        EXPECT_TRUE(log.Contains(c.reason)) << c.reason;
    }
}

} // namespace
} // namespace PTQ
