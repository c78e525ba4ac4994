/*
 * Turns the command line into a LaunchOptions value and works out the default folders. Parse
 * splits each argument into a name and an optional inline value, asks TakesValue whether the
 * option needs one, and lets Apply convert and store it. An empty error string means success
 * throughout, and the first error ends the parse. The defaults are not filled in by Parse: an
 * empty path means the option was not given, and the caller then asks for the default.
 */
#include "app/LaunchOptions.h"
#include <charconv>
#include <cstdlib>
#include <system_error>

namespace PTQ {

namespace {

// An option with a value must be named both here and in Apply. Named only here, it would be
// accepted and have no effect; named only in Apply, it would be reported as unknown.
bool TakesValue(std::string_view name) {
#ifdef GLYPHSTEAD_DEVTOOLS
    // In a build without the developer tools this test is gone, so "--backgrounds capture" ends as
    // an unknown option.
    if (name == "--backgrounds") {
        return true;
    }
#endif
    return name == "--frames" || name == "--screenshot" || name == "--data" || name == "--user-dir" ||
           name == "--lang" || name == "--platform" || name == "--renderer";
}

// Stores one value in the options, or returns the message to show and leaves the field as it was.
std::string Apply(LaunchOptions& options, std::string_view name, std::string_view value) {
    if (name == "--frames") {
        std::int64_t frames = 0;
        // from_chars stops at the first character that is no digit, so the end check is what
        // refuses "12x", where it stops at the x. A number too large for 64 bits comes back as an
        // error, and 0 and -5 parse but fail the last test. "600" passes all three.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
        if (error != std::errc() || end != value.data() + value.size() || frames <= 0) {
            return "--frames needs a whole number above 0, not '" + std::string(value) + "'";
        }
        options.frames = frames;
    } else if (name == "--screenshot") {
        options.screenshot = value;
    } else if (name == "--data") {
        options.dataDir = value;
    } else if (name == "--user-dir") {
        options.userDir = value;
    } else if (name == "--lang") {
        options.language = value;
    } else if (name == "--platform") {
        options.platformFile = value;
    } else if (name == "--renderer") {
        if (value == "software") {
            options.drawing = engine::WindowOptions::Drawing::Software;
        } else if (value == "accelerated") {
            options.drawing = engine::WindowOptions::Drawing::Accelerated;
        } else {
            return "--renderer is software or accelerated, not '" + std::string(value) + "'";
        }
    } else if (name == "--backgrounds") {
        // Reached only in developer builds, because elsewhere TakesValue does not let the name
        // through.
        if (value == "capture") {
            options.backgrounds = BackgroundVariantKind::Screenshot;
        } else if (value == "campaign") {
            options.backgrounds = BackgroundVariantKind::AdCampaign;
        } else {
            return "--backgrounds is capture or campaign, not '" + std::string(value) + "'";
        }
    }
    return {};
}

} // namespace

// A repeated option overwrites the earlier one, so "--frames 5 --frames 9" gives 9. After an error
// the options hold whatever was read before it, so check the error before using them.
LaunchOptions::Parsed LaunchOptions::Parse(std::span<const std::string_view> arguments) {
    Parsed parsed;
    LaunchOptions& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--data=a=b" is the name "--data" with the value "a=b".
        // Arguments without the two dashes are left whole.
        if (const std::size_t equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            // The value has to be cut out first, because the next line shortens the name it is cut
            // from.
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (TakesValue(name)) {
            if (!inlineValue && i + 1 >= arguments.size()) {
                parsed.error = std::string(name) + " needs a value";
                return parsed;
            }
            // Taking the next argument also advances the loop past it. It is taken as it stands,
            // even when it begins with dashes.
            const std::string_view value = inlineValue ? *inlineValue : arguments[++i];
            // Catches "--data=" and an empty quoted argument. An empty value stored in a path
            // would look as if the option had never been given.
            if (value.empty()) {
                parsed.error = std::string(name) + " needs a value";
                return parsed;
            }
            if (std::string error = Apply(options, name, value); !error.empty()) {
                parsed.error = std::move(error);
                return parsed;
            }
            continue;
        }
        // A plain switch refuses a value, so "--headless=0" is an error and does not quietly turn
        // headless on.
        if (inlineValue) {
            parsed.error = std::string(name) + " takes no value";
            return parsed;
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--offline") {
            options.offline = true;
        } else if (name == "--verbose") {
            options.verbose = true;
        } else {
            // Stray words that are not options end here too, since no positional arguments are
            // taken.
            parsed.error = "unknown option '" + std::string(name) + "'";
            return parsed;
        }
    }
    return parsed;
}

// The text is kept by hand, so a change to the options above needs one here. The last line is
// appended separately to keep --help at the end when the developer option is listed.
std::string LaunchOptions::Usage() {
    std::string usage =
           "Usage: glyphstead [options]\n"
           "  --headless          run without a window (virtual clock, nothing drawn, the local\n"
           "                      network stand-in instead of the network)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   draw offscreen and save the last frame as a PNG\n"
           "  --data DIR          the game's data folder\n"
           "  --user-dir DIR      where settings and progress are kept\n"
           "  --lang CODE         the device's language (en, ru, pt): a new profile starts in it;\n"
           "                      a profile keeps the language it already has\n"
           "  --offline           behave as if there were no network\n"
           "  --platform FILE     behaviour of the local stand-ins for outside services\n"
           "  --renderer KIND     draw the window with SDL's software renderer or an accelerated\n"
           "                      one (software, accelerated); by default software only where\n"
           "                      the machine's OpenGL is itself drawn in software\n"
           "  --verbose           print every log line, not only warnings and errors\n";
#ifdef GLYPHSTEAD_DEVTOOLS
    usage += "  --backgrounds KIND  capture: save four pictures of the day of each background\n"
             "                      listed in data/config/devtools.json into the user folder;\n"
             "                      campaign: show its chosen background on its own day\n";
#endif
    usage += "  --help              show this text\n";
    return usage;
}

std::filesystem::path LaunchOptions::DefaultUserDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be a bare
    // relative "glyphstead".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "glyphstead";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local/share/glyphstead";
    }
    // With neither variable set, the folder depends on where the program was started.
    return std::filesystem::current_path() / "glyphstead-data";
}

std::filesystem::path LaunchOptions::DefaultDataDir(const std::filesystem::path& executable) {
    const std::filesystem::path sourceData = GLYPHSTEAD_DEFAULT_DATA_DIR;
    std::error_code error;
    // The overload with an error code returns false for a folder that is missing or cannot be
    // examined, where the other could throw.
    if (std::filesystem::is_directory(sourceData, error)) {
        return sourceData;
    }
    // Needs a path with a folder in it: for a bare "glyphstead" the parent is empty and this would
    // be "data" in the current folder.
    return executable.parent_path() / "data";
}

} // namespace PTQ
