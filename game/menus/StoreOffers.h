#pragma once
#include <string>
#include <string_view>
#include "game/core/InsufficientData.h"
#include "game/core/StoreData.h"

namespace PTQ {

struct StoreItemIDCollection;

// The store's offers as the remote configuration gives them, checked before any card shows
// them, and the texts of their prices.
class StoreOffers {
public:
    // "store_data" without its bad offers (logged): no or a repeated id, an unknown type, an id
    // the item map lacks (free coins need none), a negative amount or price. A powerup listed
    // twice counts once with both counts. Nothing left: the authored catalogue.
    static StoreData ReadStoreData();
    // "insufficient_coins_data"; a bad pack gives the authored pair.
    static InsufficientData ReadInsufficientData();

    static StoreData Checked(const StoreData& remote, const StoreItemIDCollection* itemMap);
    static bool IsValid(const StoreItemData& item, const StoreItemIDCollection* itemMap, std::string& reason);

    // The catalogue's dollar price, before the store's own price arrives.
    static std::string CataloguePrice(double price);
    // The price before the discount in the pattern of the store's price text: its symbol, its
    // separators and its decimals ("149,00 ₽" gives "198,67 ₽" at 25 %).
    static std::string StruckPrice(std::string_view priceText, double struck);

    // "inapp_failed_body" with the reason; Portuguese drops the template's full stops.
    static std::string FailureBody(const std::string& reason);
    // The dialog "iap_failed": the failure title, the body with the reason, and one okay button.
    static void ShowFailureDialog(const std::string& reason);
};

} // namespace PTQ
