/*
 * Drives LocalStoreClient the way a game does: connect, fetch the products, buy, confirm, and
 * fetch the purchases again after a restart. Answers arrive after a latency that TestApp's clock
 * runs down, and StoreJournal turns them into short lines and keeps the orders it was handed.
 * StoreFolder supplies the files, and the receipts there are what connects one client to the next.
 * The steps must come in that order, since a purchase or fetch before the connection is answered
 * with a failure.
 */
#include "platform/store/LocalStoreClient.h"
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/net/NetworkReachability.h"
#include "tests/platform/store/StoreJournal.h"

namespace platform {
namespace {

using Heard = std::vector<std::string>;
using State = StoreReceipts::State;

// The catalogue in the folder does not sell "gems". It is in this list so that a product that was
// asked for but is not sold can be told apart from one that was never fetched.
const std::vector<ProductDefinition> kProducts{{"coins", ProductType::Consumable},
                                               {"remove_ads", ProductType::NonConsumable},
                                               {"gems", ProductType::Consumable}};

// Keeps the network forced on for the length of a test and gives it a folder of its own. Clients
// made one after another on that folder share its receipts.
class LocalStoreClientTest : public ::testing::Test {
protected:
    LocalStoreClientTest() {
        engine::NetworkReachability::Force(true);
        app.RunFrames(1);
    }
    // The forced state is not part of the fixture, so it is released here; otherwise it would
    // carry over into tests that run later in the same process.
    ~LocalStoreClientTest() override { engine::NetworkReachability::Force(std::nullopt); }

    // Connected, its products fetched, the journal cleared.
    void Open(LocalStoreClient& store, StoreJournal& journal) {
        journal.Listen(store);
        store.Connect(owner.Token(), [](bool) {});
        // The answers come between 0.4 and 0.6 seconds after a request, so 0.6 is the step used
        // throughout to receive one. The products are fetched after this step because a fetch
        // before the connection fails.
        app.Advance(0.6);
        store.FetchProducts(kProducts);
        app.Advance(0.6);
        // Drops what was heard so far, so the lists a test compares begin with its own requests.
        journal.heard.clear();
    }

    engine::TestApp app;
    engine::Lifetime owner;
    StoreFolder folder;
};

TEST_F(LocalStoreClientTest, TheConnectionAnswersAfterItsLatencyAsTheBehaviourSays) {
    struct Case {
        const char* name;
        StoreBehaviour::Connect connect;
        bool online;
        std::vector<bool> answers;
    };
    // The offline case is scripted as Ok, which shows that a missing network overrides the script
    // and is answered with false instead of silence.
    for (const Case& c : {Case{"ok", StoreBehaviour::Connect::Ok, true, {true}},
                          Case{"failure", StoreBehaviour::Connect::Failure, true, {false}},
                          Case{"offline", StoreBehaviour::Connect::Ok, false, {false}},
                          Case{"silence", StoreBehaviour::Connect::Silence, true, {}}}) {
        SCOPED_TRACE(c.name);
        engine::NetworkReachability::Force(c.online);
        StoreBehaviour behaviour = folder.Behaviour();
        behaviour.connect = c.connect;
        LocalStoreClient store(behaviour);
        std::vector<bool> answers;
        store.Connect(owner.Token(), [&](bool connected) { answers.push_back(connected); });
        app.Advance(0.4);
        EXPECT_TRUE(answers.empty());
        app.Advance(0.2);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(store.Connected(), c.answers == std::vector<bool>{true});
        // Waits long enough to show that an answer is not given twice and that silence really
        // stays silent.
        app.Advance(10.0);
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(LocalStoreClientTest, ProductsComeInThePlayersCurrencyAndAnIdTheStoreDoesNotSellIsUnavailable) {
    struct Case {
        StoreBehaviour::Currency currency;
        const char* code;
        const char* coins;
        const char* removeAds;
    };
    // The bytes E2 82 BD are the rouble sign in UTF-8. The roubles do not follow one rate: 319,20
    // is 80 times 3.99, but 80 times 0.99 would be 79,20 and not 149,00. Both prices in reals are
    // five times the dollar price.
    for (const Case& c : {Case{StoreBehaviour::Currency::Dollars, "USD", "$0.99", "$3.99"},
                          Case{StoreBehaviour::Currency::Roubles, "RUB", "149,00 \xE2\x82\xBD", "319,20 \xE2\x82\xBD"},
                          Case{StoreBehaviour::Currency::Reals, "BRL", "R$ 4,95", "R$ 19,95"}}) {
        SCOPED_TRACE(c.code);
        StoreBehaviour behaviour = folder.Behaviour();
        behaviour.currency = c.currency;
        LocalStoreClient store(behaviour);
        StoreJournal journal;
        Open(store, journal);
        const std::optional<Product> coins = store.GetProduct("coins");
        ASSERT_TRUE(coins);
        EXPECT_TRUE(coins->availableToPurchase);
        EXPECT_EQ(coins->localizedPriceString, c.coins);
        EXPECT_EQ(coins->isoCurrencyCode, c.code);
        EXPECT_EQ(coins->localizedTitle, "Pile of Coins");
        EXPECT_EQ(store.GetProduct("remove_ads")->localizedPriceString, c.removeAds);
        // A product that was fetched but is not sold still comes back, marked as unavailable; an
        // id that was not fetched gives an empty optional.
        EXPECT_FALSE(store.GetProduct("gems")->availableToPurchase);
        EXPECT_FALSE(store.GetProduct("never_fetched"));
    }
}

TEST_F(LocalStoreClientTest, PriceTextsFollowEachCurrencysPattern) {
    using Currency = StoreBehaviour::Currency;
    EXPECT_EQ(StoreCatalogue::PriceText(1.5, Currency::Dollars), "$1.50");
    // From a thousand up the digits are grouped, by a comma for dollars, a space for roubles and a
    // dot for reals. The last two write a comma before the cents.
    EXPECT_EQ(StoreCatalogue::PriceText(1234.5, Currency::Dollars), "$1,234.50");
    // The third decimal is rounded and not cut off: 198.666 becomes 198,67.
    EXPECT_EQ(StoreCatalogue::PriceText(198.666, Currency::Roubles), "198,67 \xE2\x82\xBD");
    EXPECT_EQ(StoreCatalogue::PriceText(1490.0, Currency::Roubles), "1 490,00 \xE2\x82\xBD");
    EXPECT_EQ(StoreCatalogue::PriceText(7.9, Currency::Reals), "R$ 7,90");
    EXPECT_EQ(StoreCatalogue::PriceText(1234.0, Currency::Reals), "R$ 1.234,00");
    EXPECT_EQ(StoreCatalogue::PriceText(0.0, Currency::Dollars), "$0.00");
}

TEST_F(LocalStoreClientTest, CatalogueEntriesWithoutAnIdOrWithANegativePriceAreDroppedAndLogged) {
    folder.Write("catalogue.json", R"({"products": [
        {"id": "coins", "price": 0.99},
        {"price": 1.99, "title": "No id"},
        {"id": "", "price": 1.99},
        {"id": "cheap", "price": -1},
        {"id": "priceless"},
        {"id": "coins", "price": 5.0},
        "not an object",
        {"id": "free", "price": 0}
    ]})");
    engine::LogCapture log;
    LocalStoreClient store(folder.Behaviour());
    EXPECT_EQ(store.Catalogue().Size(), 2u);
    // The second "coins" entry, at 5.0, is one of those dropped: the first entry with an id wins.
    EXPECT_EQ(store.Catalogue().Find("coins")->price, 0.99);
    EXPECT_NE(store.Catalogue().Find("free"), nullptr);
    EXPECT_EQ(store.Catalogue().Find("cheap"), nullptr);
    // The six are the missing id, the empty id, the negative price, the missing price, the
    // repeated "coins" and the bare string. A price of 0 is valid, so "free" is sold.
    EXPECT_EQ(log.Count("it is not sold"), 6u);
}

TEST_F(LocalStoreClientTest, AScriptedPurchaseEndsAsTheBehaviourSays) {
    using Purchase = StoreBehaviour::Purchase;
    struct Case {
        const char* name;
        Purchase purchase;
        Heard heard;
        std::vector<State> receipts;
    };
    for (const Case& c : {Case{"success", Purchase::Success, {"pending coins"}, {State::Paid}},
                          Case{"cancelled", Purchase::Cancelled, {"failed coins UserCancelled"}, {}},
                          Case{"declined", Purchase::Declined, {"failed coins PaymentDeclined"}, {}},
                          Case{"deferred", Purchase::Deferred, {"deferred coins"}, {State::Deferred}},
                          Case{"silence", Purchase::Silence, {}, {}}}) {
        SCOPED_TRACE(c.name);
        // A folder for each case, because the paid receipt of the success case would otherwise
        // still be listed when the later cases compare their receipts.
        StoreFolder own;
        StoreBehaviour behaviour = own.Behaviour();
        behaviour.purchase = c.purchase;
        LocalStoreClient store(behaviour);
        StoreJournal journal;
        Open(store, journal);
        store.Purchase("coins");
        // A silent purchase is not counted as under way even right after the call, so it does not
        // hold up later ones. The others are under way until their answer.
        EXPECT_EQ(store.PurchaseUnderway(), c.purchase != Purchase::Silence);
        app.Advance(0.4);
        EXPECT_TRUE(journal.heard.empty());
        app.Advance(0.2);
        EXPECT_EQ(journal.heard, c.heard);
        EXPECT_FALSE(store.PurchaseUnderway());
        std::vector<State> states;
        for (const StoreReceipts::Receipt& receipt : store.Receipts()) {
            states.push_back(receipt.state);
        }
        EXPECT_EQ(states, c.receipts);
        if (!journal.orders.empty()) {
            EXPECT_FALSE(journal.orders[0].transactionId.empty());
            // An order's item carries the same transaction id as the order itself. Deferred orders
            // are recorded by the journal too, so this covers them as well as paid ones.
            EXPECT_EQ(journal.orders[0].items.at(0).transactionId, journal.orders[0].transactionId);
            EXPECT_EQ(journal.orders[0].items.at(0).localizedPriceString, "$0.99");
        }
    }
}

TEST_F(LocalStoreClientTest, APurchaseTheStoreCannotTakeFailsWithItsReason) {
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    journal.Listen(store);
    // Made before the connection. Its failure is heard, but Open clears the journal afterwards, so
    // it shows up below in the request count alone.
    store.Purchase("coins");
    app.Advance(0.6);
    Open(store, journal);
    store.Purchase("gems");
    store.Purchase("unknown");
    app.Advance(0.6);
    store.Purchase("coins");
    // Sent while the first one still waits for its answer, and so refused. A purchase that has
    // been answered but not confirmed does not block the next, as the test with two paid orders
    // shows.
    store.Purchase("coins");
    app.Advance(0.6);
    EXPECT_EQ(journal.heard, (Heard{"failed gems ProductUnavailable", "failed unknown ProductUnavailable",
                                    "pending coins", "failed coins ExistingPurchasePending"}));
    // One purchase before Open, two that cannot be sold and two of coins make 5; refused ones are
    // counted as well.
    EXPECT_EQ(store.Count(LocalStoreClient::Request::Kind::Purchase), 5u);
}

TEST_F(LocalStoreClientTest, BeforeTheConnectionNothingCanBeBoughtOrFetched) {
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    journal.Listen(store);
    store.Purchase("coins");
    store.FetchProducts(kProducts);
    store.FetchPurchases();
    app.Advance(0.6);
    // Each request gets a failure of its own, in the order they were made, so a caller is not left
    // waiting.
    EXPECT_EQ(journal.heard,
              (Heard{"failed coins PurchasingUnavailable", "products failed", "purchases failed"}));
}

TEST_F(LocalStoreClientTest, EachPaidOrderHasAFreshTransactionIdAndConfirmingAConsumableConsumesIt) {
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    Open(store, journal);
    for (int bought = 0; bought < 2; ++bought) {
        store.Purchase("coins");
        app.Advance(0.6);
    }
    ASSERT_EQ(journal.orders.size(), 2u);
    EXPECT_NE(journal.orders[0].transactionId, journal.orders[1].transactionId);
    store.Confirm(journal.orders[0]);
    // The receipt goes as soon as Confirm is called, before the "confirmed" answer has had time to
    // arrive.
    EXPECT_EQ(store.Receipts().size(), 1u);
    app.Advance(0.6);
    // This order is already consumed. Confirming it again changes nothing and is not heard: the
    // journal has one "confirmed coins".
    store.Confirm(journal.orders[0]);
    store.FetchPurchases();
    app.Advance(0.6);
    // A consumed order leaves no trace in the fetch, hence confirmed 0. The order still paid is
    // counted and then handed over again as pending, which gives the game another chance to
    // deliver it.
    EXPECT_EQ(journal.heard, (Heard{"pending coins", "pending coins", "confirmed coins",
                                    "fetched confirmed 0 pending 1 deferred 0", "pending coins"}));
    EXPECT_EQ(journal.orders.back().transactionId, journal.orders[1].transactionId);
}

TEST_F(LocalStoreClientTest, AFailedOrSilentConfirmationLeavesTheOrderPendingForTheNextFetch) {
    for (const StoreBehaviour::Confirm confirm : {StoreBehaviour::Confirm::Failure, StoreBehaviour::Confirm::Silence}) {
        StoreFolder own;
        StoreBehaviour behaviour = own.Behaviour();
        behaviour.confirm = confirm;
        LocalStoreClient store(behaviour);
        StoreJournal journal;
        Open(store, journal);
        store.Purchase("coins");
        app.Advance(0.6);
        store.Confirm(journal.orders.at(0));
        // Far longer than a confirmation takes, so its absence from the journal means that neither
        // a failed nor a silent one reaches the listener.
        app.Advance(5.0);
        store.FetchPurchases();
        app.Advance(0.6);
        EXPECT_EQ(journal.heard,
                  (Heard{"pending coins", "fetched confirmed 0 pending 1 deferred 0", "pending coins"}));
    }
}

TEST_F(LocalStoreClientTest, AnOwnedNonConsumableFailsAsAlreadyOwnedEvenBeforeItsConfirmation) {
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    Open(store, journal);
    store.Purchase("remove_ads");
    app.Advance(0.6);
    // The paid receipt already counts as ownership, so a second charge is refused while the first
    // order still waits to be confirmed. Coins can be bought again in the same state.
    store.Purchase("remove_ads");
    app.Advance(0.6);
    store.Confirm(journal.orders.at(0));
    app.Advance(0.6);
    store.Purchase("remove_ads");
    app.Advance(0.6);
    EXPECT_EQ(journal.heard, (Heard{"pending remove_ads", "failed remove_ads ProductAlreadyOwned",
                                    "confirmed remove_ads", "failed remove_ads ProductAlreadyOwned"}));
    // Unlike a consumable, the receipt stays after the confirmation and changes from Paid to
    // Owned; it is what refuses the third purchase.
    ASSERT_EQ(store.Receipts().size(), 1u);
    EXPECT_EQ(store.Receipts()[0].state, State::Owned);
}

TEST_F(LocalStoreClientTest, ARestartOnTheSameReceiptsGetsItsUnconfirmedOrdersAndOwnedItemsBack) {
    std::string paidCoins;
    {
        LocalStoreClient store(folder.Behaviour());
        StoreJournal journal;
        Open(store, journal);
        store.Purchase("remove_ads");
        app.Advance(0.6);
        store.Confirm(journal.orders.at(0));
        store.Purchase("coins");
        app.Advance(0.6);
        store.Purchase("coins");
        app.Advance(0.6);
        // The client is destroyed without another step of time. The restart must still find this
        // order consumed, so confirming has to reach the file at once and not with its answer.
        store.Confirm(journal.orders.at(2));
        // Orders 0, 1 and 2 are remove_ads and the two purchases of coins. Number 1 is left
        // unconfirmed on purpose, and its id is kept to recognise it after the restart.
        paidCoins = journal.orders.at(1).transactionId;
    }
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    Open(store, journal);
    store.FetchPurchases();
    app.Advance(0.6);
    // Confirmed 1 is remove_ads, which is owned, and pending 1 is the unconfirmed coins; the coins
    // confirmed last are gone.
    EXPECT_EQ(journal.heard, (Heard{"fetched confirmed 1 pending 1 deferred 0", "pending coins"}));
    EXPECT_EQ(journal.orders.at(0).transactionId, paidCoins);
    store.Purchase("remove_ads");
    app.Advance(0.6);
    EXPECT_EQ(journal.heard.back(), "failed remove_ads ProductAlreadyOwned");
}

TEST_F(LocalStoreClientTest, APaidOrderIsOnDiskBeforeItsAnswerAndNoPartialFileIsLeft) {
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    Open(store, journal);
    store.Purchase("coins");
    EXPECT_TRUE(journal.heard.empty());
    // A second reader on the same file sees what is on disk, apart from the client's memory. No
    // time has passed since the purchase, so the receipt was written before the listener heard
    // anything: an app that stops in between still finds its paid order.
    StoreReceipts onDisk(folder.Path() / "receipts.json");
    onDisk.Load();
    ASSERT_EQ(onDisk.All().size(), 1u);
    EXPECT_EQ(onDisk.All()[0].state, State::Paid);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "receipts.json.partial"));
}

TEST_F(LocalStoreClientTest, ReceiptsThatCannotBeWrittenFailThePurchaseAndKeepTheOldFile) {
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    Open(store, journal);
    store.Purchase("coins");
    app.Advance(0.6);
    // Taken while the file holds the first receipt, to compare with after the failed write.
    const std::string before = folder.Read("receipts.json");
    // A folder where the new file would be written: the write fails as a full disk would.
    std::filesystem::create_directories(folder.Path() / "receipts.json.partial" / "blocked");
    engine::LogCapture log;
    store.Purchase("coins");
    app.Advance(0.6);
    // A purchase whose receipt cannot be stored is reported as failed and not as pending, so the
    // game does not hand out goods that a restart would know nothing about. The receipt is not
    // kept in memory either.
    EXPECT_EQ(journal.heard, (Heard{"pending coins", "failed coins Unknown"}));
    EXPECT_EQ(folder.Read("receipts.json"), before);
    EXPECT_EQ(store.Receipts().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot write the receipts"));
}

TEST_F(LocalStoreClientTest, UnreadableReceiptsAreMovedAsideAndBadEntriesLeftOut) {
    folder.Write("receipts.json", "{ not json");
    {
        engine::LogCapture log;
        LocalStoreClient store(folder.Behaviour());
        EXPECT_TRUE(store.Receipts().empty());
        // The old text is kept under another name, so starting with empty receipts does not
        // destroy it.
        EXPECT_EQ(folder.Read("receipts.json.unreadable"), "{ not json");
        EXPECT_TRUE(log.Contains("moved aside"));
    }
    // Two of the five entries survive: the first T1 and T3. The second T1 repeats a transaction
    // id, T2 has an unknown state and the fourth has no transaction id.
    folder.Write("receipts.json", R"({"receipts": [
        {"transactionId": "T1", "productId": "coins", "type": "consumable", "state": "paid"},
        {"transactionId": "T1", "productId": "coins", "type": "consumable", "state": "paid"},
        {"transactionId": "T2", "productId": "coins", "type": "consumable", "state": "spent"},
        {"productId": "coins", "type": "consumable", "state": "paid"},
        {"transactionId": "T3", "productId": "remove_ads", "type": "nonConsumable", "state": "owned"}
    ]})");
    LocalStoreClient store(folder.Behaviour());
    ASSERT_EQ(store.Receipts().size(), 2u);
    EXPECT_EQ(store.Receipts()[0].transactionId, "T1");
    EXPECT_EQ(store.Receipts()[1].state, State::Owned);
}

TEST_F(LocalStoreClientTest, ADeferredPaymentIsPaidLaterInTheRunOrAtTheNextStart) {
    StoreBehaviour later = folder.Behaviour();
    later.purchase = StoreBehaviour::Purchase::Deferred;
    later.deferredPaySeconds = 5.0;
    {
        LocalStoreClient store(later);
        StoreJournal journal;
        Open(store, journal);
        store.Purchase("coins");
        app.Advance(0.6);
        store.FetchPurchases();
        app.Advance(0.6);
        // 0.6 + 0.6 + 4.0 = 5.2 seconds since the purchase, just past the 5.0 after which the
        // payment goes through. The fetch in between still saw the order as deferred.
        app.Advance(4.0);
        EXPECT_EQ(journal.heard, (Heard{"deferred coins", "fetched confirmed 0 pending 0 deferred 1", "pending coins"}));
        // The payment completes the same order instead of opening a new one, so the game can match
        // the two by their id.
        EXPECT_EQ(journal.orders.at(0).transactionId, journal.orders.at(1).transactionId);
        EXPECT_EQ(store.Receipts().at(0).state, State::Paid);
        // Consumes the coins, so that the next client in this folder begins without receipts and
        // the last fetch finds one pending order and not two.
        store.Confirm(journal.orders.at(1));
    }
    // No time for the payment is set here, so the order stays deferred through the 30 seconds
    // below and is paid when the next client starts on the same receipts.
    StoreBehaviour nextStart = folder.Behaviour();
    nextStart.purchase = StoreBehaviour::Purchase::Deferred;
    {
        LocalStoreClient store(nextStart);
        StoreJournal journal;
        Open(store, journal);
        store.Purchase("coins");
        app.Advance(30.0);
        EXPECT_EQ(journal.heard, (Heard{"deferred coins"}));
    }
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    Open(store, journal);
    store.FetchPurchases();
    app.Advance(0.6);
    EXPECT_EQ(journal.heard, (Heard{"fetched confirmed 0 pending 1 deferred 0", "pending coins"}));
}

TEST_F(LocalStoreClientTest, AnAnswerToAListenerWhoseOwnerHasGoneIsDropped) {
    LocalStoreClient store(folder.Behaviour());
    StoreJournal journal;
    Open(store, journal);
    Heard late;
    {
        engine::Lifetime gone;
        StoreClient::Listener listener;
        listener.purchasePending = [&](const Order&) { late.push_back("pending"); };
        // Takes the place of the journal's listener. Its owner goes at the end of the block,
        // before the answer is due.
        store.SetListener(gone.Token(), listener);
        store.Purchase("coins");
    }
    app.Advance(0.6);
    EXPECT_TRUE(late.empty());
    // The purchase itself goes through: the receipt is there for a later fetch although nobody
    // heard the answer.
    EXPECT_EQ(store.Receipts().size(), 1u);
}

TEST_F(LocalStoreClientTest, RestoringAnswersAtOnceThatThisPlatformHasNothingToRestore) {
    LocalStoreClient store(folder.Behaviour());
    std::vector<std::string> answers;
    store.RestoreTransactions(owner.Token(), [&](bool success, const std::string& message) {
        answers.push_back((success ? "true " : "false ") + message);
    });
    // One answer, given without a connection and before any time is advanced, so a caller must be
    // ready for its callback to run inside the call.
    EXPECT_EQ(answers, std::vector<std::string>{"false "});
}

} // namespace
} // namespace platform
