#pragma once
#include <string>

namespace PTQ {

// What the "asset_download" popup is opened with: the chapter whose art it fetches.
struct ChapterDownloadData {
    // 0: the chapter, by its index in the gameplay controller's catalogue and its name, which
    // the reader checks the index against.
    int chapterIndex = -1;
    std::string packName;
};

} // namespace PTQ
