#pragma once
#include <vector>
#include "tools/artgen/SeededRandom.h"

namespace PTQ::Tools {

// Smooth 1-D value noise that wraps at 1, so a strip drawn from it tiles side by side. Built
// from sums and products alone: no library function whose last digit could differ by machine.
class RidgeNoise {
public:
    // octaves of rising detail, the first with baseCells lattice cells across, each half as strong.
    RidgeNoise(SeededRandom& random, int baseCells, int octaves);

    // About -1..1 at x in 0..1 (any x: it repeats).
    double At(double x) const;

private:
    struct Octave {
        std::vector<double> values;
        double weight = 1.0;
    };
    std::vector<Octave> octaves;
    double totalWeight = 0.0;
};

} // namespace PTQ::Tools
