/*
 * Takes the program from its command line to its exit status. main checks the options and folders,
 * picks a renderer and hands both to RunGame, which builds the app and its services, runs the
 * scenes and takes them down again. The renderer is owned by main because the services in RunGame
 * keep pointing at it until they are destroyed. The status is 2 for a bad command line, 1 for a
 * failed start or an unsaved screenshot, and 0 otherwise.
 */
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include "app/FirstFrameLog.h"
#include "app/GameServices.h"
#include "app/LaunchOptions.h"
#include "app/QuitOnSignal.h"
#include "app/WindowSettings.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/VirtualClock.h"
#include "engine/device/Device.h"
#include "engine/input/SdlEventSource.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/scenes/GameScenes.h"

namespace {

using PTQ::LaunchOptions;
using PTQ::WindowSettings;

// The kernel's link gives the real binary however it was started. argv0 is only the fallback, and
// made absolute against the current folder it misses a program found through PATH.
std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : self;
}

// SDL falls back to an invisible offscreen driver when there is no display; nobody could see
// or close that window. Asking for a driver by name (SDL_VIDEODRIVER) is respected.
bool HasRealDisplay() {
    // SDL returns null until its video part is initialised, and a string_view must not be built
    // from null. For a useful answer call this after SDL_Init.
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    return !invisible || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// Returns the exit status, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "glyphstead: %s\n", message.c_str());
    return 1;
}

// Runs the scenes until the window closes, a signal arrives or the frames are done.
int RunGame(const LaunchOptions& options, const WindowSettings& settings, bool windowed, engine::Renderer& renderer,
            std::shared_ptr<engine::FontLibrary> fonts) {
    // Opened inside the user folder, which main has already created. The save hook reaches this
    // store through Current, so it has to stay current for the whole run.
    engine::SettingsStore store(options.userDir / "settings.db");
    engine::SettingsStore::SetCurrent(&store);
    // Only --headless brings the virtual clock; a run with just --screenshot keeps the app's
    // default one.
    auto app = options.headless ? std::make_unique<engine::App>(std::make_unique<engine::VirtualClock>())
                                : std::make_unique<engine::App>();
    engine::ScreenSpace::SetWindowSize(
        {static_cast<float>(settings.window.width), static_cast<float>(settings.window.height)});
    engine::Device::SetDesktopIntegration(windowed);
    engine::Device::SetTargetFrameRate(settings.targetFrameRate);
    // The window shows no more than its configured rate; a page asking for more would only
    // draw frames nobody sees.
    engine::Device::SetFrameRateCeiling(windowed ? settings.targetFrameRate : 0);
    // Installed before the services are built, so a signal during loading is remembered until the
    // first poll.
    PTQ::QuitOnSignal quitOnSignal;
    app->AddService(quitOnSignal);
    // Declared outside the block below because the input service inside it is given this source
    // and must not outlive it.
    engine::SdlEventSource events;
    {
        // Only a player at the window reaches the real network; every other run has the stand-in.
        const bool realNetwork = windowed && !options.offline;
        // The values follow the order of Setup's fields: windowed fills both audible and adPages,
        // with realNetwork between them. Swapping two of the flags would still compile.
        const PTQ::GameServices::Setup setup{options.dataDir, options.platformFile, options.offline, windowed,
                                             realNetwork, windowed, options.userDir};
        // Lives only to the end of this block, because its destructor removes services from the
        // app, which must still exist then.
        PTQ::GameServices services(*app, renderer, std::move(fonts), windowed ? &events : nullptr, setup);
        engine::Log::Info("[App] data " + options.dataDir.string() + ", user folder " + options.userDir.string() +
                          ", language " + engine::Device::SystemLanguage() + ", " + services.NetworkName() +
                          (options.platformFile.empty() ? "" : ", platform " + options.platformFile.string()));
        PTQ::FirstFrameLog firstFrame;
        if (windowed) {
            // A window at rest keeps its last picture instead of drawing the same one again.
            services.UI().SetRedraw(engine::UIService::Redraw::WhenChanged);
            // Added after the services so that its render stage comes after the UI's, which
            // presents the frame.
            app->AddService(firstFrame);
        }
        // The scenes are registered before the first one is loaded by name, and after the services
        // whose audio they are given.
        PTQ::GameScenes::Register({options.dataDir, services.Audio(), options.backgrounds});
        engine::SceneManager::LoadScene(PTQ::GameScenes::splash);
        // 0 stands for no limit; the parser refuses it as a value for --frames, so the two cannot
        // be confused.
        app->Run(options.frames.value_or(0));
        // firstFrame is a local of this block, so it must be out of the app before the block ends.
        app->RemoveService(firstFrame);
    }
    app->RemoveService(quitOnSignal);

    int status = 0;
    // The renderer still holds the last frame after the loop. A failed save only changes the
    // status, so the teardown below still runs.
    if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot.string())) {
        status = Fail("the screenshot could not be saved to " + options.screenshot.string());
    }
    // The app goes while the store is still current, so anything its teardown does can still find
    // the settings.
    app.reset();
    engine::SettingsStore::SetCurrent(nullptr);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    LaunchOptions::Parsed parsed = LaunchOptions::Parse(arguments);
    if (!parsed.error.empty()) {
        // A mistake prints the usage to stderr with status 2, while --help below prints it to
        // stdout with 0.
        std::fprintf(stderr, "glyphstead: %s\n\n%s", parsed.error.c_str(), LaunchOptions::Usage().c_str());
        return 2;
    }
    LaunchOptions& options = parsed.options;
    // Answered before any folder is looked at, so the help works without game data.
    if (options.help) {
        std::fputs(LaunchOptions::Usage().c_str(), stdout);
        return 0;
    }
    // A player at the terminal hears of problems only; the whole story is one flag away.
    engine::Log::SetConsoleLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);

    if (options.dataDir.empty()) {
        options.dataDir = LaunchOptions::DefaultDataDir(ExecutablePath(argv[0]));
    }
    const std::filesystem::path appJson = options.dataDir / "config/app.json";
    // One test covers a mistyped --data and a default folder that is not there.
    if (!std::filesystem::is_regular_file(appJson)) {
        return Fail("no game data at " + options.dataDir.string() + " (give the data folder with --data DIR)");
    }
    if (options.userDir.empty()) {
        options.userDir = LaunchOptions::DefaultUserDir();
    }
    std::error_code folderError;
    // A folder that already exists is not an error here, so later runs pass as the first one does.
    std::filesystem::create_directories(options.userDir, folderError);
    if (folderError) {
        return Fail("cannot create the user folder " + options.userDir.string() + ": " + folderError.message());
    }
    if (!options.platformFile.empty() && !std::filesystem::is_regular_file(options.platformFile)) {
        return Fail("no platform file at " + options.platformFile.string());
    }
    // The same file is read again by WindowSettings::Load below. Here a failure ends the start,
    // there it only costs the window its configured values.
    if (!engine::Device::LoadConfig(appJson)) {
        return Fail("the app configuration " + appJson.string() + " cannot be read");
    }
    if (!options.language.empty()) {
        engine::Device::SetLanguageOverride(options.language);
    }
    WindowSettings settings = WindowSettings::Load(appJson);
    // The drawing mode is not read from the file, so without --renderer it keeps the default of
    // WindowOptions.
    if (options.drawing) {
        settings.window.drawing = *options.drawing;
    }

    // A screenshot is drawn offscreen; a headless run draws nothing and runs on a virtual clock.
    const bool windowed = !options.headless && options.screenshot.empty();
    auto fonts = std::make_shared<engine::FontLibrary>(options.dataDir / "fonts");
    const engine::Vec2i outputSize{settings.window.width, settings.window.height};
    std::unique_ptr<engine::Renderer> renderer;
    if (windowed) {
        // SDL is initialised only for a windowed run. From here on each early return in this
        // branch has to call SDL_Quit first.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            return Fail(std::string("no display (") + SDL_GetError() +
                        "); to run without one: glyphstead --headless --frames 600");
        }
        if (!HasRealDisplay()) {
            SDL_Quit();
            return Fail("no display to open a window on; to run without one: glyphstead --headless --frames 600");
        }
        std::string error;
        renderer = engine::SdlWindowRenderer::Open(fonts, settings.window, error);
        if (!renderer) {
            SDL_Quit();
            return Fail("no window could be opened (" + error + "); to run without one: glyphstead --headless --frames 600");
        }
    } else if (!options.screenshot.empty() || options.backgrounds == PTQ::BackgroundVariantKind::Screenshot) {
        // The capture saves pictures, so it draws even without a window.
        renderer = std::make_unique<engine::SoftwareRenderer>(fonts, outputSize);
    } else {
        // Nothing is drawn, but the output size is still passed on.
        renderer = std::make_unique<engine::NullRenderer>(outputSize);
    }

    const int status = RunGame(options, settings, windowed, *renderer, fonts);
    // The window has to be destroyed before SDL_Quit shuts down the video system it belongs to.
    renderer.reset();
    if (windowed) {
        SDL_Quit();
    }
    return status;
}
