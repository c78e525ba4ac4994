/*
 * Checks file names against a data folder by comparing path elements, not characters. Resolve
 * joins a name to its naming folder and returns the result only if IsInside finds the data
 * folder's elements at its front. LeadsDown is a separate test on the raw text that needs no
 * folder.
 */
#include "engine/core/DataPath.h"
#include <algorithm>
#include <string>
#include "engine/core/Log.h"

namespace engine {

namespace {

// Makes both sides comparable: relative paths start from the current directory, and "a/b/../c"
// folds to "a/c". If absolute fails, the path is folded as given.
std::filesystem::path Normal(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal();
}

} // namespace

bool DataPath::IsInside(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
    const std::filesystem::path root = Normal(dataFolder);
    const std::filesystem::path candidate = Normal(file);
    // A folder written with a closing separator ends in an empty element.
    auto rootEnd = root.end();
    // "data/" splits into "data" and an empty element, which would fail to match "data/x.txt" if
    // it stayed.
    if (rootEnd != root.begin() && std::prev(rootEnd)->empty()) {
        --rootEnd;
    }
    // Inside means the whole root was matched: "data2/x" fails against "data" at the first
    // element, while the folder itself passes.
    return std::mismatch(root.begin(), rootEnd, candidate.begin(), candidate.end()).first == rootEnd;
}

// Judged on the text, without building a path; both kinds of separator count, so a name that might
// climb on any platform does not pass.
bool DataPath::LeadsDown(std::string_view named) {
    constexpr std::string_view kSeparators = "/\\";
    if (!named.empty() && kSeparators.find(named.front()) != std::string_view::npos) {
        return false;
    }
    // A drive prefix such as "C:" has no leading separator, so the test above does not catch it.
    if (named.size() > 1 && named[1] == ':') {
        return false;
    }
    // Whole elements are compared, so "a/../b" fails but "a..b" passes. The last element sets
    // start past the size, which ends the loop.
    for (std::size_t start = 0; start <= named.size();) {
        const std::size_t end = std::min(named.find_first_of(kSeparators, start), named.size());
        if (named.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> DataPath::Resolve(const std::filesystem::path& dataFolder,
                                                       const std::filesystem::path& namingFolder,
                                                       std::string_view named, std::string_view tag) {
    const std::filesystem::path file = namingFolder / std::filesystem::path(std::string(named));
    // Joining an absolute name discards namingFolder, so without its own test an absolute path
    // into the data folder would pass.
    if (std::filesystem::path(std::string(named)).is_absolute() || !IsInside(dataFolder, file)) {
        Log::Error(std::string(tag) + " \"" + std::string(named) + "\" lies outside the data folder " +
                   dataFolder.string() + "; it is not read");
        return std::nullopt;
    }
    return file;
}

} // namespace engine
