/*
 * Turns chapter styles into files on disk: images, background templates, previews and the manifest
 * of the packs. The three public calls differ in which chapters they take and where they put them;
 * shipped chapters and packs share WriteChapter, so their contents are made in the same way. A
 * Written record is passed along and grows with each file, and WritePacks builds its manifest from
 * those records. Failures to write come out as exceptions that name the path.
 */
#include "tools/artgen/ArtWriter.h"
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "tools/artgen/BackgroundTemplate.h"
#include "tools/artgen/PngWriter.h"
#include "tools/artgen/ScenePainter.h"

namespace PTQ::Tools {

namespace {

// Writes beside the target and then renames, so a failed write leaves the old file in place. The
// inner block closes the stream before the rename, which needs the finished contents.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path partial = file.string() + ".part";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        // A stream that did not open fails here as well, so one test covers both faults.
        if (!stream.write(text.data(), static_cast<std::streamsize>(text.size())))
            throw std::runtime_error("cannot write " + partial.string());
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error)
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), error.message()));
}

void WriteImage(const std::filesystem::path& file, const Canvas& canvas) {
    if (!PngWriter::Write(file, canvas))
        throw std::runtime_error("cannot write " + file.string());
}

// A folder that already exists is not an error.
void MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error(fmt::format("cannot create {}: {}", folder.string(), error.message()));
}

} // namespace

void ArtWriter::WriteChapter(const ChapterStyle& style, const std::filesystem::path& folder, Written& written) {
    // Painted once and used three times, for the thumbnail, the layer images and the template, so
    // the three agree.
    const std::vector<SceneLayer> layers = ScenePainter::Layers(style);
    // Records the name without ".png", the form in which the template refers to its images. The
    // size is read from the finished file, since it is known only after encoding.
    const auto image = [&](const std::string& name, const Canvas& canvas) {
        const std::filesystem::path file = folder / (name + ".png");
        WriteImage(file, canvas);
        written.textures.push_back(name);
        written.bytes += std::filesystem::file_size(file);
    };
    image(BackgroundTemplate::ThumbnailName(style), ScenePainter::Thumbnail(style, layers));
    for (const SceneLayer& layer : layers)
        image(BackgroundTemplate::ImageName(style, layer), layer.image);
    const std::string name = BackgroundTemplate::Name(style);
    const std::string text = BackgroundTemplate::Make(style, layers).dump(2) + "\n";
    WriteText(folder / (name + ".json"), text);
    written.templates.push_back(name);
    // The text is written in binary, so its length is also the size of the file.
    written.bytes += text.size();
}

ArtWriter::Written ArtWriter::WriteChapters(const ArtBook& book, int first, int last, const std::filesystem::path& folder) {
    MakeFolder(folder);
    Written written;
    for (const ChapterStyle& style : book.Chapters())
        if (style.chapter >= first && style.chapter <= last)
            WriteChapter(style, folder, written);
    // Each chapter written adds one template, so an empty list means the range matched none. Both
    // ends are included; a first above last matches nothing and ends here.
    if (written.templates.empty())
        throw std::runtime_error(fmt::format("no chapter is numbered {} to {}", first, last));
    return written;
}

// Unlike WriteChapters, a range without chapters is no error here and gives an empty record. No
// templates are written.
ArtWriter::Written ArtWriter::WritePreviews(const ArtBook& book, int first, int last, const std::filesystem::path& folder) {
    MakeFolder(folder);
    Written written;
    for (const ChapterStyle& style : book.Chapters()) {
        if (style.chapter < first || style.chapter > last)
            continue;
        const std::filesystem::path file = folder / (style.artName + "_preview.png");
        WriteImage(file, ScenePainter::Preview(style, ScenePainter::Layers(style)));
        written.textures.push_back(file.stem().string());
        written.bytes += std::filesystem::file_size(file);
    }
    return written;
}

std::vector<std::pair<std::string, ArtWriter::Written>> ArtWriter::WritePacks(const ArtBook& book, const std::filesystem::path& root) {
    std::vector<std::pair<std::string, Written>> packs;
    for (const ChapterStyle& style : book.Chapters()) {
        if (style.assetBundleName.empty())
            continue;
        // A list searched from the front, not a map, keeps the packs in the order the catalogue
        // first names them.
        auto pack = std::find_if(packs.begin(), packs.end(), [&](const auto& one) { return one.first == style.assetBundleName; });
        if (pack == packs.end()) {
            std::error_code error;
            // Emptied only when the pack first turns up. Several chapters may share a pack, and
            // clearing it again would delete the images of the earlier ones.
            std::filesystem::remove_all(root / style.assetBundleName, error);
            MakeFolder(root / style.assetBundleName);
            packs.emplace_back(style.assetBundleName, Written{});
            // emplace_back may move the elements, so the old iterator cannot be used and is taken
            // again.
            pack = packs.end() - 1;
        }
        WriteChapter(style, root / style.assetBundleName, pack->second);
    }
    // Starts with an empty object, so "packs" is present even when no chapter names a pack.
    nlohmann::ordered_json manifest = {{"packs", nlohmann::ordered_json::object()}};
    for (const auto& [name, written] : packs)
        manifest["packs"][name] = {{"folder", name}, {"textures", written.textures}, {"templates", written.templates}};
    // Last, so a run that failed halfway leaves no manifest naming files that are not there.
    WriteText(root / "manifest.json", manifest.dump(2) + "\n");
    return packs;
}

} // namespace PTQ::Tools
