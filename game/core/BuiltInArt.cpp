/*
 * Fills the art library from a folder and points the chapters at what is there. For each chapter
 * without its own bundle it works out two art names, loads what the library lacks, then asks the
 * library again and stores only the names it can serve.
 */
#include "game/core/BuiltInArt.h"
#include <memory>
#include <fmt/format.h>
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/FolderAssetBundle.h"
#include "engine/core/Log.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[BuiltInArt]";

} // namespace

void BuiltInArt::Load(const std::filesystem::path& artFolder, std::vector<PackInfo>& chapters) {
    const std::shared_ptr<engine::FolderAssetBundle> bundle = engine::FolderAssetBundle::Open("built-in", artFolder);
    for (std::size_t index = 0; index < chapters.size(); ++index) {
        PackInfo& chapter = chapters[index];
        // Bundled chapters are passed over with their art fields untouched.
        if (chapter.IsAssetBundle())
            continue;
        // The tutorial happens in the first chapter's scenery.
        const PackInfo& artOf = index == 0 && chapters.size() > 1 ? chapters[1] : chapter;
        const std::string thumbnail = artOf.ThumbnailName();
        const std::string background = artOf.BackgroundName();
        // The library is asked first, so art shared by the first two chapters is loaded once. If
        // the folder did not open, art already in the library still counts.
        if (bundle && engine::AssetLibrary::Texture(thumbnail) == engine::NoTexture)
            engine::AssetLibrary::AddTexture(thumbnail, bundle->LoadTexture(thumbnail));
        if (bundle && !engine::AssetLibrary::HasTemplate(background))
            engine::AssetLibrary::AddTemplate(bundle->LoadTemplate(background));

        const bool hasThumbnail = engine::AssetLibrary::Texture(thumbnail) != engine::NoTexture;
        const bool hasBackground = engine::AssetLibrary::HasTemplate(background);
        // An empty name marks missing art, so a chapter never names a texture or template the
        // library does not hold.
        chapter.thumbnailTexture = hasThumbnail ? thumbnail : std::string();
        chapter.bgPrefab = hasBackground ? background : std::string();
        if (!hasThumbnail || !hasBackground)
            engine::Log::Error(fmt::format("{} the chapter '{}' is missing its {}; it shows without it", kTag,
                                           chapter.packName,
                                           !hasThumbnail && !hasBackground ? "thumbnail and background"
                                           : hasThumbnail                  ? "background"
                                                                           : "thumbnail"));
    }
}

} // namespace PTQ
