#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/LogLevel.h"
#include "engine/render/Color.h"

namespace engine {

class ScrollRect;
class Text;

// Lines of text in a scrolling view, newest at the bottom, colour tags allowed. It keeps the
// last maxLines. While the view sits at its end a new line keeps it there; scrolled back, it
// stays where the reader is. It can follow the engine log: every line from a level up, from
// any thread, warnings and errors in their colours.
class LogView : public Component {
public:
    std::size_t maxLines = 300;
    Color warningColor{255, 200, 40, 255};
    Color errorColor{255, 80, 80, 255};

    // A view that never woke gets no OnDestroy; the log must still let go of it.
    ~LogView() override;

    // The builder sets the parts: the text that holds the lines and the view that scrolls it.
    void SetParts(Text* text, ScrollRect* scroll);

    void AppendLine(std::string_view line);
    void Clear();
    const std::deque<std::string>& Lines() const { return lines; }

    void FollowLog(LogLevel minimum);
    void StopFollowingLog();

    // "<color=#RRGGBBAA>line</color>".
    static std::string Colored(std::string_view line, Color color);

private:
    void LateUpdate() override;
    void OnDestroy() override;
    void ShowLines();
    bool AtEnd();

    std::deque<std::string> lines;
    Text* text = nullptr;
    LifetimeToken textToken;
    ScrollRect* scroll = nullptr;
    LifetimeToken scrollToken;
    std::optional<std::size_t> sink;
    bool keepAtEnd = false;
    int lineFrame = 0;
};

} // namespace engine
