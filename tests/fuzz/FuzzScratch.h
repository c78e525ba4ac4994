#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// The one folder a harness may write to: made fresh under the system's temporary folder for this
// process and removed when it ends. HOME and the XDG folders point into it, so no reader reaches
// the user's own files. The engine's log keeps only errors on the console, so the fuzzer's own
// lines stay readable and runs stay fast.
class FuzzScratch {
public:
    static FuzzScratch& Get();

    const std::filesystem::path& Folder() const { return folder; }
    // The shipped data folder: GLYPHSTEAD_DATA_DIR, or the source tree's.
    static std::filesystem::path DataFolder();

    // Writes the bytes to the named file in the folder (its parent made when needed) and returns
    // its path.
    std::filesystem::path Write(const std::filesystem::path& name, const std::uint8_t* data, std::size_t size) const;
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view text) const;
    // Empties the named subfolder, making it when needed.
    std::filesystem::path Fresh(const std::filesystem::path& name) const;

    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

private:
    FuzzScratch();
    ~FuzzScratch();

    std::filesystem::path folder;
};
