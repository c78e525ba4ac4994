#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class LogView;
}

namespace PTQ::MobileTools {

class DebugConsoleItem;
class TabItem;

// The on-screen developer console: a "Logs" tab with the lines of its log channel and the
// exceptions the game survived, and one tab per page. It shows only with enableDebugging; the
// channel is there in every build and writes nothing while no console is on.
class GameDebugManager : public engine::Component {
public:
    bool enableDebugging = false;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* tabContainer = nullptr;
    engine::Template tabItemTemplate;
    std::vector<DebugConsoleItem*> debugConsoleItems;
    engine::GameObject* debugConsoleItemContainer = nullptr;
    engine::LogView* logText = nullptr;
    bool enableTextColor = false;
    engine::Color warningColor{255, 200, 40, 255};
    engine::Color errorColor{255, 80, 80, 255};
    std::vector<TabItem*> tabItems;

    // A console that never woke gets no OnDestroy; the log must still let go of it.
    ~GameDebugManager() override;

    // The console in force: the first made, else the first found in the scene.
    static GameDebugManager* Instance();

    static void Log(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);

    void OnTabSelected(int index);

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Initialize();
    void MakeTabs();
    void MakeTab(const std::string& text, int index);
    void Append(std::string_view line);
    void AppendColored(std::string_view line, engine::Color color);
    static void Write(engine::LogLevel level, std::string_view tag, std::string_view message);

    std::optional<std::size_t> exceptionSink;

    static inline GameDebugManager* instance = nullptr;
    static inline engine::LifetimeToken instanceToken;
};

} // namespace PTQ::MobileTools
