/*
 * Hashes a name's bytes into a 64-bit starting state, then derives each number from the next step
 * of that state, so every draw shifts all later ones.
 */
#include "tools/artgen/SeededRandom.h"

namespace PTQ::Tools {

SeededRandom SeededRandom::Named(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return SeededRandom(hash);
}

std::uint64_t SeededRandom::Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double SeededRandom::Uniform(double from, double to) {
    // The top 53 bits over 2^53 give a fraction that a double holds exactly, always below 1.
    return from + (to - from) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
}

int SeededRandom::Between(int from, int to) {
    return from + static_cast<int>(Next() % static_cast<std::uint64_t>(to - from + 1));
}

} // namespace PTQ::Tools
