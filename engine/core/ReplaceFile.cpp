/*
 * Writes a neighbouring file and renames it into place, reporting filesystem failures through
 * error codes.
 */
#include "engine/core/ReplaceFile.h"
#include <fstream>
#include <system_error>

namespace engine {

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code failure;
    if (file.has_parent_path()) {
        // A failure here is not checked on its own; it shows up when the file below cannot be
        // opened.
        std::filesystem::create_directories(file.parent_path(), failure);
    }
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream output(partial, std::ios::binary | std::ios::trunc);
        output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the check below also catches a failed last write.
        output.close();
        if (!output) {
            error = "cannot write " + partial.string();
            std::filesystem::remove(partial, failure);
            return false;
        }
    }
    std::filesystem::rename(partial, file, failure);
    if (failure) {
        // The message is built before the removal, which reuses failure.
        error = "cannot move the new file over " + file.string() + ": " + failure.message();
        std::filesystem::remove(partial, failure);
        return false;
    }
    return true;
}

} // namespace engine
