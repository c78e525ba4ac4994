/*
 * Checks the game from the outside in: scene changes and saving in a headless harness, the parsing
 * of launch options, and the built binary run as a child process. The in-process tests drive
 * frames by hand and reopen the settings file to see what reached the disk. The binary tests go
 * through RunGame, which returns the exit code and the combined output, and keep their profile in
 * a temporary folder that disappears with the test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "app/LaunchOptions.h"
#include "app/SettingsSaveHook.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestApp.h"
#include "engine/storage/SettingsStore.h"
#include "game/scenes/GameScenes.h"
#include "tests/e2e/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// Owns a fresh folder and removes it with its contents on destruction. It should not be copied,
// because the first copy to go would delete the folder under the other.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "glyphstead-e2e-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of a
        // string and not a literal.
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
};

struct RunResult {
    int status;
    std::string output;
};

RunResult RunGame(const std::string& arguments) {
    // The shell splits the arguments at spaces, so paths passed in must not contain any. Standard
    // error is joined to standard output because popen reads the latter alone.
    const std::string command = std::string(GLYPHSTEAD_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    // A line longer than 511 characters arrives in pieces, which are joined again here. Reading to
    // the end before pclose keeps the child from blocking on a full pipe.
    while (pipe != nullptr && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    // An exit code is given only for a normal exit; a pipe that could not be opened and a child
    // ended by a signal both give -1, which no test expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(GameScenesHeadless, SplashRunsThenGameTakesOver) {
    PTQ::GameHarness game;
    engine::SceneManager::LoadScene(PTQ::GameScenes::splash);
    game.App().RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Splash");
    game.Screenshot("splash");
    // The token outlives the object, so the check after the scene change can tell that the splash
    // was destroyed without touching a dangling pointer.
    const engine::LifetimeToken splash = engine::SceneManager::ActiveScene().FindRoot("Splash")->Token();
    ASSERT_TRUE(game.App().RunUntil([] { return engine::SceneManager::ActiveScene().Name() == "Game"; }, 10.0));
    EXPECT_FALSE(splash.Alive());
    EXPECT_NE(engine::SceneManager::ActiveScene().FindRoot("Game"), nullptr);
    // Ten more frames show that the game scene stays and is not just passed through.
    game.App().RunFrames(10);
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Game");
    game.Screenshot("game");
}

TEST(GameScenesHeadless, QuittingSavesTheSettingsStore) {
    PTQ::GameHarness game;
    ASSERT_TRUE(game.StartGame());
    game.Settings().SetInt("HINT_KEY", 3);
    // Quit is requested before Run, so the loop ends by itself and the saving on the way out is
    // what gets tested.
    game.App().Quit();
    game.App().Run();
    // A second store reads the file while the game's own store still exists, so the value must
    // have come from the disk and not from memory.
    const engine::SettingsStore reopened(game.UserDir() / "settings.db");
    EXPECT_EQ(reopened.GetInt("HINT_KEY"), 3);
}

// A component that writes a setting when the app goes to the background, as the save manager does.
class WritesOnPause : public engine::Component {
protected:
    void OnApplicationPause(bool paused) override {
        if (paused) {
            engine::SettingsStore::Current()->SetString("GAME_PROGRESS", "{}");
        }
    }
};

TEST(SettingsSaveHook, WritesWhatPauseHandlersStoredToDisk) {
    TempFolder folder;
    const fs::path file = folder.path / "settings.db";
    {
        engine::TestApp app;
        engine::SettingsStore store(file);
        engine::SettingsStore::SetCurrent(&store);
        PTQ::SettingsSaveHook hook;
        // The hook must be a service before Pause for it to take part in the pause. It is removed
        // again before the block ends, since it is destroyed ahead of the app, which was declared
        // earlier.
        app.AddService(hook);
        engine::GameObject::Create("saver").AddComponent<WritesOnPause>();
        app.Pause(true);
        app.RemoveService(hook);
        // Clears the global pointer while the store is still alive; left set, it would dangle once
        // the block ends.
        engine::SettingsStore::SetCurrent(nullptr);
    }
    const engine::SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("GAME_PROGRESS"), "{}");
}

// One row of the table below: a command line and the exact message it must produce. The views
// point at string literals, so they stay valid for the whole run.
struct ParseCase {
    std::vector<std::string_view> arguments;
    std::string error;
};

class LaunchOptionErrors : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LaunchOptionErrors, NameTheBadArgument) {
    const auto parsed = PTQ::LaunchOptions::Parse(GetParam().arguments);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// The rows cover both ways of giving a value: "--frames 0" is out of range, "--frames=12x" has
// characters after the number, "--lang=" counts as having no value, and a plain word without
// dashes is an unknown option.
INSTANTIATE_TEST_SUITE_P(Table, LaunchOptionErrors,
                         ::testing::Values(ParseCase{{"--bogus"}, "unknown option '--bogus'"},
                                           ParseCase{{"--frames"}, "--frames needs a value"},
                                           ParseCase{{"--frames", "0"}, "--frames needs a whole number above 0, not '0'"},
                                           ParseCase{{"--frames=12x"}, "--frames needs a whole number above 0, not '12x'"},
                                           ParseCase{{"--lang="}, "--lang needs a value"},
                                           ParseCase{{"--headless=yes"}, "--headless takes no value"},
                                           ParseCase{{"--renderer", "opengl"},
                                                     "--renderer is software or accelerated, not 'opengl'"},
                                           ParseCase{{"--renderer"}, "--renderer needs a value"},
                                           ParseCase{{"game.json"}, "unknown option 'game.json'"}));

TEST(LaunchOptions, ReadEveryFlagInBothForms) {
    // Mixes "--flag value" with "--flag=value" in one command line, so a value taken from the
    // wrong argument would shift the ones after it and show up below.
    const std::vector<std::string_view> arguments{"--headless", "--frames", "30", "--screenshot=shot.png",
                                                  "--data", "d", "--user-dir", "u", "--lang=ru", "--offline", "--verbose",
                                                  "--platform", "p.json", "--renderer=software"};
    const auto parsed = PTQ::LaunchOptions::Parse(arguments);
    ASSERT_EQ(parsed.error, "");
    const PTQ::LaunchOptions& options = parsed.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.userDir, "u");
    EXPECT_EQ(options.language, "ru");
    EXPECT_TRUE(options.offline);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.platformFile, "p.json");
    EXPECT_EQ(options.drawing, engine::WindowOptions::Drawing::Software);
    const std::vector<std::string_view> accelerated{"--renderer", "accelerated"};
    EXPECT_EQ(PTQ::LaunchOptions::Parse(accelerated).options.drawing, engine::WindowOptions::Drawing::Accelerated);
    EXPECT_EQ(PTQ::LaunchOptions::Parse({}).options.drawing, std::nullopt) << "the game chooses";
}

TEST(GameBinary, RunsHeadlessForTheGivenFramesAndLeavesItsSettingsFile) {
    TempFolder folder;
    // Enough frames at the splash's 120 a second for it to hand over to the game.
    const RunResult run = RunGame("--headless --offline --verbose --frames 600 --user-dir " + folder.path.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("loaded 'Game'"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(folder.path / "settings.db"));
}

// The console tells a player of warnings and errors only; --verbose tells everything.
TEST(GameBinary, PrintsOnlyWarningsAndErrorsUnlessVerbose) {
    TempFolder folder;
    const RunResult quiet = RunGame("--headless --offline --frames 30 --user-dir " + folder.path.string());
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("[debug]"), std::string::npos) << quiet.output;
    // The counterpart that gives the quiet check its meaning: the same game with --verbose does
    // print both tags, so their absence above is due to the filter.
    const RunResult verbose = RunGame("--headless --offline --verbose --frames 30 --user-dir " + folder.path.string());
    EXPECT_NE(verbose.output.find("[info]"), std::string::npos);
    EXPECT_NE(verbose.output.find("[debug]"), std::string::npos);
}

// --lang stands for the device's language: it picks the language of a new profile, and a
// profile keeps its own afterwards.
TEST(GameBinary, LangChoosesTheLanguageOfANewProfileOnly) {
    TempFolder folder;
    // Both runs share the user folder, so the second finds the profile that the first one left,
    // with its language already chosen.
    const std::string run = "--headless --offline --verbose --frames 30 --user-dir " + folder.path.string();
    const RunResult first = RunGame(run + " --lang ru");
    EXPECT_NE(first.output.find("hasLanguageSelected:False language:ru"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("ChangeLanguage :Russian"), std::string::npos);
    const RunResult again = RunGame(run + " --lang pt");
    EXPECT_NE(again.output.find("hasLanguageSelected:True"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("ChangeLanguage :Russian"), std::string::npos) << "the profile keeps Russian";
    EXPECT_EQ(again.output.find("ChangeLanguage :Portuguese"), std::string::npos);
}

TEST(GameBinary, SavesAScreenshotOfTheLastFrame) {
    TempFolder folder;
    const fs::path shot = folder.path / "shot.png";
    const RunResult run = RunGame("--screenshot " + shot.string() + " --frames 3 --user-dir " + folder.path.string());
    EXPECT_EQ(run.status, 0) << run.output;
    // file_size throws when the file is missing, so an unsaved screenshot fails the test just as
    // an empty one does.
    EXPECT_GT(fs::file_size(shot), 0u);
}

// Three exit codes are told apart: 2 for a bad command line, 0 for help that was asked for, and 1
// when the options are fine but the data folder holds no game.
TEST(GameBinary, RejectsBadFlagsWithTheUsageAndExplainsMissingData) {
    const RunResult bad = RunGame("--frames -3");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("Usage: glyphstead"), std::string::npos);
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    // The new folder is empty, which makes it a data path that exists but has no game in it.
    TempFolder folder;
    const RunResult noData = RunGame("--headless --frames 1 --data " + folder.path.string());
    EXPECT_EQ(noData.status, 1);
    EXPECT_NE(noData.output.find("no game data at"), std::string::npos);
}

} // namespace
