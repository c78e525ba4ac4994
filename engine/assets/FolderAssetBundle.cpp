/*
 * Reads textures and templates from the files of one folder. LoadTexture and LoadTemplate both go
 * through ReadFile, which checks the name, the file's presence and its size before reading, and
 * logs the reason when it gives nothing. The bytes then go to the PNG loader or the JSON parser,
 * and a parsed template is given this bundle as the source of its images. Each load reads the disk
 * again, as nothing is cached here.
 */
#include "engine/assets/FolderAssetBundle.h"
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/assets/JsonTemplate.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/TextureLoader.h"

namespace engine {

namespace {

constexpr std::size_t kLongestName = 128;
// Far above any picture or template the game ships; a larger file is no art of ours.
constexpr std::uintmax_t kLargestFile = 64u * 1024u * 1024u;

} // namespace

std::shared_ptr<FolderAssetBundle> FolderAssetBundle::Open(std::string name, std::filesystem::path folder) {
    // With an error code the query does not throw; a folder that cannot be examined counts as
    // missing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error(fmt::format("[AssetBundle] the bundle '{}' has no folder at {}", name, folder.string()));
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<FolderAssetBundle>(new FolderAssetBundle(std::move(name), std::move(folder)));
}

FolderAssetBundle::FolderAssetBundle(std::string name, std::filesystem::path folder)
    : name(std::move(name)), folder(std::move(folder)) {}

// The ranges are spelt out, so accented letters are refused whatever the locale. Dots and slashes
// fail too: "board_2" passes, while "../board" and "board.png" do not, the extension being added
// by ReadFile.
bool FolderAssetBundle::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName)
        return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<std::string> FolderAssetBundle::ReadFile(std::string_view entry, std::string_view extension,
                                                       std::string_view what) const {
    if (!IsPlainName(entry)) {
        Log::Error(fmt::format("[AssetBundle] '{}' refused the {} name '{}': only letters, digits, '_' and '-' are looked up",
                               name, what, entry));
        return std::nullopt;
    }
    const std::filesystem::path path = folder / fmt::format("{}.{}", entry, extension);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Warning(fmt::format("[AssetBundle] '{}' holds no {} '{}'", name, what, entry));
        return std::nullopt;
    }
    // Measured before the file is opened, so an oversized one is never brought into memory.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestFile) {
        Log::Error(fmt::format("[AssetBundle] '{}': the {} '{}' is too large or cannot be measured", name, what, entry));
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    std::string bytes;
    if (stream.is_open())
        bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    // An empty file is not a failure here: it gives an empty string, and the decoder or parser has
    // to judge it.
    if (!stream.is_open() || stream.bad()) {
        Log::Error(fmt::format("[AssetBundle] '{}': the {} '{}' cannot be read", name, what, entry));
        return std::nullopt;
    }
    return bytes;
}

TextureId FolderAssetBundle::LoadTexture(std::string_view textureName) {
    const std::optional<std::string> bytes = ReadFile(textureName, "png", "texture");
    if (!bytes)
        return NoTexture;
    std::string error;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const TextureId texture = TextureLoader::FromPng(std::span<const std::uint8_t>(data, bytes->size()), error);
    if (texture == NoTexture)
        Log::Error(fmt::format("[AssetBundle] '{}': the texture '{}' cannot be made: {}", name, textureName, error));
    return texture;
}

Template FolderAssetBundle::LoadTemplate(std::string_view templateName) {
    const std::optional<std::string> text = ReadFile(templateName, "json", "template");
    if (!text)
        return {};
    nlohmann::json document;
    try {
        document = JsonText::Parse(*text);
    } catch (const nlohmann::json::exception& error) {
        Log::Error(fmt::format("[AssetBundle] '{}': the template '{}' is not JSON: {}", name, templateName, error.what()));
        return {};
    }
    // Images named by the template are loaded through this bundle's LoadTexture, so they pass the
    // same name and size checks.
    return JsonTemplate::Read(std::string(templateName), document, *this);
}

} // namespace engine
