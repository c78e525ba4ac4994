/*
 * Turns the receipt list into JSON text and back: Load fills the list and Save writes it out
 * whole. Load drops what it cannot use entry by entry, so one bad receipt does not cost the
 * others, while a file of the wrong shape is renamed out of the way. Changes made through Find,
 * Remove or All stay in memory until Save is called.
 */
#include "platform/store/StoreReceipts.h"
#include <algorithm>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"

namespace platform {

namespace {

constexpr std::string_view kTag = "[LocalStore] ";

// These words are the file format: StateNamed compares against them when loading, so changing one
// makes receipts saved under the old word drop out at the next Load.
const char* StateName(StoreReceipts::State state) {
    switch (state) {
        case StoreReceipts::State::Paid:
            return "paid";
        case StoreReceipts::State::Deferred:
            return "deferred";
        case StoreReceipts::State::Owned:
            return "owned";
    }
    return "paid";
}

std::optional<StoreReceipts::State> StateNamed(const nlohmann::json& name) {
    // A state added to the enum must join this list too, or its receipts are written but left out
    // on loading.
    for (const StoreReceipts::State state :
         {StoreReceipts::State::Paid, StoreReceipts::State::Deferred, StoreReceipts::State::Owned}) {
        if (name.is_string() && name.get<std::string>() == StateName(state)) {
            return state;
        }
    }
    return std::nullopt;
}

const char* TypeName(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "consumable";
        case ProductType::NonConsumable:
            return "nonConsumable";
        case ProductType::Subscription:
            return "subscription";
    }
    return "consumable";
}

std::optional<ProductType> TypeNamed(const nlohmann::json& name) {
    for (const ProductType type : {ProductType::Consumable, ProductType::NonConsumable, ProductType::Subscription}) {
        if (name.is_string() && name.get<std::string>() == TypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

std::string Text(const nlohmann::json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Appends to the whole name, so receipts.json becomes receipts.json.unreadable. The error_code
// overload keeps a failed rename from throwing; the outcome only changes the log line.
void MoveAside(const std::filesystem::path& file, std::string_view why) {
    std::filesystem::path aside = file;
    aside += ".unreadable";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    engine::Log::Error(std::string(kTag) + "the receipts " + file.string() + " " + std::string(why) +
                       (error ? "; they could not be moved aside: " + error.message()
                              : "; moved aside to " + aside.string()));
}

} // namespace

StoreReceipts::StoreReceipts(std::filesystem::path file) : file(std::move(file)) {}

void StoreReceipts::Load() {
    // Cleared first, so each early return below leaves an empty list, not receipts from an earlier
    // Load.
    receipts.clear();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return;
    }
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        engine::Log::Error(std::string(kTag) + "cannot read the receipts " + file.string());
        return;
    }
    const nlohmann::json document = engine::JsonText::ParseOrDiscarded(input);
    // Closed before MoveAside may rename it, since Windows can refuse to rename an open file.
    input.close();
    const auto list = document.is_object() ? document.find("receipts") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        MoveAside(file, "are not an object with a \"receipts\" list");
        return;
    }
    for (const nlohmann::json& entry : *list) {
        // value() throws on anything but an object, so this test has to come before the reads
        // below.
        if (!entry.is_object()) {
            engine::Log::Warning(std::string(kTag) + "a receipt in " + file.string() + " is not an object; it is left out");
            continue;
        }
        // A missing key arrives as a JSON null, which is not a string and so gives nullopt.
        const std::optional<State> state = StateNamed(entry.value("state", nlohmann::json()));
        const std::optional<ProductType> type = TypeNamed(entry.value("type", nlohmann::json()));
        // The fallbacks only fill the struct: the check below drops an entry whose type or state
        // was not recognised.
        Receipt receipt{Text(entry, "transactionId"), Text(entry, "productId"), type.value_or(ProductType::Consumable),
                        state.value_or(State::Paid)};
        // Find searches the receipts accepted so far, so of two entries with one transaction id
        // the first in the file stays.
        if (!state || !type || receipt.transactionId.empty() || receipt.productId.empty() ||
            Find(receipt.transactionId) != nullptr) {
            engine::Log::Warning(std::string(kTag) + "a receipt in " + file.string() +
                                 " lacks its transaction, product, type or state, or repeats one; it is left out");
            continue;
        }
        receipts.push_back(std::move(receipt));
    }
}

bool StoreReceipts::Save() const {
    // Starts as an array, so an empty list is saved as [] and passes Load's is_array check; a null
    // would make Load move the file aside. The ordered type keeps the keys in the order written
    // here.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Receipt& receipt : receipts) {
        list.push_back({{"transactionId", receipt.transactionId},
                        {"productId", receipt.productId},
                        {"type", TypeName(receipt.type)},
                        {"state", StateName(receipt.state)}});
    }
    const std::string text = nlohmann::ordered_json{{"receipts", list}}.dump(2) + "\n";
    std::string error;
    if (!engine::ReplaceFile(file, text, error)) {
        engine::Log::Error(std::string(kTag) + "cannot write the receipts: " + error);
        return false;
    }
    return true;
}

// The pointer leads into the vector, so adding or removing a receipt can leave it dangling.
StoreReceipts::Receipt* StoreReceipts::Find(const std::string& transactionId) {
    const auto found = std::find_if(receipts.begin(), receipts.end(),
                                    [&](const Receipt& receipt) { return receipt.transactionId == transactionId; });
    return found == receipts.end() ? nullptr : &*found;
}

bool StoreReceipts::Remove(const std::string& transactionId) {
    const auto before = receipts.size();
    std::erase_if(receipts, [&](const Receipt& receipt) { return receipt.transactionId == transactionId; });
    return receipts.size() != before;
}

} // namespace platform
