#pragma once
#include <filesystem>
#include <string>

namespace PTQ::Tools {

// Fails the running test wherever the background template folder/name.json is not one the game
// can build: its images missing from the folder, materials or layers named but not there,
// gradients the game's reader refuses, or day keys off the cycle's times.
void CheckTemplate(const std::filesystem::path& folder, const std::string& name);

} // namespace PTQ::Tools
