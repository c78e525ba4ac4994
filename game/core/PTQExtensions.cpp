/*
 * Parses text by trimming it first and then demanding that all the rest matches, so failure shows
 * only as 0 or false and can't be told from a real 0 or false. The delayed call is a coroutine
 * started on the component, which ties it to that component's life.
 */
#include "game/core/PTQExtensions.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace PTQ {

namespace {

bool IsWhiteSpace(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return std::ranges::equal(text, word, [](char a, char b) {
        // The casts matter, since tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The callback is taken by value so the coroutine keeps its own copy after DelayThis has returned.
engine::Routine CallAfter(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds(seconds);
    if (callback) {
        callback();
    }
}

} // namespace

int PTQExtensions::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus sign but not a plus sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and parse as -5.
        if (text.starts_with('-') || text.starts_with('+')) {
            return 0;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects "12a", where parsing stops at the a; a number too large for int sets
    // the error and gives 0 as well.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return 0;
    }
    return value;
}

bool PTQExtensions::ParseBool(std::string_view text) {
    return EqualsIgnoringCase(Trim(text), "true");
}

int PTQExtensions::LimitInt(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value < max) {
        return value;
    }
    return max - 1;
}

void PTQExtensions::ChangeInteraction(engine::CanvasGroup& group, bool on) {
    group.SetInteractable(on);
    group.SetBlocksRaycasts(on);
}

engine::RoutineHandle PTQExtensions::DelayThis(engine::Component& component, float seconds,
                                               std::function<void()> callback) {
    return component.StartRoutine(CallAfter(seconds, std::move(callback)));
}

} // namespace PTQ
