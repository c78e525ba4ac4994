/*
 * Reads the products on sale from a JSON file and fixes their prices in the one currency given at
 * load. Load checks the document first and then each product: an unusable document gives an empty
 * catalogue and an error, while an unusable product is dropped with a warning and the others stay.
 * Find looks up what was kept, and PriceText turns a price into text in the currency's own style.
 */
#include "platform/store/StoreCatalogue.h"
#include <cmath>
#include <fstream>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

constexpr std::string_view kTag = "[LocalStore] ";

void Drop(const std::filesystem::path& file, std::size_t index, std::string_view why) {
    engine::Log::Warning(std::string(kTag) + file.string() + ": product " + std::to_string(index) + " " +
                         std::string(why) + "; it is not sold");
}

// A number written as a string counts as missing, since only JSON numbers are accepted.
std::optional<double> Number(const nlohmann::json& object, std::string_view name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number()) {
        return std::nullopt;
    }
    return found->get<double>();
}

std::string Text(const nlohmann::json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A price in the player's currency: the entry's own for that currency, else the dollar price at
// the catalogue's rate.
std::optional<double> LocalPrice(const nlohmann::json& entry, double dollars, const nlohmann::json& rates,
                                 const char* code) {
    // Dollars ignore both "prices" and the rates. In roubles, a product with price 2 and its own
    // RUB price of 149 costs 149; without that, a rate of 90 makes it 2 * 90 = 180. With neither,
    // the result is empty and Load drops the product.
    if (std::string_view(code) == "USD") {
        return dollars;
    }
    const auto prices = entry.find("prices");
    if (prices != entry.end() && prices->is_object()) {
        if (const std::optional<double> own = Number(*prices, code)) {
            return own;
        }
    }
    if (rates.is_object()) {
        if (const std::optional<double> rate = Number(rates, code); rate && *rate > 0.0) {
            return dollars * *rate;
        }
    }
    return std::nullopt;
}

// Works from the right so that an insertion does not shift the places still to come: 1234567 gets
// separators at 4 and then at 1, giving 1,234,567. Expects 0 or more, as a minus sign would be
// counted as a digit.
std::string Grouped(long long whole, const char* separator) {
    std::string digits = std::to_string(whole);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), separator);
    }
    return digits;
}

} // namespace

StoreCatalogue StoreCatalogue::Load(const std::filesystem::path& file, StoreBehaviour::Currency currency) {
    StoreCatalogue catalogue;
    catalogue.currency = currency;
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        engine::Log::Error(std::string(kTag) + "cannot read the catalogue " + file.string() + "; nothing is sold");
        return catalogue;
    }
    const nlohmann::json document = engine::JsonText::ParseOrDiscarded(input);
    const auto products = document.is_object() ? document.find("products") : document.end();
    if (!document.is_object() || products == document.end() || !products->is_array()) {
        engine::Log::Error(std::string(kTag) + "the catalogue " + file.string() +
                           " is not an object with a \"products\" list; nothing is sold");
        return catalogue;
    }
    const auto ratesFound = document.find("exchangeRates");
    // Without rates this is null, which LocalPrice skips, so a product then needs its own price in
    // any currency but dollars.
    const nlohmann::json rates = ratesFound != document.end() ? *ratesFound : nlohmann::json();
    const char* code = IsoCode(currency);
    for (std::size_t index = 0; index < products->size(); ++index) {
        const nlohmann::json& product = (*products)[index];
        if (!product.is_object()) {
            Drop(file, index, "is not an object");
            continue;
        }
        const std::string id = Text(product, "id");
        if (id.empty()) {
            Drop(file, index, "has no id");
            continue;
        }
        // The dollar price is required in every currency, even when the product has its own price
        // in the chosen one.
        const std::optional<double> dollars = Number(product, "price");
        if (!dollars || *dollars < 0.0) {
            Drop(file, index, "(" + id + ") has no price of 0 or more");
            continue;
        }
        const std::optional<double> price = LocalPrice(product, *dollars, rates, code);
        // LocalPrice returns a product's own price unchecked, so a negative one is caught here and
        // drops the product; the rate is not tried instead.
        if (!price || *price < 0.0) {
            Drop(file, index, "(" + id + ") has no price of 0 or more in " + code);
            continue;
        }
        // emplace keeps the entry already there, so a repeated id leaves the first price and texts
        // in force. A missing title or description becomes empty text and does not stop the sale.
        if (!catalogue.entries.emplace(id, Entry{Text(product, "title"), Text(product, "description"), *price})
                 .second) {
            Drop(file, index, "(" + id + ") repeats an earlier id");
        }
    }
    engine::Log::Debug(std::string(kTag) + std::to_string(catalogue.entries.size()) + " products on sale in " + code);
    return catalogue;
}

const StoreCatalogue::Entry* StoreCatalogue::Find(const std::string& productId) const {
    const auto found = entries.find(productId);
    return found == entries.end() ? nullptr : &found->second;
}

const char* StoreCatalogue::IsoCode(StoreBehaviour::Currency currency) {
    switch (currency) {
        case StoreBehaviour::Currency::Dollars:
            return "USD";
        case StoreBehaviour::Currency::Roubles:
            return "RUB";
        case StoreBehaviour::Currency::Reals:
            return "BRL";
    }
    return "USD";
}

// Rounding to whole cents before splitting lets the fraction carry over: 1234.999 becomes 123500
// cents, shown as $1,235.00 in dollars and R$ 1.235,00 in reals.
std::string StoreCatalogue::PriceText(double price, StoreBehaviour::Currency currency) {
    const long long cents = std::llround(price * 100.0);
    const long long whole = cents / 100;
    const long long fraction = cents % 100;
    switch (currency) {
        case StoreBehaviour::Currency::Roubles:
            return fmt::format("{},{:02} \u20bd", Grouped(whole, " "), fraction);
        case StoreBehaviour::Currency::Reals:
            return fmt::format("R$ {},{:02}", Grouped(whole, "."), fraction);
        case StoreBehaviour::Currency::Dollars:
            break;
    }
    return fmt::format("${}.{:02}", Grouped(whole, ","), fraction);
}

} // namespace platform
