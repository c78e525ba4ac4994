#pragma once
#include <filesystem>
#include <optional>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local app store behaves: the "store" section of the platform file (format in
// platform/README.md). Left out, the store connects, every fetch answers, every purchase is paid
// and every confirmation holds, in dollars, with the authored catalogue and the receipts in the
// player's folder.
struct StoreBehaviour {
    enum class Connect { Ok, Failure, Silence };
    enum class Fetch { Ok, Failure, Silence };
    // How a scripted purchase ends; in the window the sheet's "Confirm" pays as this says
    // (success, declined, deferred or silence) and its "Cancel" cancels.
    enum class Purchase { Success, Cancelled, Declined, Deferred, Silence };
    enum class Confirm { Ok, Failure, Silence };
    enum class Currency { Dollars, Roubles, Reals };

    Connect connect = Connect::Ok;
    Fetch fetch = Fetch::Ok;
    Purchase purchase = Purchase::Success;
    Confirm confirm = Confirm::Ok;
    Currency currency = Currency::Dollars;
    // Before every answer.
    double latencySeconds = 0.3;
    // A deferred payment is paid this long after its deferral; without it, at the next start.
    std::optional<double> deferredPaySeconds;
    std::filesystem::path catalogue;
    std::filesystem::path receipts;

    // Paths in the section are read against the platform file's folder; left out, the catalogue
    // is dataDir/config/local_store.json and the receipts userDir/store_receipts.json.
    static StoreBehaviour From(const PlatformFile& file, const std::filesystem::path& dataDir,
                               const std::filesystem::path& userDir);
};

} // namespace platform
