/*
 * Drives the debug console through a running TestApp and reads back its tabs, pages and log lines,
 * then checks the settings files behind it. The console is instantiated from its layout template
 * and needs a frame before its tabs exist; taps are injected as input and take effect in the next
 * frame. Messages reach it through the static GameDebugManager calls, which serve the one console
 * in force. The last tests need no app: they load settings from temporary files and compare the
 * shipped product list with the store's.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/LogView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"
#include "game/devtools/AdsConsoleItem.h"
#include "game/devtools/DebugConsoleLayout.h"
#include "game/devtools/DevToolsSettings.h"
#include "game/devtools/GameDebugManager.h"
#include "game/devtools/IAPConsoleItem.h"
#include "game/devtools/IAPSettings.h"
#include "game/devtools/TabItem.h"
#include "tests/TestDataDir.h"

namespace PTQ::MobileTools {
namespace {

// Throws in its first Update and then stays quiet. The flag is set before the throw, as nothing
// after it would run, so several frames yield one exception.
class Thrower : public engine::Component {
    void Update() override {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("the wheel lost a letter");
        }
    }
    bool thrown = false;
};

struct ConsoleFixture : ::testing::Test {
    // Both services are declared before app and therefore destroyed after it, so the app never
    // outlives a service added to it.
    engine::InputService input;
    engine::UIService ui;
    engine::TestApp app;

    ConsoleFixture() {
        // Window size and input are static state. Resetting them keeps an earlier test from
        // shifting the tap positions or leaving input behind.
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        engine::Input::Reset();
        app.AddService(input);
        app.AddService(ui);
    }

    // The tabs do not exist yet on return; run a frame before reading or tapping them.
    GameDebugManager& MakeConsole(bool debugging, bool colours = true) {
        engine::GameObject& made = DebugConsoleLayout::MakeTemplate({debugging, colours}).Instantiate();
        return *made.GetComponent<GameDebugManager>();
    }
    // Taps the middle of the tab: corners 0 and 2 are opposite, so their average is the centre.
    // The point is converted from design to screen units, and the frame afterwards lets the
    // console act on the tap. An index without a tab throws from at().
    void TapTab(const GameDebugManager& console, int index) {
        const TabItem& tab = *console.tabItems.at(static_cast<std::size_t>(index));
        const auto corners = tab.transform().DesignCorners();
        engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen({(corners[0].x + corners[2].x) * 0.5f,
                                                                      (corners[0].y + corners[2].y) * 0.5f}));
        app.RunFrames(1);
    }
    // Packs label, index and selection into one string, so "Ads#2*" is the Ads tab with index 2,
    // selected. One comparison then covers order, numbering and that a single tab is selected.
    static std::vector<std::string> TabNames(const GameDebugManager& console) {
        std::vector<std::string> names;
        for (const TabItem* tab : console.tabItems) {
            names.push_back(tab->tabText->GetText() + "#" + std::to_string(tab->Index) + (tab->IsSelected() ? "*" : ""));
        }
        return names;
    }
    // The Logs tab has no entry among the items, so the page of tab n is debugConsoleItems[n - 1]
    // and stands at position n of the result.
    static std::vector<bool> PagesShown(const GameDebugManager& console) {
        std::vector<bool> shown{console.debugConsoleItemContainer->ActiveSelf()};
        for (const DebugConsoleItem* page : console.debugConsoleItems) {
            shown.push_back(page->gameObject().ActiveSelf());
        }
        return shown;
    }
    static std::vector<std::string> LogLines(const GameDebugManager& console) {
        return {console.logText->Lines().begin(), console.logText->Lines().end()};
    }
};

TEST_F(ConsoleFixture, TabsComeOnTheFirstFrameAndEachShowsOnlyItsPage) {
    GameDebugManager& console = MakeConsole(true);
    EXPECT_TRUE(console.tabItems.empty());
    app.RunFrames(1);
    EXPECT_TRUE(console.canvas->ActiveSelf());
    EXPECT_EQ(TabNames(console), (std::vector<std::string>{"Logs#0*", "IAP#1", "Ads#2"}));
    // Shown: the page container, then the IAP and Ads pages.
    EXPECT_EQ(PagesShown(console), (std::vector<bool>{false, false, false}));

    TapTab(console, 2);
    EXPECT_EQ(TabNames(console), (std::vector<std::string>{"Logs#0", "IAP#1", "Ads#2*"}));
    EXPECT_EQ(PagesShown(console), (std::vector<bool>{true, false, true}));
    TapTab(console, 1);
    EXPECT_EQ(PagesShown(console), (std::vector<bool>{true, true, false}));
    TapTab(console, 0);
    EXPECT_EQ(TabNames(console), (std::vector<std::string>{"Logs#0*", "IAP#1", "Ads#2"}));
    // Checking the container is enough here, because it holds the pages.
    EXPECT_EQ(PagesShown(console)[0], false);
}

TEST_F(ConsoleFixture, PagesWithoutTheirServicesSaySoInRed) {
    GameDebugManager& console = MakeConsole(true);
    app.RunFrames(1);
    // The cast to a reference throws std::bad_cast if the pages ever change order, which fails the
    // test at once.
    const auto& iap = dynamic_cast<const IAPConsoleItem&>(*console.debugConsoleItems[0]);
    EXPECT_EQ(iap.enabledText->GetText(), "<color=#ff0000>IAPManager does not exist in the scene</color>");
    const auto& ads = dynamic_cast<const AdsConsoleItem&>(*console.debugConsoleItems[1]);
    ASSERT_EQ(ads.textContainer->Children().size(), 1u);
    EXPECT_EQ(ads.textContainer->Children()[0]->GetComponent<engine::Text>()->GetText(),
              "<color=#ff0000>MobileAdsManager does not exist in the scene</color>");
}

TEST_F(ConsoleFixture, ASecondConsoleOnlyWarnsOnceAndTheFirstKeepsTheChannel) {
    engine::LogCapture log;
    GameDebugManager& first = MakeConsole(true);
    GameDebugManager& second = MakeConsole(true);
    // Two frames, so a warning repeated on each frame would push the count above 1.
    app.RunFrames(2);
    EXPECT_EQ(log.Count("[GameDebugManager] There is more than one GameDebugManager instance in the scene."), 1u);
    EXPECT_EQ(GameDebugManager::Instance(), &first);
    EXPECT_TRUE(second.tabItems.empty()) << "only the console in force makes tabs";
    // The static call names no console; the line must land in the first one and not in the second.
    GameDebugManager::Log("Store", "opened");
    EXPECT_EQ(LogLines(first), std::vector<std::string>{"[Store] opened"});
    EXPECT_TRUE(LogLines(second).empty());
}

TEST_F(ConsoleFixture, TheChannelColoursWarningsAndErrorsAndTakesOnlyExceptionsFromTheGame) {
    GameDebugManager& console = MakeConsole(true);
    app.RunFrames(1);
    engine::LogCapture log;
    GameDebugManager::Log("Ads", "ready");
    GameDebugManager::LogWarning("Ads", "slow");
    GameDebugManager::LogError("Ads", "failed");
    // Goes to the engine's log directly and has to be missing from the console lines below,
    // although it is an error.
    engine::Log::Error("[Elsewhere] an error that is no exception");
    // The type's name comes from the component itself, so the expected line does not depend on how
    // that name is spelled.
    const std::string thrower = engine::GameObject::Create("thrower").AddComponent<Thrower>().TypeName();
    // Three frames but one expected line, as the component throws just once.
    app.RunFrames(3);

    EXPECT_EQ(LogLines(console), (std::vector<std::string>{
                                     "[Ads] ready",
                                     "<color=#FFC828FF>[Ads] slow</color>",
                                     "<color=#FF5050FF>[Ads] failed</color>",
                                     "<color=#FF5050FF>[" + thrower + "] Update threw: the wheel lost a letter</color>",
                                 }));
    // The channel also writes to the engine's log, there without colour tags, and a warning must
    // keep its level.
    ASSERT_EQ(log.Count("[Ads] slow"), 1u);
    for (const auto& line : log.Lines()) {
        if (line.text == "[Ads] slow") {
            EXPECT_EQ(line.level, engine::LogLevel::Warning);
        }
    }
}

TEST_F(ConsoleFixture, WithoutColoursTheLinesArePlain) {
    GameDebugManager& console = MakeConsole(true, false);
    app.RunFrames(1);
    GameDebugManager::LogError("Ads", "failed");
    EXPECT_EQ(LogLines(console), std::vector<std::string>{"[Ads] failed"});
}

TEST_F(ConsoleFixture, SwitchedOffOrAbsentTheConsoleShowsNothingAndTheChannelIsSilent) {
    engine::LogCapture log;
    // Logged before this test has made a console: the call has to cope with having no receiver and
    // drop the message.
    GameDebugManager::Log("Nobody", "listens");
    GameDebugManager& console = MakeConsole(false);
    app.RunFrames(1);
    GameDebugManager::LogError("Off", "quiet");
    // Exceptions from the game must not reach a console that is switched off either.
    engine::GameObject::Create("thrower").AddComponent<Thrower>();
    app.RunFrames(2);
    EXPECT_FALSE(console.canvas->ActiveSelf());
    EXPECT_EQ(console.tabItems.size(), 3u) << "the tabs are made all the same";
    EXPECT_TRUE(LogLines(console).empty());
    // Silent means the engine's log gets nothing as well, unlike with a console that is switched
    // on.
    EXPECT_FALSE(log.Contains("listens"));
    EXPECT_FALSE(log.Contains("quiet"));
}

// --- Authored data ---

struct SettingsCase {
    const char* name;
    // Null means that no file is written, which stands for a missing settings file; any other text
    // is written as it is, valid or not.
    const char* json;
    bool debugging;
    bool colours;
};

class DevToolsFile : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(DevToolsFile, ReadsItsSwitchesAndKeepsTheConsoleOffOtherwise) {
    // The case name is part of the file name, so the cases do not read each other's settings.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / (std::string("devtools_") + GetParam().name + ".json");
    if (GetParam().json != nullptr) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it.
        std::ofstream(file) << GetParam().json;
    }
    const DevToolsSettings settings = DevToolsSettings::Load(file);
    // Removed before the checks, so a failing one leaves no file behind. Removing a file that was
    // never written is no error.
    std::filesystem::remove(file);
    EXPECT_EQ(settings.enableDebugging, GetParam().debugging);
    EXPECT_EQ(settings.enableTextColor, GetParam().colours);
}

// Each switch is judged by itself: "yes" is no boolean and turns debugging off, while the valid
// colour switch beside it is still read. Unknown keys are ignored, and text that cannot be parsed
// gives the same result as no file.
INSTANTIATE_TEST_SUITE_P(
    Table, DevToolsFile,
    ::testing::Values(SettingsCase{"both", R"({"enableDebugging": true, "enableTextColor": true, "other": 1})", true, true},
                      SettingsCase{"wrongForm", R"({"enableDebugging": "yes", "enableTextColor": true})", false, true},
                      SettingsCase{"notJson", "{enableDebugging", false, false},
                      SettingsCase{"missing", nullptr, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the shipped data: debugging must stay off, and the console's product list must match the
// store's in ids, order and kind.
TEST(ShippedDevTools, TheConsoleIsOffAndEveryStoreProductIsListed) {
    EXPECT_FALSE(DevToolsSettings::Load(DataDir() / "config/devtools.json").enableDebugging);

    IAPSettings settings;
    from_json(nlohmann::json::parse(std::ifstream(DataDir() / "assets/IAPSettings.json")), settings);
    std::vector<std::string> listed;
    for (const auto& info : settings.productInfos) {
        // The suffix marks products that are not consumable, so one string comparison checks the
        // id and the kind together.
        listed.push_back(info.productId + (info.consumable ? "" : " (kept)"));
    }
    std::vector<std::string> store;
    const nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(DataDir() / "config/local_store.json"));
    for (const auto& product : catalogue["products"]) {
        const std::string id = product["id"];
        // The kind is derived from the id here: an id ending in remove_ads is expected to be kept,
        // all others to be consumable. A new permanent product with another ending would need this
        // rule extended.
        store.push_back(id + (id.ends_with("remove_ads") ? " (kept)" : ""));
    }
    EXPECT_EQ(listed, store);
}

} // namespace
} // namespace PTQ::MobileTools
