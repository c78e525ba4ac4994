/*
 * Turns a store's callbacks into lines of text that tests can compare, and gives a store under
 * test a temporary folder to work in. Listen installs lambdas that append to heard in the order
 * the store calls them; those for pending and deferred purchases also keep the order itself. The
 * folder is created with its catalogue already written, Behaviour points a store at the files in
 * it, and the destructor deletes it, so it has to outlive the use of those paths.
 */
#include "tests/platform/store/StoreJournal.h"
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace platform {

// The lambdas capture this, so the journal must stay at its address while the store can still call
// them.
void StoreJournal::Listen(StoreClient& store) {
    StoreClient::Listener listener;
    listener.productsFetched = [this](const std::vector<Product>& products) {
        std::string line = "products";
        for (const Product& product : products) {
            line += " " + product.definition.id + (product.availableToPurchase ? "" : "(unavailable)");
        }
        heard.push_back(line);
    };
    listener.productsFetchFailed = [this](const std::string&) { heard.push_back("products failed"); };
    listener.purchasesFetched = [this](const FetchedPurchases& fetched) {
        heard.push_back("fetched confirmed " + std::to_string(fetched.confirmed.size()) + " pending " +
                        std::to_string(fetched.pending.size()) + " deferred " +
                        std::to_string(fetched.deferred.size()));
    };
    listener.purchasesFetchFailed = [this](const std::string&) { heard.push_back("purchases failed"); };
    listener.purchasePending = [this](const Order& order) {
        // Names the first item alone, so an order of several items still gives one line.
        heard.push_back("pending " + order.items.at(0).definition.id);
        orders.push_back(order);
    };
    listener.purchaseConfirmed = [this](const Order& order) {
        heard.push_back("confirmed " + order.items.at(0).definition.id);
    };
    listener.purchaseDeferred = [this](const Order& order) {
        heard.push_back("deferred " + order.items.at(0).definition.id);
        orders.push_back(order);
    };
    listener.purchaseFailed = [this](const Product& product, PurchaseFailureReason reason) {
        heard.push_back("failed " + product.definition.id + " " + Name(reason));
    };
    store.SetListener(owner.Token(), std::move(listener));
}

// The process id keeps parallel test runs apart and the random number separates folders of one
// process, so two can be alive at once.
StoreFolder::StoreFolder()
    : path(std::filesystem::temp_directory_path() /
           ("glyphstead-store-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(path);
    Write("catalogue.json", R"({
  "products": [
    {"id": "coins", "price": 0.99, "prices": {"RUB": 149}, "title": "Pile of Coins", "description": "250 coins"},
    {"id": "remove_ads", "price": 3.99, "title": "Remove Ads", "description": "No ads"}
  ],
  "exchangeRates": {"RUB": 80, "BRL": 5}
})");
}

StoreFolder::~StoreFolder() {
    // With an error_code, a delete that fails is reported there instead of throwing
    // filesystem_error out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

StoreBehaviour StoreFolder::Behaviour() const {
    StoreBehaviour behaviour;
    behaviour.latencySeconds = 0.5;
    behaviour.catalogue = path / "catalogue.json";
    behaviour.receipts = path / "receipts.json";
    return behaviour;
}

void StoreFolder::Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string StoreFolder::Read(const std::string& name) const {
    std::ifstream input(path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

} // namespace platform
