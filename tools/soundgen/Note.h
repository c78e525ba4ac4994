#pragma once

namespace PTQ::Tools {

// One synthesised note: when it starts, how it sounds and how it fades.
struct Note {
    enum class Timbre { Sine, Bell, Pluck, SoftSquare, Marimba, Pad };

    double start = 0.0;
    double seconds = 0.2;
    double frequency = 440.0;
    // The pitch the note glides to over its length, exponentially; 0 keeps it steady.
    double endFrequency = 0.0;
    double amplitude = 0.5;
    Timbre timbre = Timbre::Sine;
    double attack = 0.005;
    // Time for the level to fall to about a third; long for held notes.
    double decay = 0.3;
};

} // namespace PTQ::Tools
