/*
 * Stores words as offsets and lengths into text the set owns and finds them through a hash table
 * with linear probing. Add and Contains share FindSlot, and nothing is ever removed, which is why
 * a probe may stop at the first empty slot. Offsets, unlike pointers, stay right when a block of
 * text is reallocated.
 */
#include "game/gameplay/WordSet.h"
#include <algorithm>
#include <bit>
#include <functional>

namespace PTQ {

namespace {

std::size_t HashOf(std::string_view word) {
    return std::hash<std::string_view>{}(word);
}

// The hash bits that do not pick the slot, to pass over most other words without reading them.
std::uint32_t FingerprintOf(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
}

// At most three slots in five taken: probes stay short and the table small enough to stay
// mostly in cache while a long list goes in.
bool IsCrowded(std::size_t words, std::size_t slots) {
    return words * 5 > slots * 3;
}

std::size_t SlotsFor(std::size_t words) {
    // For 10 words this asks for 17 slots and gets 32, since 16 would be too crowded. A power of
    // two lets a mask replace the modulo.
    return std::bit_ceil(std::max<std::size_t>(16, words * 5 / 3 + 1));
}

} // namespace

WordSet::WordSet(std::string text) : text(std::move(text)) {}

void WordSet::Reserve(std::size_t words) {
    entries.reserve(words);
    if (SlotsFor(words) > slots.size()) {
        Rehash(SlotsFor(words));
    }
}

void WordSet::Add(std::string_view word) {
    // Has to come before the search: growing moves the slots, and an empty table, which counts as
    // crowded, cannot be probed.
    if (IsCrowded(entries.size() + 1, slots.size())) {
        Rehash(SlotsFor(entries.size() + 1));
    }
    const std::size_t hash = HashOf(word);
    const std::size_t place = FindSlot(word, hash);
    if (slots[place].entry != 0) {
        return;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Assumes a copied word: with 100 bytes of text and 20 of copies it starts at 120, which
    // WordAt turns back into 20.
    Entry entry{text.size() + copies.size(), word.size()};
    // std::less_equal orders pointers into unrelated blocks reliably, which a plain <= does not
    // promise.
    if (!word.empty() && std::less_equal<const char*>{}(begin, word.data()) &&
        std::less_equal<const char*>{}(word.data() + word.size(), end)) {
        entry.offset = static_cast<std::size_t>(word.data() - begin);
    } else {
        copies.append(word);
    }
    entries.push_back(entry);
    slots[place] = {FingerprintOf(hash), static_cast<std::uint32_t>(entries.size())};
}

bool WordSet::Contains(std::string_view word) const {
    return !slots.empty() && slots[FindSlot(word, HashOf(word))].entry != 0;
}

std::string_view WordSet::WordAt(const Entry& entry) const {
    if (entry.offset < text.size()) {
        return std::string_view(text).substr(entry.offset, entry.length);
    }
    return std::string_view(copies).substr(entry.offset - text.size(), entry.length);
}

std::size_t WordSet::FindSlot(std::string_view word, std::size_t hash) const {
    const std::size_t mask = slots.size() - 1;
    const std::uint32_t fingerprint = FingerprintOf(hash);
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const Slot& slot = slots[place];
        if (slot.entry == 0 ||
            (slot.fingerprint == fingerprint && WordAt(entries[slot.entry - 1]) == word)) {
            return place;
        }
    }
}

void WordSet::Rehash(std::size_t slotCount) {
    slots.assign(slotCount, Slot{});
    const std::size_t mask = slotCount - 1;
    // The entries are distinct, so any empty slot will do and no words are compared.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::size_t hash = HashOf(WordAt(entries[index]));
        std::size_t place = hash & mask;
        while (slots[place].entry != 0) {
            place = (place + 1) & mask;
        }
        slots[place] = {FingerprintOf(hash), static_cast<std::uint32_t>(index + 1)};
    }
}

} // namespace PTQ
