/*
 * Builds the local store's settings from the "store" section of the platform file. From begins
 * with the struct's defaults and two default paths, then passes each field to a reader under its
 * key, so that a key left out keeps its default. The two paths are read last, through ReadPath,
 * which resolves relative ones.
 */
#include "platform/store/StoreBehaviour.h"
#include <string>

namespace platform {

namespace {

// Leaves path untouched when the section names none. With the platform file in /game/cfg,
// "shop.json" becomes /game/cfg/shop.json, while an absolute path is used as written.
void ReadPath(const PlatformFile& file, const PlatformSection& section, std::string_view name,
              std::filesystem::path& path) {
    std::string named;
    section.ReadNonEmptyText(name, named);
    if (named.empty()) {
        return;
    }
    const std::filesystem::path given(named);
    path = given.is_absolute() ? given : file.Folder() / given;
}

} // namespace

StoreBehaviour StoreBehaviour::From(const PlatformFile& file, const std::filesystem::path& dataDir,
                                    const std::filesystem::path& userDir) {
    StoreBehaviour behaviour;
    behaviour.catalogue = dataDir / "config" / "local_store.json";
    behaviour.receipts = userDir / "store_receipts.json";
    const PlatformSection section = file.Section("store", "[LocalStore]");
    section.ReadChoice("connect", {{"ok", Connect::Ok}, {"failure", Connect::Failure}, {"silence", Connect::Silence}},
                       behaviour.connect);
    section.ReadChoice("fetch", {{"ok", Fetch::Ok}, {"failure", Fetch::Failure}, {"silence", Fetch::Silence}},
                       behaviour.fetch);
    section.ReadChoice("purchase",
                       {{"success", Purchase::Success},
                        {"cancelled", Purchase::Cancelled},
                        {"declined", Purchase::Declined},
                        {"deferred", Purchase::Deferred},
                        {"silence", Purchase::Silence}},
                       behaviour.purchase);
    section.ReadChoice("confirm", {{"ok", Confirm::Ok}, {"failure", Confirm::Failure}, {"silence", Confirm::Silence}},
                       behaviour.confirm);
    section.ReadChoice("currency", {{"USD", Currency::Dollars}, {"RUB", Currency::Roubles}, {"BRL", Currency::Reals}},
                       behaviour.currency);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    // An empty optional tells the store to wait for the next start, so the field is set only for a
    // delay that was really read. The -1.0 remains if the reader stores nothing; 0 is a valid
    // delay.
    if (section.Member("deferredPaySeconds") != nullptr) {
        double seconds = -1.0;
        section.ReadSeconds("deferredPaySeconds", seconds);
        if (seconds >= 0.0) {
            behaviour.deferredPaySeconds = seconds;
        }
    }
    ReadPath(file, section, "catalogue", behaviour.catalogue);
    ReadPath(file, section, "receipts", behaviour.receipts);
    return behaviour;
}

} // namespace platform
