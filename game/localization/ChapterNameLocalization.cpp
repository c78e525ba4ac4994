/*
 * Loads the chapter names from a file, one per line, and replaces the stored list only once the
 * whole text is split, so a file that cannot be opened leaves the old names in place.
 */
#include "game/localization/ChapterNameLocalization.h"
#include <fstream>
#include <sstream>
#include "engine/core/Log.h"
#include "game/core/Debugger.h"

namespace Tormelin::Localization {

bool ChapterNameLocalization::SetupNames() {
    std::ifstream stream(csvFile, std::ios::binary);
    if (!stream) {
        engine::Log::Error("[Localization] cannot read chapter names from " + csvFile.string());
        return false;
    }
    std::ostringstream whole;
    whole << stream.rdbuf();
    const std::string text = whole.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last line break has no end mark to find: "A\nB" gives its second name
    // here.
    lines.push_back(text.substr(start));
    chapterNames = std::move(lines);
    Debugger::Log("foundChapterNames:" + std::to_string(chapterNames.size()));
    Debugger::Log("Updated all chapter names");
    return true;
}

} // namespace Tormelin::Localization
