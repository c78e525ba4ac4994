/*
 * Draws one row of random lattice values per octave at construction; sampling then blends
 * neighbouring values and averages the octaves by weight, drawing no further random numbers.
 */
#include "tools/artgen/RidgeNoise.h"
#include <cmath>

namespace PTQ::Tools {

RidgeNoise::RidgeNoise(SeededRandom& random, int baseCells, int octaveCount) {
    double weight = 1.0;
    for (int octave = 0, cells = baseCells; octave < octaveCount; ++octave, cells *= 2, weight *= 0.5) {
        Octave layer;
        layer.weight = weight;
        for (int i = 0; i < cells; ++i)
            layer.values.push_back(random.Uniform(-1.0, 1.0));
        octaves.push_back(std::move(layer));
        totalWeight += weight;
    }
}

double RidgeNoise::At(double x) const {
    // Keeping the fraction makes the noise repeat: 1.25 and -0.75 both read at 0.25.
    x -= std::floor(x);
    double sum = 0.0;
    for (const Octave& octave : octaves) {
        const int cells = static_cast<int>(octave.values.size());
        const double position = x * cells;
        const int index = static_cast<int>(std::floor(position));
        const double t = position - index;
        const double smooth = t * t * (3.0 - 2.0 * t);
        const double from = octave.values[index % cells];
        // The modulo joins the last cell to the first: with 2 cells, x = 0.75 lies halfway from
        // values[1] to values[0].
        const double to = octave.values[(index + 1) % cells];
        sum += (from + (to - from) * smooth) * octave.weight;
    }
    return sum / totalWeight;
}

} // namespace PTQ::Tools
