/*
 * Fills one product row from the purchase service and decides what a tap on it does. SetUp can run
 * again on the same row, so each path through it sets the error text, the visibility of the
 * details and the click handler anew.
 */
#include "game/devtools/IAPTestButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/monetization/IAPManager.h"

namespace PTQ::MobileTools {

namespace {

std::string_view ProductTypeName(platform::ProductType type) {
    switch (type) {
    case platform::ProductType::Consumable: return "Consumable";
    case platform::ProductType::NonConsumable: return "NonConsumable";
    case platform::ProductType::Subscription: return "Subscription";
    }
    // Reached only by a value outside the listed types.
    return "Consumable";
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void Show(engine::Text* text, bool shown) {
    if (text != nullptr) {
        // Switches the text's whole game object, not just its wording.
        text->gameObject().SetActive(shown);
    }
}

} // namespace

// The settings list the store's product ids; the purchase service looks products up and buys
// them by the game's item ids, so the row turns one into the other.
void IAPTestButton::SetUp(IAPManager& purchases, const std::string& productId) {
    SetText(idText, productId);
    const std::string itemId = purchases.itemIDCollection.GetItemIDFromIAPID(productId);
    // A product id with no item id is treated like a product the service does not know.
    const std::optional<platform::Product> product =
        itemId.empty() ? std::nullopt : purchases.GetProductInformation(itemId);
    if (!product) {
        ShowError("Product does not exist");
        return;
    }
    if (!product->availableToPurchase) {
        ShowError("Product is not available to purchase");
    } else {
        Show(errorText, false);
    }
    // Must follow ShowError, which hides the details: an unavailable product shows both its error
    // and its details.
    ShowDetails(true);
    SetText(nameText, "Title: " + product->localizedTitle);
    SetText(descText, "Description: " + product->localizedDescription);
    SetText(priceText, "Price: " + product->localizedPriceString);
    std::string type(ProductTypeName(product->definition.type));
    if (product->definition.type != platform::ProductType::Consumable) {
        type += std::string(" - Purchased: ") + (purchases.IsProductPurchased(productId) ? "True" : "False");
    }
    SetText(consumableText, "Type: " + type);
    Data = productId;
    if (product->availableToPurchase) {
        // The row may outlive the service, so the handler checks the token before it touches the
        // captured reference. The item id is captured by copy because the local ends with SetUp.
        const engine::LifetimeToken service = purchases.Token();
        OnListItemClicked = [&purchases, service, itemId](int, const std::any&) {
            if (service.Alive()) {
                purchases.BuyProduct(itemId);
            }
        };
    }
}

// An unknown or unavailable product cannot be tapped.
void IAPTestButton::ShowError(const std::string& message) {
    SetText(errorText, message);
    Show(errorText, true);
    ShowDetails(false);
    // Replaces the handler of the product the row showed before, which a tap would otherwise still
    // buy.
    OnListItemClicked = [](int, const std::any&) {};
}

void IAPTestButton::ShowDetails(bool shown) {
    Show(nameText, shown);
    Show(descText, shown);
    Show(priceText, shown);
    Show(consumableText, shown);
}

} // namespace PTQ::MobileTools
