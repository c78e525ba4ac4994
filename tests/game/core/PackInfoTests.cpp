/*
 * Checks how a pack derives its art names from its display name, and how the loaded art decides
 * what a chapter may do. A pack without an asset bundle name counts as built in and needs no
 * delivered art.
 */
#include "game/core/PackInfo.h"
#include <gtest/gtest.h>

namespace PTQ {
namespace {

TEST(PackInfoTest, ArtNamesComeFromThePackNameLowerCasedWithoutSpaces) {
    PackInfo pack;
    pack.packName = "Golden Gate";
    pack.assetBundleName = "coast_pack";
    // The bundle name "coast_pack" plays no part in the art names.
    EXPECT_EQ(pack.GetSanitizedPackName(), "goldengate");
    EXPECT_EQ(pack.ThumbnailName(), "goldengate_thumb");
    EXPECT_EQ(pack.BackgroundName(), "goldengate_bg");
}

TEST(PackInfoTest, APackChapterOpensAndShowsItsThumbnailOnlyOnceThatArtIsLoaded) {
    struct Case {
        const char* assetBundleName;
        const char* thumbnail;
        const char* background;
        bool canLoad;
        bool hasThumbnail;
    };
    const Case cases[] = {
        {"", "", "", true, true},                                // built in
        {"coast_pack", "", "", false, false},                    // not delivered yet
        {"coast_pack", "goldengate_thumb", "", false, true},     // the pack lacked the background
        {"coast_pack", "", "goldengate_bg", true, false},        // and this one the thumbnail
    };
    // Opening depends on the background and showing the thumbnail on the thumbnail, each on its
    // own. For "coast_pack" with just a thumbnail, CanLoadChapter is false while HasThumbnail is
    // true.
    for (const Case& c : cases) {
        PackInfo pack;
        pack.assetBundleName = c.assetBundleName;
        pack.thumbnailTexture = c.thumbnail;
        pack.bgPrefab = c.background;
        EXPECT_EQ(pack.CanLoadChapter(), c.canLoad) << c.assetBundleName << "/" << c.thumbnail << "/" << c.background;
        EXPECT_EQ(pack.HasThumbnail(), c.hasThumbnail) << c.assetBundleName << "/" << c.thumbnail;
        EXPECT_EQ(pack.IsAssetBundle(), *c.assetBundleName != '\0');
    }
}

} // namespace
} // namespace PTQ
