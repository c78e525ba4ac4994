/*
 * Keeps one console in force and feeds its log view from two sides. The static Log calls go
 * through Write, which finds the console, writes the line to the engine log and appends it on
 * screen; exceptions logged elsewhere come in through a line sink and are posted to the main
 * thread. Awake claims the console's place and Initialize opens it, then Start builds the tabs. A
 * tab click comes back through OnTabSelected, where 0 stands for the log and i + 1 for page i.
 */
#include "game/devtools/GameDebugManager.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/ui/LogView.h"
#include "engine/ui/Text.h"
#include "game/devtools/DebugConsoleItem.h"
#include "game/devtools/TabItem.h"

namespace PTQ::MobileTools {

namespace {

std::string Hex(engine::Color color) {
    // Two hex digits per channel with alpha last: the default warning colour 255, 200, 40, 255
    // becomes FFC828FF.
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

} // namespace

GameDebugManager* GameDebugManager::Instance() {
    // The order of the tests matters: the stored pointer may outlive its object, so the token must
    // say it is alive before IsDestroyed is called on it.
    if (instance == nullptr || !instanceToken.Alive() || instance->IsDestroyed()) {
        instance = engine::GameObject::FindObjectOfType<GameDebugManager>();
        instanceToken = instance != nullptr ? instance->Token() : engine::LifetimeToken{};
    }
    return instance;
}

void GameDebugManager::Log(std::string_view tag, std::string_view message) {
    Write(engine::LogLevel::Info, tag, message);
}

void GameDebugManager::LogWarning(std::string_view tag, std::string_view message) {
    Write(engine::LogLevel::Warning, tag, message);
}

void GameDebugManager::LogError(std::string_view tag, std::string_view message) {
    Write(engine::LogLevel::Error, tag, message);
}

void GameDebugManager::Write(engine::LogLevel level, std::string_view tag, std::string_view message) {
    GameDebugManager* console = Instance();
    // With debugging off the line is dropped here, so it does not reach the engine log either.
    if (console == nullptr || !console->enableDebugging) {
        return;
    }
    const std::string line = fmt::format("[{0}] {1}", tag, message);
    engine::Log::Write(level, line);
    if (level == engine::LogLevel::Info) {
        console->Append(line);
    } else {
        console->AppendColored(line, level == engine::LogLevel::Warning ? console->warningColor : console->errorColor);
    }
}

void GameDebugManager::Awake() {
    // A second console stops here: it does not open its canvas or add a sink, and Start makes no
    // tabs for it.
    if (instance != nullptr && instanceToken.Alive() && !instance->IsDestroyed() && instance != this) {
        engine::Log::Warning("[GameDebugManager] There is more than one GameDebugManager instance in the scene.");
        return;
    }
    instance = this;
    instanceToken = Token();
    Initialize();
}

void GameDebugManager::Initialize() {
    if (!enableDebugging) {
        return;
    }
    if (canvas != nullptr) {
        canvas->SetActive(true);
    }
    // Sinks run under the log's lock on any thread: the line is handed to the main thread.
    exceptionSink = engine::Log::AddLineSink([this, alive = Token()](const engine::LogLine& line) {
        // Ordinary lines are skipped because Write appends its own lines directly; taking them
        // here too would show those twice.
        if (!line.exception) {
            return;
        }
        // The text is copied into a string because the task runs later, when the line passed to
        // the sink may be gone.
        engine::MainThread::Post(alive, [this, text = std::string(line.text)] { AppendColored(text, errorColor); });
    });
}

void GameDebugManager::Start() {
    if (Instance() == this) {
        MakeTabs();
    }
}

GameDebugManager::~GameDebugManager() {
    // OnDestroy clears exceptionSink after removing it, so the sink is not removed a second time
    // here.
    if (exceptionSink) {
        engine::Log::RemoveSink(*exceptionSink);
    }
}

void GameDebugManager::OnDestroy() {
    if (exceptionSink) {
        engine::Log::RemoveSink(*exceptionSink);
        exceptionSink.reset();
    }
    // Only the console in force clears the shared pointer; a duplicate that goes away leaves it
    // alone.
    if (instance == this) {
        instance = nullptr;
        instanceToken = {};
    }
}

void GameDebugManager::MakeTabs() {
    MakeTab("Logs", 0);
    for (std::size_t i = 0; i < debugConsoleItems.size(); ++i) {
        DebugConsoleItem* page = debugConsoleItems[i];
        // An empty slot still uses up its number. If slot 0 is null, the page in slot 1 keeps tab
        // index 2, as OnTabSelected expects.
        if (page == nullptr) {
            continue;
        }
        MakeTab(page->GetTabName(), static_cast<int>(i) + 1);
        page->Initialize();
        page->gameObject().SetActive(false);
    }
    OnTabSelected(0);
}

void GameDebugManager::MakeTab(const std::string& text, int index) {
    if (tabContainer == nullptr) {
        return;
    }
    engine::GameObject& made = tabItemTemplate.Instantiate(tabContainer);
    TabItem* tab = made.GetComponent<TabItem>();
    if (tab == nullptr) {
        engine::Log::Error("[GameDebugManager] the tab template has no TabItem");
        engine::GameObject::Destroy(made);
        return;
    }
    tab->Index = index;
    if (tab->tabText != nullptr) {
        tab->tabText->SetText(text);
    }
    // The tab holds this callback and could call it after the console is gone, hence the token
    // check.
    tab->OnTabSelected = [this, alive = Token()](int selected) {
        if (alive.Alive()) {
            OnTabSelected(selected);
        }
    };
    tab->SetSelected(index == 0);
    tabItems.push_back(tab);
    made.SetActive(true);
}

void GameDebugManager::OnTabSelected(int index) {
    for (TabItem* tab : tabItems) {
        tab->SetSelected(tab->Index == index);
    }
    if (debugConsoleItemContainer != nullptr) {
        debugConsoleItemContainer->SetActive(index > 0);
    }
    for (std::size_t i = 0; i < debugConsoleItems.size(); ++i) {
        // For tab 0 hiding the container is enough, so the pages keep their own state. Index 2
        // activates page 1 and deactivates the others.
        if (debugConsoleItems[i] != nullptr && index > 0) {
            debugConsoleItems[i]->gameObject().SetActive(static_cast<int>(i) == index - 1);
        }
    }
}

void GameDebugManager::Append(std::string_view line) {
    if (logText != nullptr) {
        logText->AppendLine(line);
    }
}

void GameDebugManager::AppendColored(std::string_view line, engine::Color color) {
    Append(enableTextColor ? fmt::format("<color=#{0}>{1}</color>", Hex(color), line) : std::string(line));
}

} // namespace PTQ::MobileTools
