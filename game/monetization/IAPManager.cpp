/*
 * Connects to the app store, starts purchases and credits paid orders. The start is a chain:
 * InitIAP, a short delay, the connection, the product fetch, then the purchase fetch. BuyProduct
 * covers the screen and asks the store, whose answer arrives through the listener as a pending,
 * deferred or failed purchase. A pending order is granted and saved together with its transaction
 * id before it is confirmed, so a repeat of it is recognised and not credited again. An order that
 * cannot be granted or saved stays unconfirmed, which leaves it with the store for a later fetch.
 */
#include "game/monetization/IAPManager.h"
#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/AppSleepHandler.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/InsufficientData.h"
#include "game/core/JsonRecordWriter.h"
#include "game/core/LogsManager.h"
#include "game/core/Preferences.h"
#include "game/core/StoreData.h"
#include "game/localization/LocalizationHandler.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/remoteconfig/RemoteConfigKeys.h"
#include "game/save/SaveManager.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ::MobileTools {

namespace {

constexpr std::string_view kTypeName = "IAPManager";
constexpr std::string_view kPendingToast = "toast_purchase_pending";
constexpr std::string_view kRemoveAdsMark = "remove";

std::string Tagged(std::string_view line) { return std::string(IAPManager::LogTag) + std::string(line); }

const char* Flag(bool value) { return value ? "True" : "False"; }

std::string ProductsJson(const platform::Order& order) {
    // Starting from an array instead of a null value makes an order without items print as "[]".
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const platform::Product& product : order.items) {
        items.push_back({{"id", product.definition.id}, {"transactionId", product.transactionId}});
    }
    return items.dump();
}

// The catalogue offer of that item id: the store's own offers first, then the not-enough-coins
// offer's default pack, which is sold under its own id.
std::optional<StoreItemData> FindCatalogueItem(const std::string& itemID) {
    const RemoteConfigInitialize* remote = RemoteConfigInitialize::Instance();
    // An empty id is turned away because it would match a catalogue entry or default pack whose
    // own id is empty.
    if (remote == nullptr || itemID.empty()) {
        return std::nullopt;
    }
    for (const StoreItemData& item :
         remote->GetRemoteDataClassValue<StoreData>(RemoteConfigKeys::StoreDatakey).itemsList) {
        if (item.itemID == itemID) {
            return item;
        }
    }
    const InsufficientData offer = remote->GetRemoteDataClassValue<InsufficientData>(RemoteConfigKeys::InsufficientDataKey);
    if (offer.defaultCoinPack.itemID == itemID) {
        return offer.defaultCoinPack;
    }
    return std::nullopt;
}

// Where the coins and powerups came from, for the player's lifetime tallies.
void RecordTallies(const StoreItemData& item) {
    // A "pack" with 500 coins adds 500 to bundlePack and a "coin" item adds them to coinsPack.
    // Other item types leave the coin tallies alone, but their powerups are still counted below.
    if (item.coins > 0 && (item.itemType == "pack" || item.itemType == "coin")) {
        CoinsData coins = Preferences::OtherCoinsData();
        (item.itemType == "pack" ? coins.bundlePack : coins.coinsPack) += item.coins;
        Preferences::SetOtherCoinsData(coins);
    }
    for (const ItemCountData& powerup : item.powerups) {
        // Read afresh for each powerup, so a second entry builds on what the first one stored. An
        // unknown id skips the write.
        PowerupCollectionData collected = Preferences::PowerupDBData();
        if (powerup.id == "hint") {
            collected.AddHintFromBundle(item.itemID, powerup.count);
        } else if (powerup.id == "fireworks") {
            collected.AddFireworksFromBundle(item.itemID, powerup.count);
        } else if (powerup.id == "bullseye") {
            collected.AddBullseyeFromBundle(item.itemID, powerup.count);
        } else {
            continue;
        }
        Preferences::SetPowerupDBData(collected);
    }
}

void LetSleepOutsideChallenge() {
    if (!GameConstants::isChallengeModeActive) {
        AppSleepHandler::ShouldSleep();
    }
}

} // namespace

// --- Life ---

void IAPManager::Awake() {
    if (!SetInstance()) {
        // Destroying this object still leads to OnDestroy; the flag keeps a duplicate from
        // touching the sleep setting that belongs to the real manager's purchase.
        isDuplicate = true;
        Destroy(gameObject());
        return;
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    purchasedNonConsumables.clear();
    // Only a purchase started in this run picks the offer's popup.
    Preferences::SetPendingInsufficientPurchase(false);
}

void IAPManager::OnDestroy() {
    if (isDuplicate) {
        return;
    }
    // A running silence timer means a purchase is still unanswered and BuyProduct has turned sleep
    // off. The timer that would restore it ends with this object, so it is restored here.
    if (loadingObj != nullptr && overlaySilence.IsRunning()) {
        LetSleepOutsideChallenge();
    }
}

void IAPManager::LogInLine(std::string_view operation, std::string_view line) const {
    LogsManager::LogInLine(fmt::format("{} {}() {}", kTypeName, operation, line));
}

// --- Start ---

void IAPManager::InitIAP() {
    LogInLine("InitIAP", fmt::format("hasInitialisationCalled:{}", Flag(hasInitialisationCalled)));
    if (hasInitialisationCalled) {
        return;
    }
    // Set before the delayed routine starts, so a second call during the wait cannot queue another
    // start.
    hasInitialisationCalled = true;
    StartRoutine(InitializeAfterStart());
}

engine::Routine IAPManager::InitializeAfterStart() {
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(1.0f);
    Initialize();
}

void IAPManager::Initialize() {
    LogInLine("Initialize", fmt::format("IsInitialized:{}", Flag(initialized)));
    // connecting covers the time between Connect and its answer, when initialized is still false;
    // without it a second call would register and connect again.
    if (initialized || connecting) {
        return;
    }
    client = platform::StoreClient::Current();
    if (client == nullptr) {
        engine::Log::Warning(Tagged("no app store in this build; purchases are off"));
        return;
    }
    connecting = true;
    // The listener is in place before Connect, so nothing the store reports once connected is
    // missed. The handlers are matched by position, and the pending, confirmed and deferred ones
    // accept the same order argument, so a swapped pair would still compile.
    client->SetListener(Token(), {
                                     [this](const auto& products) { OnProductsFetched(products); },
                                     [this](const std::string& error) {
                                         LogInLine("OnProductsFetchFailed", error);
                                         // Cards keep the catalogue prices; purchases still work.
                                         productsArrived = true;
                                         // productsArrived is already true, so a later successful
                                         // fetch does not raise this event again.
                                         OnIAPInitialized.Raise(true);
                                     },
                                     [this](const auto& purchases) { OnPurchasesFetched(purchases); },
                                     [this](const std::string& error) { LogInLine("OnPurchasesFetchFailed", error); },
                                     [this](const auto& order) { OnPurchasePending(order); },
                                     [this](const auto& order) { OnPurchaseConfirmed(order); },
                                     [this](const auto& order) { OnPurchaseDeferred(order); },
                                     [this](const auto& product, auto reason) { OnPurchaseFailed(product, reason); },
                                 });
    client->Connect(Token(), [this](bool connected) { OnConnected(connected); });
}

void IAPManager::OnConnected(bool connected) {
    connecting = false;
    if (!connected) {
        // Only the first start request counts, so purchases stay off for this run.
        engine::Log::Warning(Tagged("Initialization failed: the app store cannot be reached"));
        return;
    }
    engine::Log::Info(Tagged("Initialization successful!"));
    // From here BuyProduct and GetProductInformation get past their initialized check, although
    // the products may not have arrived; until then they depend on what GetProduct returns.
    initialized = true;
    RequestProducts();
}

void IAPManager::RequestProducts() {
    std::vector<platform::ProductDefinition> definitions;
    std::set<std::string> added;
    for (const StoreItemIDData& record : itemIDCollection.itemsList) {
        // insert reports false for an id that is already in the set. Two records sharing one store
        // id therefore give one definition, with the product type of the first.
        if (record.androidIAPID.empty() || !added.insert(record.androidIAPID).second) {
            continue;
        }
        definitions.push_back({record.androidIAPID, record.consumable ? platform::ProductType::Consumable
                                                                      : platform::ProductType::NonConsumable});
        nlohmann::ordered_json json;
        to_json(json, record);
        LogInLine("InitializeIAP", record.androidIAPID + " " + json.dump());
    }
    client->FetchProducts(definitions);
}

void IAPManager::OnProductsFetched(const std::vector<platform::Product>& products) {
    LogInLine("OnProductsFetched", fmt::format("count:{}", products.size()));
    // Read before the flag is set below, otherwise the event would never be raised. Later fetches
    // ask for the purchases again but do not repeat the event.
    const bool first = !productsArrived;
    productsArrived = true;
    client->FetchPurchases();
    // Listeners read prices as soon as they hear of the start, so they wait for the products.
    if (first) {
        OnIAPInitialized.Raise(true);
    }
}

void IAPManager::OnPurchasesFetched(const platform::FetchedPurchases& purchases) {
    LogInLine("OnPurchasesFetched", fmt::format("confirmed:{} pending:{} deferred:{}", purchases.confirmed.size(),
                                                 purchases.pending.size(), purchases.deferred.size()));
    for (const platform::Order& order : purchases.confirmed) {
        for (const platform::Product& product : order.items) {
            // Confirmed orders restore ad removals and nothing else; coins and powerups are
            // granted through the pending path. The match is a case-sensitive search inside the
            // store id, so "remove_ads" is found and "Remove_Ads" is not.
            if (product.definition.id.find(kRemoveAdsMark) != std::string::npos) {
                ApplyOwnedAdRemoval(product);
            }
        }
    }
    // Paid orders the fetch found come back through their pending notification; orders still
    // awaiting payment outside the app keep their toast from the purchase.
}

// An ad removal the player already owns comes back silently: no popup, report or attribution.
void IAPManager::ApplyOwnedAdRemoval(const platform::Product& product) {
    // Done before the early return, so IsProductPurchased answers correctly in this run even when
    // the stored flag was set in an earlier one.
    purchasedNonConsumables.insert(itemIDCollection.GetItemIDFromIAPID(product.definition.id));
    if (Preferences::HasAdsRemoved()) {
        return;
    }
    LogInLine("ApplyOwnedAdRemoval", product.definition.id);
    Preferences::SetHasAdsRemoved(true);
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
    GameEvents::RemoveAds();
}

// --- Orders ---

void IAPManager::OnPurchasePending(const platform::Order& order) {
    LogInLine("OnPurchasePending", fmt::format("items:{} {}", order.items.size(), ProductsJson(order)));
    const std::string firstTransaction = order.items.empty() ? std::string() : order.items.front().transactionId;
    LogInLine("OnPurchasePending", "transactionId:" + firstTransaction);
    if (order.items.empty() || order.transactionId.empty() || firstTransaction.empty()) {
        // Without an id the order cannot be told apart from a repeat: neither granted nor confirmed.
        engine::Log::Warning(Tagged("a paid order without a transaction id is left alone"));
        return;
    }
    // creditedOrders remembers this run and the Preferences ledger carries the ids across
    // restarts. A known order is confirmed again, not just ignored, because the store would
    // otherwise keep handing it back.
    if (creditedOrders.contains(order.transactionId) ||
        Preferences::CreditedOrders().contains(order.transactionId)) {
        LogInLine("OnPurchasePending", "already credited: " + order.transactionId);
        HideOverlay();
        client->Confirm(order);
        return;
    }
    // False means the order must not be confirmed. That includes content granted but not saved,
    // where GrantOrder has already hidden the overlay and raised the purchase event itself.
    if (!GrantOrder(order)) {
        return;
    }
    CompletePurchase(order.items.front());
    // Confirming comes last because the store may then stop offering the order; by now the content
    // and the order id are on disk.
    client->Confirm(order);
}

bool IAPManager::GrantOrder(const platform::Order& order) {
    // The order must have at least one item, which OnPurchasePending checks before calling. The
    // first item alone decides what is granted.
    const platform::Product& product = order.items.front();
    const std::string itemID = itemIDCollection.GetItemIDFromIAPID(product.definition.id);
    SaveManager* saves = SaveManager::Instance();
    // Nothing may change before this test passes: content handed out while saving is off could not
    // be recorded together with the order id. grantContent is a settable function and may still be
    // empty.
    if (saves == nullptr || !saves->CanSave() || !grantContent) {
        LogInLine("GrantOrder", "saving is not allowed yet; left for the next fetch: " + order.transactionId);
        return false;
    }
    const std::optional<StoreItemData> item = FindCatalogueItem(itemID);
    if (!item) {
        engine::Log::Warning(Tagged("no catalogue item for product " + product.definition.id +
                                    "; left for the next fetch"));
        return false;
    }
    // An ad removal just sets a flag. Other types go through grantContent, with negative coins
    // raised to 0, so a catalogue value of -5 takes nothing away; they are tallied if it returns
    // true.
    if (item->itemType == "removeAds") {
        Preferences::SetHasAdsRemoved(true);
    } else if (grantContent(std::max(item->coins, 0), item->powerups)) {
        RecordTallies(*item);
    } else {
        LogInLine("GrantOrder", "the game is not loaded; left for the next fetch: " + order.transactionId);
        return false;
    }
    // The id is recorded after the grant has succeeded, so an order refused above can be tried
    // again when the store returns it.
    creditedOrders.insert(order.transactionId);
    std::set<std::string> ledger = Preferences::CreditedOrders();
    ledger.insert(order.transactionId);
    Preferences::SetCreditedOrders(ledger);
    saves->Save();
    // Balance, stock, tallies and ledger reach the disk in one write before the store hears of it.
    engine::SettingsStore* store = engine::SettingsStore::Current();
    const bool saved = store != nullptr && store->Save();
    LogInLine("GrantOrder", fmt::format("{} credited {} saved:{}", order.transactionId, item->itemID, Flag(saved)));
    if (item->itemType == "removeAds") {
        // Raised after the save attempt and whether or not it worked, since the flag already holds
        // for this run.
        GameEvents::RemoveAds();
    }
    if (!saved) {
        // Not confirmed: the store hands the order back at the next start, where the disk holds
        // neither the content nor its id, so it is granted once there.
        HideOverlay();
        // Listeners still hear of the purchase, as the content is there for this run. Attribution
        // is not sent on this path; it belongs to CompletePurchase, which follows a saved grant.
        OnProductPurchased.Raise(itemID);
        return false;
    }
    return true;
}

void IAPManager::OnPurchaseConfirmed(const platform::Order& order) {
    LogInLine("OnPurchaseConfirmed", order.transactionId);
}

void IAPManager::OnPurchaseDeferred(const platform::Order& order) {
    LogInLine("OnPurchaseDeferred", ProductsJson(order));
    HideOverlay();
    // The offer's mark must not outlive its purchase, or a later one started elsewhere would be
    // taken for a purchase from the not-enough-coins popup.
    Preferences::SetPendingInsufficientPurchase(false);
    GameEvents::ShowToast(Tormelin::Localization::LocalizationHandler::GetLocalizedString(kPendingToast));
}

void IAPManager::CompletePurchase(const platform::Product& product) {
    HideOverlay();
    LogsManager::LogInLine("ProcessPurchase---:");
    engine::Log::Info(Tagged(":Purchase successful for product id: " + product.definition.id));
    const std::string itemID = itemIDCollection.GetItemIDFromIAPID(product.definition.id);
    if (product.definition.type == platform::ProductType::NonConsumable) {
        // Remembered before the event below, so a listener that asks IsProductPurchased already
        // gets true. Consumables are left out because they can be bought again.
        purchasedNonConsumables.insert(itemID);
    }
    OnProductPurchased.Raise(itemID);
    SendAttribution(product, itemID);
}

void IAPManager::SendAttribution(const platform::Product& product, const std::string& itemID) {
    GameEvents::TextParameters values;
    values.Set("af_currency", product.isoCurrencyCode);
    // fmt's plain "{}" ignores the locale, so a price of 4.99 is sent as "4.99" with a point, in
    // the currency named above.
    values.Set("af_revenue", fmt::format("{}", product.localizedPrice));
    values.Set("af_quantity", "1");
    values.Set("af_content_id", product.definition.id);
    values.Set("af_content_type", itemID);
    GameEvents::SendAFEvent("af_purchase", values);
}

void IAPManager::OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) {
    LogInLine("OnPurchaseFailed", fmt::format("{} reason:{} transactionId:{}", product.definition.id,
                                              platform::Name(reason), product.transactionId));
    HideOverlay();
    Preferences::SetPendingInsufficientPurchase(false);
    engine::Log::Info(Tagged(":Purchase failed for product id: " + product.definition.id + ", reason: " +
                             platform::Name(reason)));
    // A store refusal because the ad removal is already owned is treated as ownership: the flag is
    // restored and no failure event is raised. Other products that are already owned are reported
    // as failed.
    if (reason == platform::PurchaseFailureReason::ProductAlreadyOwned &&
        product.definition.id.find(kRemoveAdsMark) != std::string::npos) {
        ApplyOwnedAdRemoval(product);
        return;
    }
    OnProductPurchasedFailed.Raise(itemIDCollection.GetItemIDFromIAPID(product.definition.id), reason);
}

// --- Buying ---

void IAPManager::BuyProduct(const std::string& itemID) {
    // Ids here are the game's own item ids, and one without a store product is ignored. The
    // store's id is looked up just below.
    if (itemID.empty() || !itemIDCollection.IsIAPAdded(itemID)) {
        return;
    }
    const std::string productId = itemIDCollection.GetIAPIDFromItemID(itemID);
    engine::Log::Info(Tagged("BuyProduct: Purchasing product with id: " + productId));
    if (!initialized || client == nullptr) {
        return;
    }
    const std::optional<platform::Product> product = client->GetProduct(productId);
    AppSleepHandler::ShouldNotSleep();
    if (!product || !product->availableToPurchase) {
        return;
    }
    // The overlay and the offer's mark are set before Purchase is called. If the store answered
    // during that call, setting them afterwards would cover the screen again and bring back a mark
    // the answer had cleared.
    ShowOverlay();
    const PopupManager* popups = PopupManager::Instance();
    if (popups != nullptr && popups->IsPopupActive(PopupIDs::notEnoughPopup)) {
        Preferences::SetPendingInsufficientPurchase(true);
    }
    client->Purchase(productId);
}

std::optional<platform::Product> IAPManager::GetProductInformation(const std::string& itemID) const {
    if (!initialized || client == nullptr || !itemIDCollection.IsIAPAdded(itemID)) {
        return std::nullopt;
    }
    return client->GetProduct(itemIDCollection.GetIAPIDFromItemID(itemID));
}

bool IAPManager::IsProductPurchased(const std::string& productId) const {
    // The argument is a store product id while the set holds item ids, so it is translated first.
    return purchasedNonConsumables.contains(itemIDCollection.GetItemIDFromIAPID(productId));
}

void IAPManager::RestorePurchases(std::function<void(bool success, const std::string& message)> callback) {
    engine::Log::Info(Tagged("RestorePurchases: Restoring purchases"));
    LogsManager::LogInLine(std::string("RestorePurchaseClicked:") + Flag(initialized));
    // Callers cannot count on an answer: before the store is connected the callback is not run.
    if (!initialized) {
        return;
    }
    // Only the Apple stores restore on request; here owned items come back with the start's fetch.
    if (callback) {
        callback(false, std::string());
    }
}

// --- Overlay ---

void IAPManager::ShowOverlay() {
    if (loadingObj != nullptr) {
        loadingObj->SetActive(true);
    }
    // Restarting the timer gives each purchase the full purchaseSilenceSeconds. Without the stop,
    // an earlier timer would uncover the screen in the middle of the new purchase.
    StopRoutine(overlaySilence);
    overlaySilence = StartRoutine(HideOverlayAfterSilence());
}

void IAPManager::HideOverlay() {
    // The answer has come, so the timer must end; left running, it would report a silent store and
    // clear the mark of a later purchase.
    StopRoutine(overlaySilence);
    if (loadingObj != nullptr) {
        loadingObj->SetActive(false);
    }
    LetSleepOutsideChallenge();
}

engine::Routine IAPManager::HideOverlayAfterSilence() {
    co_await engine::WaitForSecondsRealtime(purchaseSilenceSeconds);
    engine::Log::Warning(Tagged("the store did not answer the purchase; the screen is given back"));
    // The steps of HideOverlay are repeated here because calling it would stop overlaySilence, the
    // routine now running. An order that arrives after this point is still granted, but it no
    // longer counts as coming from the not-enough-coins offer.
    Preferences::SetPendingInsufficientPurchase(false);
    if (loadingObj != nullptr) {
        loadingObj->SetActive(false);
    }
    LetSleepOutsideChallenge();
}

} // namespace PTQ::MobileTools
