/*
 * Holds a bounded queue of lines and rebuilds the whole text from it after each change. Lines from
 * the log are filtered and coloured on the logging thread, then posted to the main thread for
 * AppendLine. Scrolling to the end is left to LateUpdate in a later frame.
 */
#include "engine/ui/LogView.h"
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

LogView::~LogView() {
    StopFollowingLog();
}

// Each pointer is kept with its part's token and used only while that token is alive. Lines added
// before the text was set appear now.
void LogView::SetParts(Text* textPart, ScrollRect* scrollPart) {
    text = textPart;
    textToken = textPart != nullptr ? textPart->Token() : LifetimeToken{};
    scroll = scrollPart;
    scrollToken = scrollPart != nullptr ? scrollPart->Token() : LifetimeToken{};
    ShowLines();
}

void LogView::AppendLine(std::string_view line) {
    // Measured before the text grows. A request still pending is kept, as an earlier line may
    // already have pushed the end out of view.
    keepAtEnd = keepAtEnd || AtEnd();
    lineFrame = Time::frameCount;
    lines.emplace_back(line);
    while (lines.size() > maxLines && !lines.empty()) {
        lines.pop_front();
    }
    ShowLines();
}

void LogView::Clear() {
    lines.clear();
    ShowLines();
}

void LogView::FollowLog(LogLevel minimum) {
    // Following again replaces the old sink, so lines do not arrive twice. The colours are copied
    // here, and later changes to them count only from the next call.
    StopFollowingLog();
    const LifetimeToken alive = Token();
    // The sink runs under the log's lock on the logging thread: it reads nothing of the view
    // and only hands the line over.
    sink = Log::AddLineSink([this, alive, minimum, warning = warningColor, error = errorColor](const LogLine& line) {
        if (line.level < minimum) {
            return;
        }
        std::string shown(line.text);
        if (line.level == LogLevel::Error) {
            shown = Colored(shown, error);
        } else if (line.level == LogLevel::Warning) {
            shown = Colored(shown, warning);
        }
        MainThread::Post(alive, [this, shown = std::move(shown)] { AppendLine(shown); });
    });
}

// Can be called repeatedly, as OnDestroy and the destructor both do; the reset makes later calls
// do nothing.
void LogView::StopFollowingLog() {
    if (sink) {
        Log::RemoveSink(*sink);
        sink.reset();
    }
}

std::string LogView::Colored(std::string_view line, Color color) {
    // The default warning colour 255, 200, 40, 255 becomes #ffc828ff.
    return fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}>{}</color>", color.r, color.g, color.b, color.a, line);
}

// A frame after the line came, once the layout knows how long the text has grown.
void LogView::LateUpdate() {
    if (!keepAtEnd || Time::frameCount == lineFrame) {
        return;
    }
    if (scroll != nullptr && scrollToken.Alive()) {
        scroll->StopMovement();
        scroll->SetNormalizedPosition({0.0f, 0.0f});
    }
    keepAtEnd = false;
}

void LogView::OnDestroy() {
    StopFollowingLog();
}

void LogView::ShowLines() {
    if (text == nullptr || !textToken.Alive()) {
        return;
    }
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) {
            joined += '\n';
        }
        joined += line;
    }
    text->SetText(joined);
}

// Position 0 is the bottom, with a little tolerance; a view without a living scroll part counts as
// at its end.
bool LogView::AtEnd() {
    return scroll == nullptr || !scrollToken.Alive() || scroll->NormalizedPosition().y <= 0.01f;
}

} // namespace engine
