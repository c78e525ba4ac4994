#pragma once
#include <any>
#include <optional>
#include <utility>
#include <vector>

namespace PTQ {

// What a page or popup is shown with, and what a popup hands back when it closes: an array of
// values, or none.
using UIData = std::optional<std::vector<std::any>>;

// Data of one named record, carried as its single item.
template <typename Record>
UIData RecordData(Record record) {
    return UIData{std::vector<std::any>{std::move(record)}};
}

// The record the data carries; no data, or data of another kind, reads as the record's defaults.
template <typename Record>
Record ReadRecord(const UIData& data) {
    if (!data || data->empty()) {
        return Record{};
    }
    const Record* record = std::any_cast<Record>(&data->front());
    return record != nullptr ? *record : Record{};
}

} // namespace PTQ
