#pragma once
#include "game/ui/UIControlBase.h"

namespace engine {
class Image;
class Text;
}

namespace PTQ {

class PackInfo;

// One chapter card of the chapter unlock transition: the chapter's thumbnail, its name and its
// level range, as the chapter list shows them.
class ChapterUnlockItemUI : public UIControlBase {
public:
    engine::Text* txtChapterName = nullptr;
    engine::Text* txtLevelsLabel = nullptr;
    engine::Image* chapterThumbImage = nullptr;

    void SetupChapter(const PackInfo& chapter);
};

} // namespace PTQ
