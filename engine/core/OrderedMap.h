#pragma once
#include <cstddef>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// A map that iterates in insertion order. Setting an existing key keeps its place; erasing
// closes the gap. Lookups are logarithmic, erasure linear.
template <typename Key, typename Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    // Iteration may change values; changing a key through it breaks the lookup.
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    // In the order given; a repeated key keeps its first place and its last value.
    OrderedMap(std::initializer_list<Entry> items) {
        for (const Entry& item : items) {
            Set(item.first, item.second);
        }
    }

    // Inserts at the end, or replaces the value in place; returns the stored value.
    Value& Set(const Key& key, Value value) {
        if (auto found = index.find(key); found != index.end()) {
            entries[found->second].second = std::move(value);
            return entries[found->second].second;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
        return entries.back().second;
    }

    // The value for key, inserted default-made at the end when missing.
    Value& operator[](const Key& key) {
        if (auto found = index.find(key); found != index.end()) {
            return entries[found->second].second;
        }
        return Set(key, Value{});
    }

    Value* Find(const Key& key) {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    const Value* Find(const Key& key) const {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    const Value& At(const Key& key) const {
        const Value* value = Find(key);
        if (value == nullptr) {
            throw std::out_of_range("OrderedMap: no such key");
        }
        return *value;
    }
    bool Contains(const Key& key) const { return index.contains(key); }

    bool Erase(const Key& key) {
        auto found = index.find(key);
        if (found == index.end()) {
            return false;
        }
        const std::size_t position = found->second;
        index.erase(found);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [otherKey, otherPosition] : index) {
            if (otherPosition > position) {
                --otherPosition;
            }
        }
        return true;
    }

    void Clear() {
        entries.clear();
        index.clear();
    }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const Entry& EntryAt(std::size_t position) const { return entries.at(position); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::map<Key, std::size_t> index;
};

} // namespace engine
