/*
 * Feeds three readers of promotion data small inputs written in the tests: the link filter, the
 * social media record read from JSON, and the table of art entries. The two JSON readers get input
 * that is partly wrong, and the checks show that a bad part is dropped or left at its default
 * while its good neighbours survive.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/LogCapture.h"
#include "game/core/SocialMediaCollection.h"
#include "game/menus/PromotionArt.h"
#include "game/menus/PromotionLink.h"

namespace PTQ {
namespace {

TEST(PromotionLinkTest, OnlyWebAndStorePagesOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Plain http and an upper-case "HTTPS" are both refused, so a link in the data has to spell
    // its scheme in lower case.
    for (const Case& c : {Case{"https://example.com/glyphstead", true}, Case{"market://details?id=a.b", true},
                          Case{"http://example.com/", false}, Case{"intent://scan/#Intent;end", false},
                          Case{"file:///sdcard/x", false}, Case{"javascript:alert(1)", false}, Case{"", false},
                          Case{"HTTPS://example.com/", false}}) {
        EXPECT_EQ(PromotionLink::IsAllowed(c.url), c.opens) << c.url;
    }
}

TEST(SocialMediaCollectionTest, TheLevelReadsFromANumberOrANumericTextAndEntriesKeepTheirOrder) {
    struct Case {
        const char* levelNumber;
        int level;
    };
    // The text is pasted in as raw JSON, so the quoted 12 arrives as a string and still gives 12.
    // "12a" gives 0, not 12: the whole text has to be numeric.
    for (const Case& c : {Case{"7", 7}, Case{"\"12\"", 12}, Case{"\"12a\"", 0}, Case{"true", 0}, Case{"null", 0}}) {
        const nlohmann::json node = nlohmann::json::parse(std::string(R"({"levelNumber": )") + c.levelNumber +
                                                          R"(, "data": [{"socialMediaName": "discord", "url": "https://d"},
                                                             {"socialMediaName": 5, "url": "https://x"}]})");
        engine::LogCapture log;
        SocialMediaCollection collection;
        from_json(node, collection);
        EXPECT_EQ(collection.levelNum, c.level) << c.levelNumber;
        ASSERT_EQ(collection.data.size(), 2u);
        EXPECT_EQ(collection.data[0].socialMediaName, "discord");
        // A member of the wrong form keeps its default.
        EXPECT_EQ(collection.data[1].socialMediaName, "");
        EXPECT_EQ(collection.data[1].url, "https://x");
    }
}

TEST(PromotionArtTest, PicturesNeedAGlyphAndAColour) {
    engine::LogCapture log;
    const PromotionArt art = PromotionArt::FromJson(nlohmann::json::parse(R"({
        "appThumbs": {"Anagrams": {"glyph": "e24d", "palette": "accent"}, "Bad": {"glyph": "zz", "palette": "accent"}},
        "socialIcons": {"discord": {"glyph": "e0bf"}}})"));
    ASSERT_EQ(art.appThumbs.size(), 1u);
    // The hex text "e24d" becomes the character U+E24D, whose UTF-8 bytes are EE 89 8D.
    EXPECT_EQ(art.appThumbs.at("Anagrams").glyph, "\xEE\x89\x8D");
    // The discord icon names a glyph but no palette, which is enough to drop it.
    EXPECT_TRUE(art.socialIcons.empty());
    EXPECT_TRUE(log.Contains("appThumbs.Bad"));
    EXPECT_TRUE(log.Contains("socialIcons.discord"));
}

} // namespace
} // namespace PTQ
