/*
 * Synthesises sound into a fixed-length buffer of doubles. Notes are sums of decaying sine
 * partials, and noise is a random signal filtered to a moving band; both work out one sample at a
 * time and hand it to Mix, which adds it to what is already there, so sounds may overlap. Nothing
 * limits the running sum, so Normalize belongs after the last sound, when the final peak is known.
 */
#include "tools/soundgen/Track.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace PTQ::Tools {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Every note ends with this short fade, so none ends in a click.
constexpr double Release = 0.012;
// 9922.5 Hz, kept a little below half the sample rate (11025 Hz), where folding begins.
constexpr double MaxPartialHz = Track::SampleRate * 0.45;

struct Partial {
    double ratio;
    double level;
    // How much faster than the note's own decay this partial fades.
    double fade;
};

std::vector<Partial> PartialsOf(Note::Timbre timbre) {
    switch (timbre) {
    case Note::Timbre::Sine: return {{1.0, 1.0, 1.0}};
    case Note::Timbre::Bell: return {{1.0, 1.0, 1.0}, {2.76, 0.45, 2.0}, {5.40, 0.22, 3.5}, {8.93, 0.10, 5.0}};
    case Note::Timbre::Pluck:
        return {{1.0, 1.0, 1.0}, {2.0, 0.5, 1.6}, {3.0, 0.33, 2.2}, {4.0, 0.22, 2.8}, {5.0, 0.14, 3.4}};
    case Note::Timbre::SoftSquare: return {{1.0, 1.0, 1.0}, {3.0, 0.30, 1.3}, {5.0, 0.14, 1.6}, {7.0, 0.07, 2.0}};
    case Note::Timbre::Marimba: return {{1.0, 1.0, 1.0}, {3.93, 0.28, 3.0}, {9.87, 0.08, 6.0}};
    // The partials at 1.004 and 0.996 drift against the main one: for a 250 Hz note they sit at
    // 251 and 249 Hz, which gives a slow beat.
    case Note::Timbre::Pad: return {{1.0, 1.0, 1.0}, {1.004, 0.7, 1.0}, {2.0, 0.18, 1.0}, {0.996, 0.5, 1.0}};
    }
    return {{1.0, 1.0, 1.0}};
}

// A small deterministic noise source; the same seed always gives the same clip.
class Noise {
public:
    // Xorshift turns zero into zero forever, so a zero seed is swapped for a fixed non-zero one.
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

} // namespace

Track::Track(double seconds, bool looping)
    : samples(static_cast<std::size_t>(std::lround(seconds * SampleRate)), 0.0), looping(looping) {}

void Track::Mix(long index, double value) {
    const long size = static_cast<long>(samples.size());
    if (looping) {
        // The remainder keeps the sign of the index, so size is added before the second modulo:
        // with size 100, index 105 lands on 5 and index -1 on 99.
        index = ((index % size) + size) % size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples[static_cast<std::size_t>(index)] += value;
}

void Track::Add(const Note& note) {
    const std::vector<Partial> partials = PartialsOf(note.timbre);
    const long first = std::lround(note.start * SampleRate);
    const long count = std::lround(note.seconds * SampleRate);
    // An end frequency of zero or less means a steady pitch. Otherwise the glide is even in
    // octaves: from 440 to 880 Hz, the halfway point is about 622 Hz.
    const double glide = note.endFrequency > 0.0 ? std::log(note.endFrequency / note.frequency) : 0.0;
    std::vector<double> phases(partials.size(), 0.0);
    for (long step = 0; step < count; ++step) {
        const double time = static_cast<double>(step) / SampleRate;
        const double frequency = note.frequency * std::exp(glide * time / note.seconds);
        const double attack = note.attack > 0.0 ? std::min(1.0, time / note.attack) : 1.0;
        const double release = std::min(1.0, (note.seconds - time) / Release);
        double value = 0.0;
        for (std::size_t index = 0; index < partials.size(); ++index) {
            const Partial& partial = partials[index];
            // Partials above the highest frequency the rate can hold would fold back as noise.
            if (frequency * partial.ratio >= MaxPartialHz) {
                continue;
            }
            const double level = partial.level * std::exp(-time * partial.fade / note.decay);
            value += level * std::sin(phases[index]);
            // The phase is accumulated because the frequency can change at every step; taking it
            // as frequency times time would bend a glide to the wrong pitch.
            phases[index] = std::fmod(phases[index] + TwoPi * frequency * partial.ratio / SampleRate, TwoPi);
        }
        Mix(first + step, note.amplitude * attack * std::max(0.0, release) * value);
    }
}

void Track::AddNoise(double start, double seconds, double fromHz, double toHz, double amplitude, double grain,
                     std::uint32_t seed) {
    Noise noise(seed);
    // A second generator decides the grains, so chopping leaves the noise sequence of a given seed
    // unchanged.
    Noise chopper(seed * 7919u + 1u);
    const long first = std::lround(start * SampleRate);
    const long count = std::lround(seconds * SampleRate);
    double low = 0.0;
    double lower = 0.0;
    double burst = 1.0;
    const long grainSamples = std::max(1L, std::lround(grain * SampleRate));
    for (long step = 0; step < count; ++step) {
        const double progress = static_cast<double>(step) / static_cast<double>(count);
        const double centre = fromHz * std::pow(toHz / fromHz, progress);
        // Two one-pole low-passes: their difference is a band around the centre.
        const double upper = 1.0 - std::exp(-TwoPi * centre * 1.5 / SampleRate);
        const double under = 1.0 - std::exp(-TwoPi * centre / 1.5 / SampleRate);
        const double white = noise.Next();
        low += upper * (white - low);
        lower += under * (white - lower);
        if (grain > 0.0 && step % grainSamples == 0) {
            // Draws spread over -1 to 1, so roughly 60% of the grains sound and the rest are
            // silent.
            burst = chopper.Next() > -0.2 ? 1.0 : 0.0;
        }
        const double grainEnvelope = grain > 0.0 ? std::exp(-static_cast<double>(step % grainSamples) / (grainSamples * 0.3)) : 1.0;
        const double envelope = std::sin(std::numbers::pi * progress);
        Mix(first + step, amplitude * envelope * burst * grainEnvelope * (low - lower) * 3.0);
    }
}

void Track::Normalize(double peak) {
    double loudest = 0.0;
    for (const double sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent or empty track stays as it is, which avoids dividing by zero.
    if (loudest <= 0.0) {
        return;
    }
    const double scale = peak / loudest;
    for (double& sample : samples) {
        sample *= scale;
    }
}

} // namespace PTQ::Tools
