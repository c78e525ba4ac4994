/*
 * Renders whichever alternative a parameter holds as text, using fmt's default formatting.
 */
#include "platform/backend/AnalyticsParameter.h"
#include <fmt/format.h>

namespace platform {

std::string AnalyticsParameter::ValueText() const {
    return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

} // namespace platform
