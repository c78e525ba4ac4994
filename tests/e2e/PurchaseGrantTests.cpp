/*
 * Buys items in the running game and checks that each paid order is credited once, whatever goes
 * wrong on its way. The fixture puts IdDroppingStore between the game and its local store, and the
 * parameterised test walks a row of Delivery values in one game, comparing a Snapshot before and
 * after each with what Expected and ShownBy foretell. Deliveries of a row depend on each other: a
 * ledger hit needs the failed confirm before it, and orders left unconfirmed are gathered for a
 * last fetch that must settle them. A second test starts three games on the same receipts, over
 * two user folders.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/Lifetime.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/monetization/IAPManager.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/store/LocalStoreClient.h"
#include "tests/TestDataDir.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using platform::StoreBehaviour;
using Kind = platform::LocalStoreClient::Request::Kind;

// The app store as the game sees it, passing every call through to the stand-in; while told to,
// it hands paid orders over without their transaction ids, as a broken store might.
class IdDroppingStore : public platform::StoreClient {
public:
    // Keeps only a reference, so the wrapped store must outlive this object.
    explicit IdDroppingStore(platform::StoreClient& store) : store(store) {}
    // Read at the moment an order is handed over, so a test can switch it long after the listener
    // was set.
    bool dropIds = false;

    void SetListener(engine::LifetimeToken owner, Listener listener) override {
        // The game's own callback is copied out before its place is taken; the replacement calls
        // this copy and would otherwise call itself. It also captures this object, which must
        // therefore live as long as the store may deliver orders.
        std::function<void(const platform::Order&)> pending = listener.purchasePending;
        listener.purchasePending = [this, pending](const platform::Order& order) {
            // The ids are cleared on a copy, so the store keeps the order intact and can hand it
            // over whole on a later fetch.
            platform::Order handed = order;
            if (dropIds) {
                handed.transactionId.clear();
                // The id sits on the order and on each of its products, so both places are cleared
                // and none is left to fall back on.
                for (platform::Product& product : handed.items) {
                    product.transactionId.clear();
                }
            }
            pending(handed);
        };
        store.SetListener(std::move(owner), std::move(listener));
    }
    void Connect(engine::LifetimeToken owner, std::function<void(bool)> connected) override {
        store.Connect(std::move(owner), std::move(connected));
    }
    void FetchProducts(const std::vector<platform::ProductDefinition>& products) override { store.FetchProducts(products); }
    void FetchPurchases() override { store.FetchPurchases(); }
    std::optional<platform::Product> GetProduct(const std::string& id) const override { return store.GetProduct(id); }
    void Purchase(const std::string& id) override { store.Purchase(id); }
    void Confirm(const platform::Order& order) override { store.Confirm(order); }
    void RestoreTransactions(engine::LifetimeToken owner, std::function<void(bool, const std::string&)> done) override {
        store.RestoreTransactions(std::move(owner), std::move(done));
    }

private:
    platform::StoreClient& store;
};

// Another program holding the settings file's write lock, so the game's saves fail meanwhile.
class SettingsLock {
public:
    explicit SettingsLock(const std::filesystem::path& file) {
        // Opened without the create flag, so the settings file must already exist.
        sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would take it only at the first
        // write, and none is made here, so the game's saves would go through.
        sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~SettingsLock() {
        // Nothing was written, so the rollback changes no data and only gives the lock back.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    }
    // A copy would roll back and close the same connection a second time.
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

private:
    sqlite3* database = nullptr;
};

// Where the purchase is started: the store page, or the popup shown when coins run short.
enum class Origin { StorePage, CoinOffer };
// LedgerHit makes no purchase of its own. It works on the order that FailedConfirm left paid, so a
// row must list FailedConfirm before it.
enum class Delivery { First, FailedConfirm, LedgerHit, BeforeSaving, NoId, FailedSave };

// What one catalogue item grants and which openers list it. The test adds these amounts once for a
// credited delivery and not at all otherwise.
struct Item {
    const char* itemID;
    int coins;
    int hints;
    int bullseyes;
    int fireworks;
    bool removesAds;
    // The tally the coins go to.
    int CoinsData::*tally;
    // This flag and the next decide whether ShownBy expects a popup and a report; they have no
    // bearing on the credit.
    bool soldByStore;
    bool soldByOffer;
};

// The shipped catalogue's coin pack and starter bundle, the ad removal, and an offer whose
// default pack is sold under an id the store page does not show.
const Item kCoins{"coins_medium", 700, 0, 0, 0, false, &CoinsData::coinsPack, true, true};
// Grants several things at once: 500 coins tallied as a bundle, 3 hints, 1 bullseye and 1
// firework. The coin offer does not list it.
const Item kBundle{"bundle_starter", 500, 3, 1, 1, false, &CoinsData::bundlePack, true, false};
// Grants no coins, so there is no tally to point at; the test checks for null before using the
// pointer.
const Item kAdRemoval{"remove_ads", 0, 0, 0, 0, true, nullptr, true, false};
const Item kDefaultPack{"coins_huge", 3600, 0, 0, 0, false, &CoinsData::coinsPack, false, true};

// What a delivery does with a paid order.
struct Outcome {
    // Content, tallies and ledger entry go together: all are expected, or none.
    bool credited;
    // The purchase is announced: the opener's popup and report.
    bool announced;
    // An af_purchase event carrying the item's id is sent.
    bool attributed;
    // The store receives a confirm request, whether or not it then succeeds.
    bool confirmAsked;
};

// Each result reads credited, announced, attributed, confirmAsked.
Outcome Expected(Delivery delivery) {
    switch (delivery) {
        case Delivery::First: return {true, true, true, true};
        // The same as First, because only the request to confirm counts here, not its answer. The
        // difference is in the store, where the order stays paid.
        case Delivery::FailedConfirm: return {true, true, true, true};
        // The order credited by the failed confirm, handed back by the next fetch.
        case Delivery::LedgerHit: return {false, false, false, true};
        // With saving switched off the order is left alone entirely and waits for a later fetch.
        case Delivery::BeforeSaving: return {false, false, false, false};
        // The ledger is keyed by transaction id, so an order without one could not be recognised
        // if it came again.
        case Delivery::NoId: return {false, false, false, false};
        // Credited in play and announced; unconfirmed until a save holds it.
        case Delivery::FailedSave: return {true, true, false, false};
    }
    return {};
}

// The popup each opener shows for a purchase of the item, and the report's screen name (the store
// page opens on its recommended offers); none when the opener does not sell the item, which is
// still credited.
struct Shown {
    std::string popup;
    std::string report;
};

// For the bundle bought while the coin offer is open, soldByOffer is false and both texts come
// back empty: the test then expects no popup and no report, though the 500 coins are still
// credited.
Shown ShownBy(Origin origin, const Item& item) {
    const bool store = origin == Origin::StorePage;
    if (store ? !item.soldByStore : !item.soldByOffer) {
        return {};
    }
    // Only the store page gets this far with the ad removal, as the offer does not sell it, so the
    // screen name can be fixed.
    if (item.removesAds) {
        return {std::string(PopupIDs::removeAdsPurchasedPopupID), "removead_purchase_success{recommended_store}"};
    }
    return {std::string(PopupIDs::purchaseSuccessPopupID),
            std::string("pack_purchase_success{") + (store ? "recommended_store" : "not_enough_coins") + "}"};
}

// One run of the test: the deliveries happen in order in a single game, so each finds the state
// the one before left.
struct Row {
    Origin origin;
    const Item* item;
    std::vector<Delivery> deliveries;
};

std::string Name(Origin origin) { return origin == Origin::StorePage ? "store" : "offer"; }
std::string Name(Delivery delivery) {
    // One entry for each Delivery value in the order of the enum, since the value is the index:
    // NoId is 4 and gives "noid". A new value needs its name at the same place.
    constexpr const char* kNames[] = {"first", "failedconfirm", "ledgerhit", "beforesaving", "noid", "failedsave"};
    return kNames[static_cast<int>(delivery)];
}

// The remote offers: the shipped ones without the biggest coin pack, which the coin offer sells
// as its default pack instead.
std::string Platform() {
    nlohmann::json remote = ShippedGame::ReadJson(DataDir() / "config/remote_defaults.json");
    nlohmann::json& items = remote["store_data"]["itemsList"];
    for (auto it = items.begin(); it != items.end(); ++it) {
        if ((*it)["itemID"] == kDefaultPack.itemID) {
            // Copied before the erase below, which destroys the entry and invalidates the
            // iterator; the break is needed for the same reason.
            remote["insufficient_coins_data"]["defaultCoinPack"] = *it;
            remote["insufficient_coins_data"]["defaultCoinPack"]["isInsufficient"] = true;
            items.erase(it);
            break;
        }
    }
    // The two remote values go in as JSON text, not as nested objects, hence the inner dump calls.
    // The store's latency of 0.3 seconds stays well under the full second the tests let pass after
    // a purchase or fetch.
    const nlohmann::json platform = {
        {"backend", {{"remoteConfig", {{"values", {{"store_data", remote["store_data"].dump()},
                                                   {"insufficient_coins_data",
                                                    remote["insufficient_coins_data"].dump()}}}}}}},
        {"store", {{"latencySeconds", 0.3}}}};
    return platform.dump();
}

// What the player has and what the game reported, before and after one delivery.
struct Snapshot {
    int coins = 0;
    int hints = 0;
    int bullseyes = 0;
    int fireworks = 0;
    CoinsData tallies;
    // Filled from hintCollectedFromDailyReward, which the test expects to grow by purchased hints
    // as well.
    int hintTally = 0;
    std::set<std::string> ledger;
    bool adsRemoved = false;

    // The values are listed in the order of the fields, so a field added or moved above must be
    // added or moved here too.
    static Snapshot Take() {
        GameController& controller = Controller();
        return {controller.Coins(), controller.HintCount(), controller.BullseyeCount(), controller.FireworksCount(),
                Preferences::OtherCoinsData(), Preferences::PowerupDBData().hintCollectedFromDailyReward,
                Preferences::CreditedOrders(), Preferences::HasAdsRemoved()};
    }
};

class PurchaseGrant : public ::testing::TestWithParam<Row> {
public:
    engine::LifetimeToken Token() const { return life.Token(); }
    // Keeps the event's name and its content type only: an af_purchase for the medium pack becomes
    // "af_purchase:coins_medium". Without a content type the entry ends at the colon.
    void OnAttribution(const std::string& name, const engine::OrderedMap<std::string, std::string>& values) {
        std::string content;
        for (const auto& [key, value] : values) {
            content = key == "af_content_type" ? value : content;
        }
        attributions.push_back(name + ":" + content);
    }

protected:
    void SetUp() override {
        GameHarness::Options options;
        options.platform = Platform();
        game = std::make_unique<GameHarness>(options);
        game->UseLanguage("en");
        game->GiveConsent();
        // Progress is stored before the start, like the language and consent above, so the game
        // comes up as for a returning player.
        ShippedGame::StoreProgressUpTo(7);
        ShippedGame::PowerupsAlreadyIntroduced();
        store = std::make_unique<IdDroppingStore>(game->Store());
        // Must come before StartGame, so that the purchase service connects through the wrapper
        // and its listener is the wrapped one.
        platform::StoreClient::Use(store.get());
        GameEvents::OnAFEventLogged.Add(this, &PurchaseGrant::OnAttribution);
        ASSERT_TRUE(game->StartGame());
        ASSERT_TRUE(game->WaitFor([] { return MobileTools::IAPManager::Instance()->IsInitialized(); }, 10.0));
        // Waits for the fetch made at startup, and a second more for its answer, so it cannot fall
        // into the first delivery of the test.
        ASSERT_TRUE(game->WaitFor([this] { return game->Store().Count(Kind::FetchPurchases) > 0; }, 10.0));
        game->App().Advance(1.0);
    }
    void TearDown() override {
        GameEvents::OnAFEventLogged.Remove(this, &PurchaseGrant::OnAttribution);
        // The harness's own store takes over again before the wrapper is destroyed, so no later
        // call goes to a dead object.
        platform::StoreClient::Use(&game->Store());
    }


    // The opener up, nothing over it.
    void Open(Origin origin) {
        // CloseActivePopup returns false once nothing is left to close, which ends the loop; five
        // tries at most keep a popup that refuses to close from hanging the test.
        for (int tries = 0; tries < 5 && PopupManager::Instance()->CloseActivePopup(true); ++tries) {
            game->App().Advance(1.0);
        }
        if (origin == Origin::StorePage) {
            // The page can still be up from the delivery before, and is then left as it is. The
            // popup of the other opener was closed by the loop above, so it is shown anew each
            // time.
            if (!ScreenManager::Instance()->IsScreenActive(ScreenIDs::storeScreenID)) {
                ScreenManager::Instance()->Show(ScreenIDs::storeScreenID);
            }
        } else {
            PopupManager::Instance()->Show(PopupIDs::notEnoughPopup);
        }
        game->App().Advance(1.0);
    }

    // The popups opened and the purchase reports made since `from` in the recorder.
    std::vector<std::string> PopupsSince(std::size_t from) const {
        std::vector<std::string> popups;
        const std::vector<std::string>& events = recorder.Events();
        for (std::size_t i = from; i < events.size(); ++i) {
            for (const std::string_view id : {PopupIDs::purchaseSuccessPopupID, PopupIDs::removeAdsPurchasedPopupID}) {
                if (events[i].starts_with("popup_shown{") && events[i].find("popup_name=" + std::string(id)) != std::string::npos) {
                    popups.emplace_back(id);
                }
            }
        }
        return popups;
    }
    std::vector<std::string> ReportsSince(std::size_t from) const {
        std::vector<std::string> reports;
        const std::vector<std::string>& events = recorder.Events();
        for (std::size_t i = from; i < events.size(); ++i) {
            for (const std::string name : {"pack_purchase_success", "removead_purchase_success"}) {
                // The brace is part of the match, so an event whose name merely starts the same is
                // not taken.
                if (!events[i].starts_with(name + "{")) {
                    continue;
                }
                const std::size_t at = events[i].find("screen_name=");
                const std::string screen =
                    at == std::string::npos ? "" : events[i].substr(at + 12, events[i].find_first_of(",}", at) - at - 12);
                reports.push_back(name + "{" + screen + "}");
            }
        }
        return reports;
    }

    // Delivers one paid order of the item as `delivery` says; the transaction it concerns.
    std::string Deliver(Origin origin, const Item& item, Delivery delivery) {
        const std::size_t receiptsBefore = game->Store().Receipts().size();
        // Buys nothing: a new fetch makes the store hand over the order that is still paid, and
        // its id is the one remembered from the failed confirm.
        if (delivery == Delivery::LedgerHit) {
            Open(origin);
            game->Store().FetchPurchases();
            game->App().Advance(1.0);
            return heldOrder;
        }
        StoreBehaviour behaviour;
        behaviour.confirm = delivery == Delivery::FailedConfirm ? StoreBehaviour::Confirm::Failure : StoreBehaviour::Confirm::Ok;
        game->Store().SetBehaviour(behaviour);
        GameConstants::shouldSave = delivery != Delivery::BeforeSaving;
        store->dropIds = delivery == Delivery::NoId;
        // Stays empty except for FailedSave, where it holds the file locked from before the
        // purchase until the reset below.
        std::optional<SettingsLock> lock;
        if (delivery == Delivery::FailedSave) {
            lock.emplace(game->Settings().File());
        }
        Open(origin);
        // Called on the manager rather than by tapping, so an item the opener does not list can be
        // bought as well.
        MobileTools::IAPManager::Instance()->BuyProduct(item.itemID);
        game->App().Advance(1.0);
        // All faults are undone here, so the next delivery and the closing fetch meet a working
        // store and settings file.
        lock.reset();
        store->dropIds = false;
        GameConstants::shouldSave = true;
        game->Store().SetBehaviour(StoreBehaviour{});
        const auto& receipts = game->Store().Receipts();
        std::string transaction;
        // A confirmed pack leaves no receipt behind, so its id is taken from the last confirm
        // request.
        for (const auto& receipt : game->Store().Requests()) {
            if (receipt.kind == Kind::Confirm) {
                transaction = receipt.detail;
            }
        }
        // When the purchase left a receipt, still paid or owned for good, that receipt names the
        // order. After a failed save no new confirm was sent, and the id found above would belong
        // to an earlier order or be empty.
        if (receipts.size() > receiptsBefore) {
            transaction = receipts.back().transactionId;
        }
        if (delivery == Delivery::FailedConfirm) {
            heldOrder = transaction;
        }
        return transaction;
    }

    engine::Lifetime life;
    // The game goes first: its purchase service still calls the store while it ends.
    std::unique_ptr<IdDroppingStore> store;
    std::unique_ptr<GameHarness> game;
    AnalyticsRecorder recorder;
    std::vector<std::string> attributions;
    // Empty until a FailedConfirm has run; a ledger hit placed before it would fail on the check
    // for an empty transaction.
    std::string heldOrder;
};

// Looks only at requests from index `from` on, since the same order may have been confirmed
// without success earlier, as before a ledger hit.
bool Confirmed(const platform::LocalStoreClient& store, const std::string& transaction, std::size_t from) {
    const auto& requests = store.Requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
        if (requests[i].kind == Kind::Confirm && requests[i].detail == transaction) {
            return true;
        }
    }
    return false;
}

// Each delivery of a paid order credits its content once, tallies and ledger included, and
// opens the opener's popup and report only for a purchase it announces; the store hears of
// a confirm only once the credit is saved.
TEST_P(PurchaseGrant, EachPaidOrderIsCreditedOnceWhateverItsDelivery) {
    const Row& row = GetParam();
    const Item& item = *row.item;
    const Shown shown = ShownBy(row.origin, item);
    // Gathers the orders the store was not asked to confirm; in a full row these come from
    // BeforeSaving, NoId and FailedSave.
    std::vector<std::string> leftForTheNextFetch;
    for (const Delivery delivery : row.deliveries) {
        SCOPED_TRACE(Name(delivery));
        const Outcome expected = Expected(delivery);
        const Snapshot before = Snapshot::Take();
        // These three sizes mark where the delivery begins in lists that only grow, so earlier
        // deliveries do not count towards it.
        const std::size_t events = recorder.Events().size();
        const std::size_t requests = game->Store().Requests().size();
        const std::size_t attributed = attributions.size();
        const std::string transaction = Deliver(row.origin, item, delivery);
        ASSERT_FALSE(transaction.empty()) << "the store took no payment";
        const Snapshot after = Snapshot::Take();
        // Multiplies each amount below: a credited bundle must add 500 coins and 3 hints, an
        // uncredited one 0 of both.
        const int times = expected.credited ? 1 : 0;

        EXPECT_EQ(after.coins, before.coins + times * item.coins);
        EXPECT_EQ(after.hints, before.hints + times * item.hints);
        EXPECT_EQ(after.bullseyes, before.bullseyes + times * item.bullseyes);
        EXPECT_EQ(after.fireworks, before.fireworks + times * item.fireworks);
        EXPECT_EQ(after.hintTally, before.hintTally + times * item.hints);
        CoinsData tallies = before.tallies;
        if (item.tally != nullptr) {
            // The pointer to member picks the one tally that should grow. Comparing the whole
            // dictionary afterwards also shows a change in any of the other tallies.
            tallies.*item.tally += times * item.coins;
        }
        EXPECT_EQ(after.tallies.ToDictionary().dump(), tallies.ToDictionary().dump());
        // Once ads are removed they stay removed, whatever the later delivery does.
        EXPECT_EQ(after.adsRemoved, before.adsRemoved || (item.removesAds && expected.credited));
        // On a ledger hit the order is already in the ledger, so it must be found there while the
        // ledger's size stays the same.
        const bool inLedger = expected.credited || delivery == Delivery::LedgerHit;
        EXPECT_EQ(after.ledger.contains(transaction), inLedger);
        EXPECT_EQ(after.ledger.size(), before.ledger.size() + (expected.credited ? 1u : 0u));

        EXPECT_EQ(PopupsSince(events), expected.announced && !shown.popup.empty() ? std::vector<std::string>{shown.popup}
                                                                                 : std::vector<std::string>{});
        EXPECT_EQ(ReportsSince(events), expected.announced && !shown.report.empty()
                                            ? std::vector<std::string>{shown.report}
                                            : std::vector<std::string>{});
        EXPECT_EQ(std::vector<std::string>(attributions.begin() + static_cast<long>(attributed), attributions.end()),
                  expected.attributed ? std::vector<std::string>{std::string("af_purchase:") + item.itemID}
                                      : std::vector<std::string>{});
        EXPECT_EQ(Confirmed(game->Store(), transaction, requests), expected.confirmAsked);
        if (!expected.confirmAsked) {
            leftForTheNextFetch.push_back(transaction);
        }
    }

    // The next fetch credits once what was left uncredited, confirms what was credited, and
    // leaves no paid order behind.
    const Snapshot before = Snapshot::Take();
    int credits = 0;
    for (const std::string& transaction : leftForTheNextFetch) {
        // An order already in the ledger was credited by the failed save and lacks only its
        // confirm. In a full row that leaves two to credit, BeforeSaving and NoId, so the medium
        // pack must add 2 * 700 = 1400 coins.
        credits += before.ledger.contains(transaction) ? 0 : 1;
    }
    game->Store().FetchPurchases();
    game->App().Advance(1.0);
    const Snapshot after = Snapshot::Take();
    EXPECT_EQ(after.coins, before.coins + credits * item.coins);
    EXPECT_EQ(after.hints, before.hints + credits * item.hints);
    // Confirmed packs have left the list, so what remains can only be something owned, like the ad
    // removal, and it must be in the ledger too.
    for (const auto& receipt : game->Store().Receipts()) {
        EXPECT_NE(receipt.state, platform::StoreReceipts::State::Paid) << receipt.transactionId;
        EXPECT_TRUE(after.ledger.contains(receipt.transactionId)) << receipt.transactionId;
    }
    // The lock is gone, so this save must succeed, and the stored list must then hold as many
    // orders as the ledger in memory.
    EXPECT_TRUE(game->Settings().Save());
    EXPECT_EQ(nlohmann::json::parse(game->Settings().GetString("IAP_CREDITED_ORDERS")).size(), after.ledger.size());
}

// Gives 16 rows: for each of the two openers, three items going through all deliveries and five
// separate runs of the ad removal.
std::vector<Row> Rows() {
    const std::vector<Delivery> all{Delivery::First,        Delivery::FailedConfirm, Delivery::LedgerHit,
                                    Delivery::BeforeSaving, Delivery::NoId,          Delivery::FailedSave};
    std::vector<Row> rows;
    for (const Origin origin : {Origin::StorePage, Origin::CoinOffer}) {
        for (const Item* item : {&kCoins, &kBundle, &kDefaultPack}) {
            rows.push_back({origin, item, all});
        }
        // The ad removal is bought once per player, so a run for each delivery; a ledger hit
        // follows the failed confirm that left the order paid.
        for (const std::vector<Delivery>& deliveries :
             std::vector<std::vector<Delivery>>{{Delivery::First},
                                                {Delivery::FailedConfirm, Delivery::LedgerHit},
                                                {Delivery::BeforeSaving},
                                                {Delivery::NoId},
                                                {Delivery::FailedSave}}) {
            rows.push_back({origin, &kAdRemoval, deliveries});
        }
    }
    return rows;
}

// Test names must be unique and may hold only letters, digits and underscores. The deliveries in
// the name keep the ad removal's runs apart, as in "store_remove_ads_failedconfirm_ledgerhit".
INSTANTIATE_TEST_SUITE_P(Orders, PurchaseGrant, ::testing::ValuesIn(Rows()), [](const auto& info) {
    std::string name = Name(info.param.origin) + "_" + info.param.item->itemID;
    for (const Delivery delivery : info.param.deliveries) {
        name += "_" + Name(delivery);
    }
    return name;
});


// What a start on another folder hears of the purchase service.
struct Heard {
    int adRemovals = 0;
    int dialogs = 0;
    std::vector<std::string> attributions;
    engine::Lifetime life;

    // Listens from construction on, so it must be created before the game starts to hear what the
    // startup fetch sets off.
    Heard() {
        GameEvents::OnRemoveAds.Add(this, &Heard::OnRemoveAds);
        GameEvents::OnGenericPopupShow.Add(this, &Heard::OnDialog);
        GameEvents::OnAFEventLogged.Add(this, &Heard::OnAttribution);
    }
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnRemoveAds() { ++adRemovals; }
    void OnDialog(const std::vector<std::string>&, const std::vector<GameEvents::Callback>&) { ++dialogs; }
    void OnAttribution(const std::string& name, const engine::OrderedMap<std::string, std::string>&) {
        // Other attribution events of a start are ignored; only purchases are counted.
        if (name == "af_purchase") {
            attributions.push_back(name);
        }
    }
};

// The folder is passed in so that a later start can find what an earlier one saved. With newPlayer
// false nothing is stored beforehand, and the progress already in the folder stands.
std::unique_ptr<GameHarness> StartOn(std::shared_ptr<GameHarness::UserFolder> folder, const std::string& platform,
                                     bool newPlayer) {
    GameHarness::Options options;
    options.platform = platform;
    auto game = std::make_unique<GameHarness>(std::move(folder), options);
    game->UseLanguage("en");
    game->GiveConsent();
    if (newPlayer) {
        ShippedGame::StoreProgressUpTo(7);
        ShippedGame::PowerupsAlreadyIntroduced();
    }
    EXPECT_TRUE(game->StartGame());
    // Receipts from an earlier run arrive with this fetch, so the start counts as finished only
    // after it and two seconds for handling its orders.
    EXPECT_TRUE(game->WaitFor([&] { return game->Store().Count(Kind::FetchPurchases) > 0; }, 10.0));
    game->App().Advance(2.0);
    return game;
}

void BuyOnTheStorePage(GameHarness& game, const std::string& itemID) {
    ScreenManager::Instance()->Show(ScreenIDs::storeScreenID);
    game.App().Advance(1.0);
    MobileTools::IAPManager::Instance()->BuyProduct(itemID);
    game.App().Advance(1.0);
    // Clears the popups a purchase leaves open, so the next one starts from the bare page; five
    // tries are the limit.
    for (int tries = 0; tries < 5 && PopupManager::Instance()->CloseActivePopup(true); ++tries) {
        game.App().Advance(1.0);
    }
}

// The receipts follow the player to another device: the ad removal comes back without a word,
// a pack the store confirmed is not paid out again, and one it never confirmed is paid out once.
TEST(PurchasesOnANewFolder, TheSameReceiptsBringTheAdRemovalBackSilentlyAndNoConsumableTwice) {
    // Holds the receipts file that all three games read, so it has to outlive them.
    GameHarness::UserFolder shared;
    const std::string platform =
        nlohmann::json{{"store", {{"receipts", (shared.Path() / "receipts.json").string()}}}}.dump();
    std::string unconfirmed;
    {
        std::unique_ptr<GameHarness> first = StartOn(std::make_shared<GameHarness::UserFolder>(), platform, true);
        BuyOnTheStorePage(*first, kAdRemoval.itemID);
        BuyOnTheStorePage(*first, "coins_small");
        // Set only after the first two purchases, so the medium pack is the one order left
        // unconfirmed.
        StoreBehaviour failing;
        failing.confirm = StoreBehaviour::Confirm::Failure;
        first->Store().SetBehaviour(failing);
        BuyOnTheStorePage(*first, kCoins.itemID);
        ASSERT_TRUE(Preferences::HasAdsRemoved());
        // 200 to begin with, 250 from the small pack and 700 from the medium one make 1150.
        ASSERT_EQ(Controller().Coins(), 200 + 250 + kCoins.coins);
        ASSERT_EQ(first->Store().Receipts().size(), 2u) << "the ad removal owned, the coins still paid";
        // The newest receipt is the unconfirmed pack; the small pack was confirmed and has none.
        unconfirmed = first->Store().Receipts().back().transactionId;
        first->PauseAndResume();
        first->Kill();
    }

    // Shared by the second and third game, and kept alive here between them.
    auto folder = std::make_shared<GameHarness::UserFolder>();
    {
        AnalyticsRecorder recorder;
        // Both listeners exist before the start, because the receipts are handled while StartOn
        // runs.
        Heard heard;
        std::unique_ptr<GameHarness> second = StartOn(folder, platform, true);
        EXPECT_TRUE(Preferences::HasAdsRemoved());
        EXPECT_EQ(heard.adRemovals, 1);
        EXPECT_EQ(heard.dialogs, 0);
        EXPECT_EQ(heard.attributions, std::vector<std::string>{"af_purchase"}) << "the unconfirmed pack's, once";
        EXPECT_EQ(recorder.Count("removead_purchase_success"), 0);
        for (const std::string& event : recorder.Only({"popup_shown"})) {
            EXPECT_EQ(event.find(std::string(PopupIDs::removeAdsPurchasedPopupID)), std::string::npos) << event;
        }
        // 200 + 700 = 900: the 250 of the small pack stay with the first folder, as the store no
        // longer holds a receipt for it.
        EXPECT_EQ(Controller().Coins(), 200 + kCoins.coins) << "only the unconfirmed pack";
        // The restored ad removal takes effect without an entry in this folder's ledger.
        EXPECT_EQ(Preferences::CreditedOrders(), std::set<std::string>{unconfirmed});
        // The pack was confirmed this time and its receipt is gone, which leaves the ad removal.
        ASSERT_EQ(second->Store().Receipts().size(), 1u);
        EXPECT_EQ(second->Store().Receipts()[0].state, platform::StoreReceipts::State::Owned);
        second->PauseAndResume();
        second->Kill();
    }

    // Back on the second folder: nothing more to pay out.
    std::unique_ptr<GameHarness> third = StartOn(folder, platform, false);
    EXPECT_EQ(Controller().Coins(), 200 + kCoins.coins);
    EXPECT_TRUE(Preferences::HasAdsRemoved());
}

} // namespace
} // namespace PTQ
