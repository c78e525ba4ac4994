#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "platform/store/StoreClient.h"

namespace platform {

// What the local app store keeps of the player's orders between runs, in one JSON file: paid
// orders not yet confirmed, owned non-consumables and payments still deferred. Each save
// writes a whole new file beside the old one and moves it over, so a crash leaves the old or the
// new receipts, never half of them. A file that cannot be read is moved aside and logged.
class StoreReceipts {
public:
    enum class State { Paid, Deferred, Owned };

    struct Receipt {
        std::string transactionId;
        std::string productId;
        ProductType type = ProductType::Consumable;
        State state = State::Paid;

        bool operator==(const Receipt&) const = default;
    };

    explicit StoreReceipts(std::filesystem::path file);

    // What the file holds; a missing file holds nothing.
    void Load();
    // False (logged) when the file cannot be written; the old one is then kept as it was.
    bool Save() const;

    const std::vector<Receipt>& All() const { return receipts; }
    std::vector<Receipt>& All() { return receipts; }
    Receipt* Find(const std::string& transactionId);
    bool Remove(const std::string& transactionId);
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::vector<Receipt> receipts;
};

} // namespace platform
