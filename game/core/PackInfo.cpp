/*
 * Derives a chapter's art names from its own name and uses them to move its art from a pack into
 * the shared library.
 */
#include "game/core/PackInfo.h"
#include <algorithm>
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/text/TextCase.h"

namespace PTQ {

std::string PackInfo::GetSanitizedPackName() const {
    // "Ice Cave" becomes "icecave", so its thumbnail is "icecave_thumb".
    std::string name = engine::TextCase::Lower(packName, "en");
    std::erase(name, ' ');
    return name;
}

// The names come from the chapter's own name, not the pack's: several chapters share a pack.
void PackInfo::UpdateAssetBundle(engine::AssetBundle& bundle) {
    const std::string thumbnail = ThumbnailName();
    const engine::TextureId texture = bundle.LoadTexture(thumbnail);
    // Cleared first, so a pack without the texture leaves no earlier name behind.
    thumbnailTexture.clear();
    if (texture != engine::NoTexture) {
        engine::AssetLibrary::AddTexture(thumbnail, texture);
        thumbnailTexture = thumbnail;
    }
    const engine::Template background = bundle.LoadTemplate(BackgroundName());
    bgPrefab.clear();
    if (!background.IsEmpty()) {
        engine::AssetLibrary::AddTemplate(background);
        bgPrefab = background.Name();
    }
    // Raised last, so handlers find both names already set.
    OnAssetUnpacked.Raise();
}

} // namespace PTQ
