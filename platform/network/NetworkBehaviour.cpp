/*
 * Turns the "network" section into a NetworkBehaviour and applies that to a LocalTransport. From
 * takes the answer mode and, through ReadFiles, the contents of the listed files, so their bytes
 * are in memory before Configure runs. Configure then gives the transport each address with its
 * bytes and sets the mode last.
 */
#include "platform/network/NetworkBehaviour.h"
#include <fstream>
#include <iterator>
#include "engine/core/Log.h"
#include "engine/net/LocalTransport.h"

namespace platform {

namespace {

constexpr std::string_view kTag = "[LocalNetwork]";

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk, with no line-end translation on Windows. An
    // empty file gives an empty string, not nullopt, so it still counts as read.
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void ReadFiles(const PlatformFile& file, const PlatformSection& section, NetworkBehaviour& behaviour) {
    const nlohmann::ordered_json* files = section.Member("files");
    if (files == nullptr) {
        return;
    }
    if (!files->is_object()) {
        section.Warn("files", "an object of file paths by address");
        return;
    }
    for (const auto& [url, path] : files->items()) {
        if (!path.is_string() || path.get<std::string>().empty()) {
            section.Warn("files." + url, "a file path");
            continue;
        }
        const std::filesystem::path named(path.get<std::string>());
        // If Folder() is /cfg, "pages/a.html" becomes /cfg/pages/a.html, while an absolute path
        // stays as given.
        const std::filesystem::path resolved = named.is_absolute() ? named : file.Folder() / named;
        std::optional<std::string> bytes = ReadBytes(resolved);
        if (!bytes) {
            engine::Log::Warning(std::string(kTag) + " platform file: cannot read " + resolved.string() +
                                 " served at " + url + "; it answers 404");
        }
        // An unreadable file is listed too, with nullopt, because Configure needs the pair to
        // register the 404 for that address.
        behaviour.files.emplace_back(url, std::move(bytes));
    }
}

} // namespace

NetworkBehaviour NetworkBehaviour::From(const PlatformFile& file) {
    NetworkBehaviour behaviour;
    const PlatformSection section = file.Section("network", kTag);
    section.ReadChoice("answer", {{"ok", Answer::Ok}, {"fail", Answer::Fail}, {"hang", Answer::Hang}}, behaviour.answer);
    ReadFiles(file, section, behaviour);
    return behaviour;
}

void NetworkBehaviour::Configure(engine::LocalTransport& transport) const {
    for (const auto& [url, bytes] : files) {
        transport.Serve(url, bytes ? engine::LocalTransport::File(*bytes) : engine::LocalTransport::NotFound());
    }
    switch (answer) {
    case Answer::Ok:
        transport.GoOnline();
        return;
    case Answer::Fail:
        transport.GoOffline();
        return;
    case Answer::Hang:
        transport.Hang();
        return;
    }
}

} // namespace platform
