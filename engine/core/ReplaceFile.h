#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes the bytes to a new file beside `file`, then moves it over `file`: a crash leaves the old
// file or the new one, never half of one. The folder is made when missing. On failure the new
// file is removed, `file` is as it was and `error` says what went wrong.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

} // namespace engine
