#pragma once
#include <string>
#include <vector>
#include "game/core/LevelData.h"
#include "game/core/MulticastEvent.h"
#include "game/core/TextAsset.h"

namespace engine {
class AssetBundle;
}

namespace PTQ {

// One chapter of the catalogue: its name, its level files in the language in force, its art
// and where that art is delivered from.
class PackInfo {
public:
    // Internal name; key of the chapter's background and base of its art names.
    std::string packName;
    // Replaced by the catalogue builder with the language's files.
    std::vector<TextAsset> levelFiles;
    // The name in the language in force; set by the catalogue builder.
    std::string displayName;
    // Names of the loaded thumbnail texture and background template; empty until the
    // chapter's art is there (built in, or unpacked from its pack).
    std::string thumbnailTexture;
    std::string bgPrefab;
    // The downloadable art pack holding this chapter's art; empty for a built-in chapter.
    std::string assetBundleName;
    std::string bundleURL;
    std::string androidBundleURL;
    // Raised when the chapter's art has been unpacked from its pack and can be shown.
    MulticastEvent<> OnAssetUnpacked;

    bool IsAssetBundle() const { return !assetBundleName.empty(); }
    // Whether the chapter can be entered and its background shown.
    bool CanLoadChapter() const { return assetBundleName.empty() || !bgPrefab.empty(); }
    // Built-in art ships with the game; a downloaded chapter's thumbnail is there once unpacked.
    bool HasThumbnail() const { return assetBundleName.empty() || !thumbnailTexture.empty(); }
    // packName in lower case without spaces: the base of the art names inside a pack.
    std::string GetSanitizedPackName() const;
    std::string ThumbnailName() const { return GetSanitizedPackName() + "_thumb"; }
    std::string BackgroundName() const { return GetSanitizedPackName() + "_bg"; }
    // Loads the chapter's thumbnail and background from its delivered pack into the art library
    // (each left empty when the pack lacks it), then raises OnAssetUnpacked.
    void UpdateAssetBundle(engine::AssetBundle& bundle);

    int PackNumber() const { return packNumber; }
    void SetPackNumber(int value) { packNumber = value; }
    std::vector<LevelData>& LevelDatas() { return levelDatas; }
    const std::vector<LevelData>& LevelDatas() const { return levelDatas; }
    void SetLevelDatas(std::vector<LevelData> value) { levelDatas = std::move(value); }

private:
    int packNumber = 0;
    std::vector<LevelData> levelDatas;
};

} // namespace PTQ
