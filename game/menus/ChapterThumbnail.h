#pragma once

namespace engine {
class Image;
}

namespace PTQ {

class PackInfo;

// A chapter's loaded thumbnail on a picture, cropped about its centre to the picture's shape so
// one thumbnail suits a wide list item and a narrow card alike; the placeholder drawing while the
// chapter has none.
class ChapterThumbnail {
public:
    static void Show(engine::Image& picture, const PackInfo& chapter);
};

} // namespace PTQ
