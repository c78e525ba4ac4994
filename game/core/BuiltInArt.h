#pragma once
#include <filesystem>
#include <vector>
#include "game/core/PackInfo.h"

namespace PTQ {

// The art the chapters without a pack ship with, in the data's art folder: each chapter's
// thumbnail (<name>_thumb.png) and background (<name>_bg.json with the pictures it names),
// the tutorial chapter showing the first chapter's. Nothing else in the folder is read.
class BuiltInArt {
public:
    // Loads the art into the art library (art already there is kept) and names it on the
    // chapters. A chapter whose art is missing is logged and stays without it.
    static void Load(const std::filesystem::path& artFolder, std::vector<PackInfo>& chapters);
};

} // namespace PTQ
