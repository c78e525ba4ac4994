#pragma once
#include <functional>
#include <string_view>
#include "engine/core/RoutineHandle.h"

namespace engine {
class CanvasGroup;
class Component;
}

namespace PTQ {

// Forgiving conversions for values held as text (remote values, JSON fields) and small
// shortcuts on components.
class PTQExtensions {
public:
    // A decimal integer with an optional sign and surrounding white space; 0 when it does not parse.
    static int ParseInt(std::string_view text);
    // "true" or "false" in any letter case with surrounding white space; false otherwise.
    static bool ParseBool(std::string_view text);
    static bool IsStringNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsStringNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    // min below min, the value below max, else max - 1 (an exclusive upper bound).
    static int LimitInt(int value, int min, int max);

    // A group that takes touches also stops them; one that does not lets them through.
    static void ChangeInteraction(engine::CanvasGroup& group, bool on);
    // Calls back after this many seconds of scaled game time, unless the component is disabled
    // or destroyed first (the routine ends with it).
    static engine::RoutineHandle DelayThis(engine::Component& component, float seconds, std::function<void()> callback);
};

} // namespace PTQ
