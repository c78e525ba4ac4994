#include "game/core/PackInfo.h"
#include <gtest/gtest.h>

namespace PTQ {
namespace {

TEST(PackInfoTest, ArtNamesComeFromThePackNameLowerCasedWithoutSpaces) {
    PackInfo pack;
    pack.packName = "Golden Gate";
    pack.assetBundleName = "coast_pack";
    EXPECT_EQ(pack.GetSanitizedPackName(), "goldengate");
    EXPECT_EQ(pack.ThumbnailName(), "goldengate_thumb");
    EXPECT_EQ(pack.BackgroundName(), "goldengate_bg");
}

TEST(PackInfoTest, APackChapterOpensOnlyOnceItsBackgroundIsLoaded) {
    struct Case {
        const char* assetBundleName;
        const char* thumbnail;
        const char* background;
        bool canLoad;
    };
    const Case cases[] = {
        {"", "", "", true},                                // built in
        {"coast_pack", "", "", false},                     // not delivered yet
        {"coast_pack", "goldengate_thumb", "", false},     // the pack lacked the background
        {"coast_pack", "", "goldengate_bg", true},
    };
    for (const Case& c : cases) {
        PackInfo pack;
        pack.assetBundleName = c.assetBundleName;
        pack.thumbnailTexture = c.thumbnail;
        pack.bgPrefab = c.background;
        EXPECT_EQ(pack.CanLoadChapter(), c.canLoad) << c.assetBundleName << "/" << c.thumbnail << "/" << c.background;
        EXPECT_EQ(pack.IsAssetBundle(), *c.assetBundleName != '\0');
    }
}

} // namespace
} // namespace PTQ
