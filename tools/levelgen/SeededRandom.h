#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace PTQ::Tools {

// A small random source whose numbers are the same on every machine and library (splitmix64),
// so one seed always writes the same level files.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state(seed) {}
    // A seed mixed with a name, so each language and level draws its own sequence.
    static std::uint64_t Mix(std::uint64_t seed, std::string_view name);

    std::uint64_t Next();
    // An integer in [0, count); 0 when count is 0.
    std::size_t Below(std::size_t count);

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[Below(i)]);
        }
    }

private:
    std::uint64_t state;
};

} // namespace PTQ::Tools
