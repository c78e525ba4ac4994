// levellist: builds a language's level collection (data/levels/<lang>/levels.json) from folder
// trees of level files, one sub-folder per chapter.
//   levellist [--append] [--data DIR] --out FILE PATH...
// Without --append the file is made anew from the paths; with it, the paths' chapters are added
// after those the file already holds (named inside DIR, the file's folder by default).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestApp.h"
#include "tools/levellist/LevelListFile.h"
#include "tools/levellist/ModelItemImagesToDataAssetList.h"

namespace {

int Usage() {
    std::fputs("usage: levellist [--append] [--data DIR] --out FILE PATH...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool append = false;
    std::filesystem::path out;
    std::filesystem::path data;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--append") {
            append = true;
        } else if ((argument == "--out" || argument == "--data") && i + 1 < argc) {
            (argument == "--out" ? out : data) = argv[++i];
        } else if (argument.starts_with("--")) {
            return Usage();
        } else {
            paths.emplace_back(argument);
        }
    }
    if (out.empty() || paths.empty()) {
        return Usage();
    }

    PTQ::LevelsCollectionData collection;
    if (append && std::filesystem::exists(out)) {
        std::optional<PTQ::LevelsCollectionData> existing =
            LevelListFile::Read(out, data.empty() ? std::filesystem::absolute(out).parent_path() : data);
        if (!existing) {
            engine::Log::Error("[levellist] the collection to append to cannot be read; nothing is written");
            return 1;
        }
        collection = std::move(*existing);
    }

    // The builder runs as the game's component, frame by frame, on a virtual clock.
    engine::TestApp app;
    auto& builder = engine::GameObject::Create("LevelList").AddComponent<ModelItemImagesToDataAssetList>();
    builder.levelContainer = &collection;
    builder.shouldClearData = !append;
    builder.pathArray = paths;
    app.RunUntil([&builder] { return builder.Finished(); }, 3600.0);
    if (!builder.Finished() || builder.Failed()) {
        engine::Log::Error("[levellist] the run stopped; nothing is written");
        return 1;
    }
    if (!LevelListFile::Write(collection, out)) {
        return 1;
    }
    engine::Log::Info(fmt::format("[levellist] {} chapters written to {}", collection.chapters.size(), out.string()));
    return 0;
}
