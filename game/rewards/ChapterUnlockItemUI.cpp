/*
 * Fills one chapter card from a PackInfo: the picture first, then the name, then the level range
 * or a fixed notice when the chapter holds no levels.
 */
#include "game/rewards/ChapterUnlockItemUI.h"
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PackInfo.h"
#include "game/menus/ChapterThumbnail.h"

namespace PTQ {

void ChapterUnlockItemUI::SetupChapter(const PackInfo& chapter) {
    ChapterThumbnail::Show(*chapterThumbImage, chapter);
    chapterThumbImage->gameObject().SetActive(chapter.HasThumbnail());
    txtChapterName->SetText(chapter.displayName);

    const std::vector<LevelData>& levels = chapter.LevelDatas();
    // The early return guards front() and back() below, which are undefined on an empty vector.
    if (levels.empty()) {
        txtLevelsLabel->SetText("THERE ARE NO LEVELS IN THIS CHAPTER!");
        return;
    }
    txtLevelsLabel->SetText(fmt::format(fmt::runtime(GetLocalizedString("chapter_levels_collection")),
                                        levels.front().GameLevelNumber(), levels.back().GameLevelNumber()));
}

} // namespace PTQ
