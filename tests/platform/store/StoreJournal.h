#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/store/LocalStoreClient.h"

namespace platform {

// Everything a store's listener hears, one line each: "pending coins", "failed coins
// UserCancelled", "fetched 3 confirmed 1 pending 0 deferred 0"; the orders heard, in order.
class StoreJournal {
public:
    void Listen(StoreClient& store);

    std::vector<std::string> heard;
    std::vector<Order> orders;

private:
    engine::Lifetime owner;
};

// A player's folder and a catalogue for a store under test, removed at the end.
class StoreFolder {
public:
    StoreFolder();
    ~StoreFolder();
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    // A behaviour answering after 0.5 s, selling "coins" ($0.99, 149 roubles) and the
    // non-consumable "remove_ads" ($3.99), receipts in the folder.
    StoreBehaviour Behaviour() const;
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

} // namespace platform
