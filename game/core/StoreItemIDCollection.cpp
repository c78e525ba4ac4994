/*
 * Translates between the game's item ids and store product ids by searching a list loaded from a
 * config file. Lookups scan from the front, so with duplicate ids the earliest entry wins. The
 * text getters log an error when nothing matches, while IsIAPAdded and FindByItemID report a miss
 * only through their result.
 */
#include "game/core/StoreItemIDCollection.h"
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "game/core/ConfigFile.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {
// The return type follows the constness of the list: const methods get a pointer to const, while
// FindByItemID gets one through which the entry can be edited.
template <typename Items, typename Match>
auto FindFirst(Items& items, Match match) -> decltype(&items.front()) {
    for (auto& item : items) {
        if (match(item)) {
            return &item;
        }
    }
    return nullptr;
}

void ReportMissing(std::string_view what, std::string_view id) {
    engine::Log::Error("[StoreItemIDs] no store item with " + std::string(what) + " \"" + std::string(id) + "\"");
}
} // namespace

// False both for an unknown item and for a known one whose product id is still empty.
bool StoreItemIDCollection::IsIAPAdded(std::string_view itemID) const {
    const StoreItemIDData* item = FindFirst(itemsList, [&](const StoreItemIDData& entry) { return entry.itemID == itemID; });
    return item != nullptr && !item->androidIAPID.empty();
}

std::string StoreItemIDCollection::GetIAPIDFromItemID(std::string_view itemID) const {
    const StoreItemIDData* item = FindFirst(itemsList, [&](const StoreItemIDData& entry) { return entry.itemID == itemID; });
    if (item == nullptr) {
        ReportMissing("item id", itemID);
        return {};
    }
    // An entry with an empty product id returns that empty text without logging, so empty alone
    // does not mean the item is unknown.
    return item->androidIAPID;
}

std::string StoreItemIDCollection::GetItemIDFromIAPID(std::string_view iapID) const {
    const StoreItemIDData* item = FindFirst(itemsList, [&](const StoreItemIDData& entry) { return entry.androidIAPID == iapID; });
    if (item == nullptr) {
        ReportMissing("product id", iapID);
        return {};
    }
    return item->itemID;
}

std::string StoreItemIDCollection::GetItemNameFromIAPID(std::string_view iapID) const {
    const StoreItemIDData* item = FindFirst(itemsList, [&](const StoreItemIDData& entry) { return entry.androidIAPID == iapID; });
    if (item == nullptr) {
        ReportMissing("product id", iapID);
        return {};
    }
    return item->storeItemName;
}

// The pointer goes into itemsList, so it must not be kept across changes that add, remove or
// reload entries. Null when no entry matches.
StoreItemIDData* StoreItemIDCollection::FindByItemID(std::string_view itemID) {
    return FindFirst(itemsList, [&](const StoreItemIDData& entry) { return entry.itemID == itemID; });
}

void to_json(nlohmann::ordered_json& json, const StoreItemIDCollection& data) {
    json = nlohmann::ordered_json::object();
    json["itemsList"] = data.itemsList;
}

void from_json(const nlohmann::json& json, StoreItemIDCollection& data) {
    JsonField::Read(json, "itemsList", data.itemsList);
}

StoreItemIDCollection StoreItemIDCollection::Load(const std::filesystem::path& file) {
    StoreItemIDCollection collection;
    if (const std::optional<nlohmann::json> found = ConfigFile::ReadObject(file, "[StoreItemIDCollection]")) {
        from_json(*found, collection);
    }
    // Reached by a file that could not be read as well as by one with a missing or empty list, so
    // either case leaves a warning and returns an empty collection.
    if (collection.itemsList.empty()) {
        engine::Log::Warning("[StoreItemIDCollection] " + file.string() + " names no store item; nothing can be bought");
    }
    return collection;
}

} // namespace PTQ
