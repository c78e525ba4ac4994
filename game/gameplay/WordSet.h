#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PTQ {

// A set of words that live in one block of text instead of one string each: a word is a stretch
// of the text it came from (or of a second block, for a word written differently there), found
// through an open-addressing table. A list of 150,000 words costs a handful of allocations.
class WordSet {
public:
    WordSet() = default;
    // Keeps the text; words added from inside it are not copied.
    explicit WordSet(std::string text);

    const std::string& Text() const { return text; }
    // Makes room for that many words at once, so the table never grows on the way.
    void Reserve(std::size_t words);
    // Adds the word unless it is there: a stretch of Text() is kept where it lies, any other
    // word is copied. Words are compared byte for byte.
    void Add(std::string_view word);
    bool Contains(std::string_view word) const;
    std::size_t Size() const { return entries.size(); }

private:
    // Where a word lies: offsets past the end of the text lie in `copies`.
    struct Entry {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    // `entry` is the index of the word plus one; 0 marks an empty slot.
    struct Slot {
        std::uint32_t fingerprint = 0;
        std::uint32_t entry = 0;
    };

    std::string_view WordAt(const Entry& entry) const;
    // The slot that holds the word, or the empty slot where it would go.
    std::size_t FindSlot(std::string_view word, std::size_t hash) const;
    void Rehash(std::size_t slotCount);

    std::string text;
    std::string copies;
    std::vector<Entry> entries;
    // A power of two in size with empty slots to spare, so every probe ends at an empty one.
    std::vector<Slot> slots;
};

} // namespace PTQ
