#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include "engine/render/WindowOptions.h"
#include "game/backgrounds/BackgroundVariantKind.h"

namespace PTQ {

// What the command line asked of the game binary.
struct LaunchOptions {
    bool help = false;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::filesystem::path screenshot;
    std::filesystem::path dataDir;
    std::filesystem::path userDir;
    std::string language;
    bool offline = false;
    bool verbose = false;
    std::filesystem::path platformFile;
    // --renderer: nothing lets the game choose.
    std::optional<engine::WindowOptions::Drawing> drawing;
    // --backgrounds (developer builds): a capture configuration of the chapter backgrounds.
    BackgroundVariantKind backgrounds = BackgroundVariantKind::Regular;

    struct Parsed;
    // Options as "--name value" or "--name=value"; the error names the offending argument.
    static Parsed Parse(std::span<const std::string_view> arguments);
    static std::string Usage();

    // $XDG_DATA_HOME/glyphstead, else ~/.local/share/glyphstead, else ./glyphstead-data.
    static std::filesystem::path DefaultUserDir();
    // The source tree's data folder when it exists, else data/ beside the binary.
    static std::filesystem::path DefaultDataDir(const std::filesystem::path& executable);
};

struct LaunchOptions::Parsed {
    LaunchOptions options;
    std::string error;
};

} // namespace PTQ
