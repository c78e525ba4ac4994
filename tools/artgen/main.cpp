// artgen: draws the chapters' backgrounds and thumbnails from data/art/chapters.json.
//   artgen --out DIR [--chapters N-M]   the art that ships with the game (chapters 1-3 unless given)
//   artgen --out DIR --packs            every delivered pack, one folder each, and DIR/manifest.json
//   artgen --out DIR --preview [--chapters N-M]  each chapter at dawn, day, dusk and night (all unless given)
// The output depends on nothing but the data and this code: the same input gives the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include "tools/artgen/ArtWriter.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: artgen --out DIR [--chapters N-M | --packs | --preview [--chapters N-M]] [--data DIR]\n");
    return 2;
}

bool ReadRange(std::string_view text, int& first, int& last) {
    const auto dash = text.find('-');
    try {
        first = std::stoi(std::string(text.substr(0, dash)));
        last = dash == std::string_view::npos ? first : std::stoi(std::string(text.substr(dash + 1)));
    } catch (const std::exception&) {
        return false;
    }
    return first >= 1 && last >= first;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::filesystem::path data = GLYPHSTEAD_SOURCE_DIR "/data";
    bool packs = false, preview = false, ranged = false;
    int first = 1, last = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--out" && hasValue)
            out = argv[++i];
        else if (argument == "--data" && hasValue)
            data = argv[++i];
        else if (argument == "--chapters" && hasValue && ReadRange(argv[i + 1], first, last)) {
            ranged = true;
            ++i;
        }
        else if (argument == "--packs")
            packs = true;
        else if (argument == "--preview")
            preview = true;
        else
            return Usage();
    }
    if (out.empty() || (packs && (preview || ranged)))
        return Usage();
    try {
        const PTQ::Tools::ArtBook book = PTQ::Tools::ArtBook::Load(data / "art" / "chapters.json", data / "levels" / "catalogue.json");
        if (preview) {
            const auto written = PTQ::Tools::ArtWriter::WritePreviews(book, first, ranged ? last : 1 << 20, out);
            std::printf("%zu previews\n", written.textures.size());
        } else if (packs) {
            for (const auto& [name, written] : PTQ::Tools::ArtWriter::WritePacks(book, out))
                std::printf("%-20s %2zu chapters %9ju bytes\n", name.c_str(), written.templates.size(), written.bytes);
        } else {
            const auto written = PTQ::Tools::ArtWriter::WriteChapters(book, first, last, out);
            std::printf("%zu chapters, %zu images, %ju bytes\n", written.templates.size(), written.textures.size(), written.bytes);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
