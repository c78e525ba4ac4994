#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include "platform/store/StoreBehaviour.h"

namespace platform {

// The products the local app store sells, read from its catalogue file (format in
// platform/README.md) in the player's currency. An entry without an id, or with a price that is
// missing or negative, is dropped and logged; so is a file that cannot be read, which sells
// nothing.
class StoreCatalogue {
public:
    struct Entry {
        std::string title;
        std::string description;
        // In the player's currency.
        double price = 0.0;
    };

    StoreCatalogue() = default;
    static StoreCatalogue Load(const std::filesystem::path& file, StoreBehaviour::Currency currency);

    // The entry of that product id; none for an id the store does not sell.
    const Entry* Find(const std::string& productId) const;
    std::size_t Size() const { return entries.size(); }
    StoreBehaviour::Currency Currency() const { return currency; }

    // "USD", "RUB", "BRL".
    static const char* IsoCode(StoreBehaviour::Currency currency);
    // As the store shows a price: "$1,234.50", "1 234,50 ₽", "R$ 1.234,50".
    static std::string PriceText(double price, StoreBehaviour::Currency currency);

private:
    std::map<std::string, Entry> entries;
    StoreBehaviour::Currency currency = StoreBehaviour::Currency::Dollars;
};

} // namespace platform
