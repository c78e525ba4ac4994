#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Weights a face may come in; a missing weight falls back to the nearest one the face has.
enum class FontWeight { Light = 300, Regular = 400, Medium = 500, Bold = 700 };

std::optional<FontWeight> ParseFontWeight(std::string_view name);

} // namespace engine
