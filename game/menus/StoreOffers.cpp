/*
 * Turns the remote catalogue and the not-enough-coins packs into offers fit to show, and formats
 * prices and the purchase failure dialog. Both readers try the remote record first, hold it
 * against the purchase service's item map, and fall back to the authored defaults. The catalogue
 * loses single bad offers, while the not-enough-coins pair is taken or refused as a whole. Nothing
 * is kept between calls.
 */
#include "game/menus/StoreOffers.h"
#include <algorithm>
#include <cmath>
#include <set>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/StoreItemIDCollection.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/localization/LocalizationHandler.h"
#include "game/monetization/IAPManager.h"
#include "game/remoteconfig/RemoteConfigData.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[StoreOffers]";
const std::set<std::string, std::less<>> kItemTypes{"coin", "pack", "removeAds", "reward"};

// Null tells IsValid to skip the product test. An empty list counts as no map, since otherwise
// each offer except the rewarded ones would be dropped.
const StoreItemIDCollection* ItemMap() {
    const MobileTools::IAPManager* service = MobileTools::IAPManager::Instance();
    // Without a purchase service there is no map to hold the offers against.
    if (service == nullptr || service->itemIDCollection.itemsList.empty()) {
        return nullptr;
    }
    return &service->itemIDCollection;
}

template <typename T>
T Authored(std::string_view key) {
    const RemoteConfigInitialize* remote = RemoteConfigInitialize::Instance();
    if (remote == nullptr) {
        return T{};
    }
    T record{};
    try {
        from_json(engine::JsonText::Parse(remote->AuthoredDefaults().TextOf(key)), record);
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(fmt::format("{} the authored {} cannot be read: {}", kTag, key, error.what()));
    }
    return record;
}

template <typename T>
T Remote(std::string_view key) {
    const RemoteConfigInitialize* remote = RemoteConfigInitialize::Instance();
    return remote != nullptr ? remote->GetRemoteDataClassValue<T>(key) : T{};
}

// Sums the counts of a powerup listed more than once, keeping its first place.
void MergePowerups(StoreItemData& item) {
    // Entries a:2, b:1, a:3 become a:5, b:1.
    std::vector<ItemCountData> merged;
    for (const ItemCountData& entry : item.powerups) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const ItemCountData& m) { return m.id == entry.id; });
        if (same != merged.end()) {
            same->count += entry.count;
        } else {
            merged.push_back(entry);
        }
    }
    item.powerups = std::move(merged);
}

} // namespace

// The first failed test sets reason. Success leaves reason untouched, so a caller that reads it as
// the verdict must pass it in empty. Reward offers are not sold, so they need no product in the
// map.
bool StoreOffers::IsValid(const StoreItemData& item, const StoreItemIDCollection* itemMap, std::string& reason) {
    if (item.itemID.empty()) {
        reason = "it has no id";
    } else if (!kItemTypes.contains(item.itemType)) {
        reason = fmt::format("its type \"{}\" is unknown", item.itemType);
    } else if (item.itemType != "reward" && itemMap != nullptr && !itemMap->IsIAPAdded(item.itemID)) {
        reason = "the item map has no product for it";
    } else if (item.coins < 0 || item.productPrice < 0.0f || item.offerPercentage < 0.0f) {
        reason = "it has a negative amount or price";
    } else if (std::any_of(item.powerups.begin(), item.powerups.end(), [](const ItemCountData& p) { return p.count < 0; })) {
        reason = "it has a negative powerup count";
    } else {
        return true;
    }
    return false;
}

StoreData StoreOffers::Checked(const StoreData& remote, const StoreItemIDCollection* itemMap) {
    StoreData checked;
    std::set<std::string, std::less<>> seen;
    // Copied, because merging changes the item and the remote record is const.
    for (StoreItemData item : remote.itemsList) {
        std::string reason;
        // Only kept offers enter seen, so a valid offer still appears when an earlier one with its
        // id was dropped.
        if (IsValid(item, itemMap, reason) && seen.contains(item.itemID)) {
            reason = "its id is repeated";
        }
        if (!reason.empty()) {
            engine::Log::Warning(fmt::format("{} offer \"{}\" dropped: {}", kTag, item.itemID, reason));
            continue;
        }
        seen.insert(item.itemID);
        // Merging comes after the check, since summing -1 and 3 to 2 would hide a negative count.
        MergePowerups(item);
        checked.itemsList.push_back(std::move(item));
    }
    return checked;
}

StoreData StoreOffers::ReadStoreData() {
    const StoreItemIDCollection* itemMap = ItemMap();
    StoreData offers = Checked(Remote<StoreData>(RemoteConfigKeys::StoreDatakey), itemMap);
    if (!offers.itemsList.empty()) {
        return offers;
    }
    engine::Log::Warning(fmt::format("{} no offer left in the remote catalogue; the authored one is shown", kTag));
    // The authored offers pass the same checks, so the result can still be empty.
    return Checked(Authored<StoreData>(RemoteConfigKeys::StoreDatakey), itemMap);
}

InsufficientData StoreOffers::ReadInsufficientData() {
    const StoreItemIDCollection* itemMap = ItemMap();
    InsufficientData offer = Remote<InsufficientData>(RemoteConfigKeys::InsufficientDataKey);
    std::string reason;
    const bool rewardedOk = IsValid(offer.rewardedAdPack, itemMap, reason) && offer.rewardedAdPack.itemType == "reward";
    // Checked only once the rewarded pack has passed, so reason tells of the first failure. A pack
    // that is valid but of the wrong type leaves reason empty, hence the "wrong type" text below.
    const bool defaultOk = rewardedOk && IsValid(offer.defaultCoinPack, itemMap, reason) &&
                           offer.defaultCoinPack.itemType != "reward" && offer.defaultCoinPack.itemType != "removeAds";
    if (defaultOk) {
        MergePowerups(offer.defaultCoinPack);
        return offer;
    }
    engine::Log::Warning(fmt::format("{} the not-enough-coins packs are not usable ({}); the authored ones are shown",
                                     kTag, reason.empty() ? "wrong type" : reason));
    // Returned as read, without the checks or the merging above.
    return Authored<InsufficientData>(RemoteConfigKeys::InsufficientDataKey);
}

std::string StoreOffers::FailureBody(const std::string& reason) {
    using Tormelin::Localization::LanguageType;
    using Tormelin::Localization::LocalizationHandler;
    std::string body = LocalizationHandler::GetLocalizedString("inapp_failed_body");
    if (LocalizationHandler::GetLanguageType() == LanguageType::Portuguese) {
        // Done before the reason is filled in, so dots in the reason itself stay.
        body.erase(std::remove(body.begin(), body.end(), '.'), body.end());
    }
    try {
        // The translation serves as the format string. A placeholder with no argument, such as
        // {1}, throws, and the body is then returned unfilled.
        return fmt::format(fmt::runtime(body), reason);
    } catch (const fmt::format_error& error) {
        engine::Log::Warning(fmt::format("{} \"inapp_failed_body\" cannot be filled: {}", kTag, error.what()));
        return body;
    }
}

void StoreOffers::ShowFailureDialog(const std::string& reason) {
    GameEvents::ShowGenericPopup({"iap_failed", GameplayTexts::Localized("inapp_failed_title"), FailureBody(reason),
                                  GameplayTexts::Localized("btn_okay")},
                                 {GameEvents::Callback{}});
}

std::string StoreOffers::CataloguePrice(double price) {
    return fmt::format("${:.2f}", price);
}

// Writes struck in the style of priceText, keeping the text around the number and taking its
// decimal mark, decimal count and grouping. From "1.299,00 €" and 1999.5 comes "1.999,50 €".
std::string StoreOffers::StruckPrice(std::string_view priceText, double struck) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto first = std::find_if(priceText.begin(), priceText.end(), isDigit);
    if (first == priceText.end()) {
        // With no number to imitate, "$" and 4.99 give "$4.99".
        return fmt::format("{}{:.2f}", priceText.substr(0, 1), struck);
    }
    // base() points one past the last digit, so number includes that digit.
    const auto last = std::find_if(priceText.rbegin(), priceText.rend(), isDigit).base();
    const std::string_view number(first, last);
    // The last '.' or ',' with one or two digits after it separates the decimals; any other
    // separator inside the number groups the thousands.
    int decimals = 0;
    char decimalMark = '.';
    std::string grouping;
    const std::size_t mark = number.find_last_of(".,");
    // In "1,299" three digits follow the comma, so decimals stays 0 and the comma is found as
    // grouping below.
    if (mark != std::string_view::npos && number.size() - mark - 1 <= 2) {
        decimals = static_cast<int>(number.size() - mark - 1);
        decimalMark = number[mark];
    }
    const std::string_view whole = number.substr(0, decimals > 0 ? mark : number.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (!isDigit(whole[i])) {
            std::size_t end = i;
            while (end < whole.size() && !isDigit(whole[end])) {
                ++end;
            }
            // The whole run is copied, because a separator such as a no-break space takes more
            // than one byte in UTF-8.
            grouping = std::string(whole.substr(i, end - i));
            break;
        }
    }
    // With no decimals 1499.5 becomes 1500; with two, 4.989 becomes 4.99.
    const double rounded = std::round(struck * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    const std::string plain = fmt::format("{:.{}f}", rounded, decimals);
    const std::size_t point = plain.find('.');
    const std::string digits = plain.substr(0, point);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one at i
        // = 1 and i = 4. The test on i keeps 123 from starting with one.
        if (i > 0 && !grouping.empty() && (digits.size() - i) % 3 == 0) {
            grouped += grouping;
        }
        grouped += digits[i];
    }
    if (point != std::string::npos) {
        // fmt writes '.' here whatever the locale, so the mark found in priceText replaces it.
        grouped += decimalMark;
        grouped += plain.substr(point + 1);
    }
    return std::string(priceText.begin(), first) + grouped + std::string(last, priceText.end());
}

} // namespace PTQ
