#pragma once
#include <string>
#include <string_view>

namespace engine {

// Case mapping by the language in force ("en", "ru", "pt"), never by the device's locale.
class TextCase {
public:
    static std::string Upper(std::string_view text, std::string_view language);
    static std::string Lower(std::string_view text, std::string_view language);
    // Unicode default case folding: the form to compare when case must not matter.
    static std::string Fold(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace engine
