#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "engine/assets/AssetBundle.h"

namespace engine {

// A pack of art laid out in one folder: textures as <name>.png, templates as <name>.json (see
// JsonTemplate). Only plain names (letters, digits, '_' and '-') are looked up, so a name never
// reaches outside the folder; any other is refused before the disk is touched. Textures are made
// in the renderer in use (TextureLoader) and belong to the caller.
class FolderAssetBundle : public AssetBundle {
public:
    // nullptr, logged, when the folder is not there.
    static std::shared_ptr<FolderAssetBundle> Open(std::string name, std::filesystem::path folder);

    static bool IsPlainName(std::string_view name);

    const std::string& Name() const override { return name; }
    TextureId LoadTexture(std::string_view textureName) override;
    Template LoadTemplate(std::string_view templateName) override;

private:
    FolderAssetBundle(std::string name, std::filesystem::path folder);

    // The file's bytes; nothing (logged unless it is simply missing) when it cannot be read.
    std::optional<std::string> ReadFile(std::string_view entry, std::string_view extension, std::string_view what) const;

    std::string name;
    std::filesystem::path folder;
};

} // namespace engine
