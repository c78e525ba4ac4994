// soundgen: writes every synthesised clip of the game into a folder (data/sounds by default).
// The output depends on nothing but this code, so running it again gives the same files.
#include <cstdio>
#include <filesystem>
#include <string>
#include "tools/soundgen/SoundBook.h"
#include "tools/soundgen/WavWriter.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "data/sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::uintmax_t total = 0;
    for (const PTQ::Tools::SoundBook::Recipe& recipe : PTQ::Tools::SoundBook::All()) {
        const std::filesystem::path file = folder / (recipe.name + ".wav");
        const PTQ::Tools::Track track = recipe.build();
        if (!PTQ::Tools::WavWriter::Write(file, track)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
        const std::uintmax_t size = std::filesystem::file_size(file);
        total += size;
        std::printf("%-28s %6.2f s %8ju bytes\n", file.filename().c_str(),
                    static_cast<double>(track.Samples().size()) / PTQ::Tools::Track::SampleRate, size);
    }
    std::printf("total %ju bytes\n", total);
    return 0;
}
