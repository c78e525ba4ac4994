/*
 * Joins two JSON files, the art descriptions and the level catalogue, into one checked list of
 * chapter styles for the art tool. The catalogue decides the order and the numbers, while the art
 * file supplies motif, palette and day colours, matched by packName. Small readers check one value
 * at a time and throw with the place of the fault in the message, so Load either returns a
 * complete book or nothing. Entries are struck off as they are matched, which is how leftovers and
 * repeats are noticed.
 */
#include "tools/artgen/ArtBook.h"
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "engine/assets/FolderAssetBundle.h"
#include "engine/core/JsonText.h"
#include "tools/artgen/Motif.h"

namespace PTQ::Tools {

namespace {

// Parse errors are turned into std::runtime_error with the file's name added, so callers have one
// exception type to handle.
nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error(fmt::format("cannot open {}", file.string()));
    try {
        return engine::JsonText::Parse(stream);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(fmt::format("{} is not readable JSON: {}", file.string(), error.what()));
    }
}

// Missing, not a string and empty are treated alike, so a returned text has at least one
// character.
std::string Text(const nlohmann::json& object, const char* member, const std::string& where) {
    const auto found = object.find(member);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::runtime_error(fmt::format("{}: \"{}\" must be a text", where, member));
    return found->get<std::string>();
}

Paint Colour(const nlohmann::json& object, const char* member, const std::string& where) {
    const std::string text = Text(object, member, where);
    const auto paint = Paint::FromHex(text);
    if (!paint)
        throw std::runtime_error(fmt::format("{}: \"{}\" is \"{}\", not #RRGGBB or #RRGGBBAA", where, member, text));
    return *paint;
}

// Adds to the map or replaces in it, one material at a time. An entry is replaced whole, so a
// chapter that overrides a material must give all four times of day.
void ReadCycle(const nlohmann::json& cycle, const std::string& where, std::map<std::string, ChapterStyle::DayTints>& into) {
    if (!cycle.is_object())
        throw std::runtime_error(fmt::format("{}: \"dayCycle\" must be an object", where));
    for (const auto& [material, tints] : cycle.items()) {
        const std::string at = fmt::format("{} dayCycle.{}", where, material);
        if (!tints.is_object() || !engine::FolderAssetBundle::IsPlainName(material))
            throw std::runtime_error(fmt::format("{}: must be an object under a plain name", at));
        ChapterStyle::DayTints read;
        // Ties each JSON name to the member it fills, so the loop below checks and stores the four
        // in the same way.
        const std::pair<const char*, std::string*> fields[] = {
            {"dawn", &read.dawn}, {"day", &read.day}, {"dusk", &read.dusk}, {"night", &read.night}};
        for (const auto& [name, field] : fields) {
            // Called for its check alone; the text is what gets stored, because the template
            // writes day colours out as text.
            Colour(tints, name, at);
            *field = Text(tints, name, at);
        }
        into[material] = read;
    }
}

ChapterStyle::Palette ReadPalette(const nlohmann::json& entry, const std::string& where) {
    const auto palette = entry.find("palette");
    if (palette == entry.end() || !palette->is_object())
        throw std::runtime_error(fmt::format("{}: \"palette\" must be an object", where));
    const std::string at = where + " palette";
    // The values are matched to the palette's members by position, not by name, so this order must
    // follow the declaration of ChapterStyle::Palette.
    return {Colour(*palette, "skyTop", at), Colour(*palette, "skyHorizon", at), Colour(*palette, "far", at),
            Colour(*palette, "mid", at),    Colour(*palette, "near", at),       Colour(*palette, "water", at),
            Colour(*palette, "accent", at), Colour(*palette, "wood", at),       Colour(*palette, "stone", at)};
}

} // namespace

// The result starts the names of the image and template files. Only A to Z are lowered,
// independently of the locale, and other characters pass through to the plain-name check: "Green
// Hills" becomes "greenhills".
std::string ArtBook::ArtName(std::string_view packName) {
    std::string name;
    for (const char c : packName) {
        if (c == ' ')
            continue;
        name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return engine::FolderAssetBundle::IsPlainName(name) ? name : std::string();
}

ArtBook ArtBook::Load(const std::filesystem::path& chaptersFile, const std::filesystem::path& catalogueFile) {
    const nlohmann::json art = Read(chaptersFile);
    const nlohmann::json catalogue = Read(catalogueFile);
    const std::string artWhere = chaptersFile.filename().string();
    if (!art.is_object() || !art.contains("chapters") || !art["chapters"].is_array())
        throw std::runtime_error(artWhere + ": \"chapters\" must be a list");
    if (!catalogue.is_object() || !catalogue.contains("chapters") || !catalogue["chapters"].is_array())
        throw std::runtime_error(catalogueFile.string() + ": \"chapters\" must be a list");

    // Day colours common to the chapters; the member may be absent, and each chapter must then
    // bring its own.
    std::map<std::string, ChapterStyle::DayTints> shared;
    if (art.contains("dayCycle"))
        ReadCycle(art["dayCycle"], artWhere, shared);

    // Holds pointers into art, which must therefore outlive this map and stay unchanged while it
    // is in use.
    std::map<std::string, const nlohmann::json*> entries;
    for (const nlohmann::json& entry : art["chapters"]) {
        if (!entry.is_object())
            throw std::runtime_error(artWhere + ": every chapter must be an object");
        const std::string name = Text(entry, "packName", artWhere);
        // emplace refuses a name that is already there, so a second entry is reported instead of
        // quietly losing to the first.
        if (!entries.emplace(name, &entry).second)
            throw std::runtime_error(fmt::format("{}: \"{}\" is there twice", artWhere, name));
    }

    ArtBook book;
    const nlohmann::json& listed = catalogue["chapters"];
    // Starts at 1 because entry 0 is the tutorial, which has no art of its own. A catalogue of
    // three entries gives chapters 1 and 2.
    for (std::size_t index = 1; index < listed.size(); ++index) {
        const std::string where = fmt::format("{} chapter {}", catalogueFile.filename().string(), index);
        if (!listed[index].is_object())
            throw std::runtime_error(where + ": must be an object");
        ChapterStyle style;
        style.chapter = static_cast<int>(index);
        style.packName = Text(listed[index], "packName", where);
        style.artName = ArtName(style.packName);
        if (style.artName.empty())
            throw std::runtime_error(fmt::format("{}: \"{}\" makes no plain art name", where, style.packName));
        // Optional: when it is absent or not a string the name stays empty, and
        // ArtWriter::WritePacks passes over the chapter.
        if (const auto bundle = listed[index].find("assetBundleName"); bundle != listed[index].end() && bundle->is_string())
            style.assetBundleName = bundle->get<std::string>();
        // The name becomes a folder under the packs' root, which is emptied before writing, so it
        // has to be a plain name and not a path.
        if (!style.assetBundleName.empty() && !engine::FolderAssetBundle::IsPlainName(style.assetBundleName))
            throw std::runtime_error(fmt::format("{}: the pack name \"{}\" is not a plain name", where, style.assetBundleName));
        const auto entry = entries.find(style.packName);
        if (entry == entries.end())
            throw std::runtime_error(fmt::format("{} has no entry for \"{}\" (chapter {})", artWhere, style.packName, index));
        const std::string at = fmt::format("{} \"{}\"", artWhere, style.packName);
        style.motif = Text(*entry->second, "motif", at);
        // Checked while loading, so a misspelled motif stops the run before any image has been
        // drawn.
        if (!Motif::Find(style.motif))
            throw std::runtime_error(fmt::format("{}: no motif is called \"{}\"", at, style.motif));
        style.palette = ReadPalette(*entry->second, at);
        // Starts from a copy of the common colours, then lets the chapter's own replace them by
        // material. If the common part has "clouds" and "hills" and the chapter gives "hills",
        // "clouds" stays as it was.
        style.dayCycle = shared;
        if (entry->second->contains("dayCycle"))
            ReadCycle((*entry->second)["dayCycle"], at, style.dayCycle);
        // Must come after the last use of entry, which it invalidates. It also means a second
        // catalogue chapter with the same packName finds no entry and is reported.
        entries.erase(entry);
        book.chapters.push_back(std::move(style));
    }
    // What is left was matched by no chapter, for example after a renaming in the catalogue. The
    // first name in sorted order is reported.
    if (!entries.empty())
        throw std::runtime_error(fmt::format("{}: \"{}\" is no chapter of the catalogue", artWhere, entries.begin()->first));
    return book;
}

} // namespace PTQ::Tools
