#pragma once
#include <cstdint>
#include <vector>
#include "tools/soundgen/Note.h"

namespace PTQ::Tools {

// A mono buffer that notes and noise are mixed into. A looping track wraps the tails that
// run past its end onto its start, so the loop has no seam.
class Track {
public:
    static constexpr int SampleRate = 22050;

    Track(double seconds, bool looping);

    void Add(const Note& note);
    // Noise through a band that moves from `fromHz` to `toHz`; `grain` > 0 chops it into crackles.
    void AddNoise(double start, double seconds, double fromHz, double toHz, double amplitude, double grain,
                  std::uint32_t seed);
    // Scales the loudest sample to `peak` (0..1).
    void Normalize(double peak);

    const std::vector<double>& Samples() const { return samples; }

private:
    void Mix(long index, double value);

    std::vector<double> samples;
    bool looping;
};

} // namespace PTQ::Tools
