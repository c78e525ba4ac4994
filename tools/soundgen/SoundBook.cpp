/*
 * Describes sound effects and music loops as notes and noise placed on a Track. Tone and Glide
 * build the notes, a recipe function lays them out in seconds from the track's start, and Finished
 * normalises the result as the last step. All pairs the recipe functions with names, so a track is
 * built when its function is called, not when the list is made.
 */
#include "tools/soundgen/SoundBook.h"
#include <array>
#include <cmath>
#include <string>

namespace PTQ::Tools {

namespace {

using Timbre = Note::Timbre;

// Used by the effects whose recipe passes no peak of its own.
constexpr double EffectPeak = 0.8;
constexpr double MusicPeak = 0.55;

// Converts a MIDI note number to hertz in equal temperament. 69 is A at 440 Hz and 12 steps double
// the frequency, so 81 gives 880 and 60 about 261.6.
double Hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The pitch is steady because endFrequency keeps its default of 0. Length and decay are separate:
// with 0.05 seconds and a decay of 0.012 the note has mostly faded before it ends.
Note Tone(double start, double seconds, int midi, double amplitude, Timbre timbre, double decay, double attack = 0.004) {
    Note note;
    note.start = start;
    note.seconds = seconds;
    note.frequency = Hz(midi);
    note.amplitude = amplitude;
    note.timbre = timbre;
    note.decay = decay;
    note.attack = attack;
    return note;
}

// Pitches are in hertz here, not MIDI numbers, so a caller that thinks in notes converts them with
// Hz. The attack keeps Note's default unless the caller changes it afterwards.
Note Glide(double start, double seconds, double fromHz, double toHz, double amplitude, Timbre timbre, double decay) {
    Note note;
    note.start = start;
    note.seconds = seconds;
    note.frequency = fromHz;
    note.endFrequency = toHz;
    note.amplitude = amplitude;
    note.timbre = timbre;
    note.decay = decay;
    return note;
}

Track Finished(Track track, double peak = EffectPeak) {
    // This has to follow the last Add, as it works on the whole track. Amplitudes in a recipe
    // therefore set the balance between its notes more than the final loudness.
    track.Normalize(peak);
    return track;
}

Track ButtonClick() {
    // The arguments are the length in seconds and whether the track loops. When a note is moved or
    // lengthened, its start plus its length should still fit this length in a track that does not
    // loop.
    Track track(0.07, false);
    track.Add(Glide(0.0, 0.06, 2100.0, 1500.0, 0.8, Timbre::Sine, 0.012));
    track.Add(Tone(0.0, 0.05, 84, 0.35, Timbre::Marimba, 0.015, 0.001));
    return Finished(track, 0.6);
}

Track PopupCommon() {
    Track track(0.32, false);
    track.Add(Glide(0.0, 0.14, 420.0, 980.0, 0.6, Timbre::Sine, 0.08));
    track.Add(Tone(0.07, 0.25, 81, 0.35, Timbre::Bell, 0.09));
    track.AddNoise(0.0, 0.12, 900.0, 3500.0, 0.12, 0.0, 11);
    return Finished(track, 0.65);
}

Track CorrectWord() {
    Track track(0.6, false);
    // A rising C major chord (C, E, G), each note 0.08 s after the one before. The last ends at
    // 0.16 + 0.44 = 0.60, the end of the track.
    track.Add(Tone(0.00, 0.35, 84, 0.5, Timbre::Bell, 0.18));
    track.Add(Tone(0.08, 0.40, 88, 0.5, Timbre::Bell, 0.20));
    track.Add(Tone(0.16, 0.44, 91, 0.55, Timbre::Bell, 0.24));
    return Finished(track);
}

Track BonusWord() {
    Track track(0.7, false);
    const std::array<int, 4> notes = {79, 84, 88, 91};
    for (std::size_t index = 0; index < notes.size(); ++index) {
        track.Add(Tone(0.06 * static_cast<double>(index), 0.45, notes[index], 0.45, Timbre::Bell, 0.2));
    }
    // Carries on the 0.06 s spacing of the four notes above, which start at 0 to 0.18, and ends
    // with the track at 0.70.
    track.Add(Tone(0.24, 0.46, 96, 0.25, Timbre::Sine, 0.18));
    return Finished(track);
}

Track IncorrectWord() {
    Track track(0.36, false);
    track.Add(Tone(0.00, 0.14, 55, 0.5, Timbre::SoftSquare, 0.09));
    // Starts at 0.13, just before the first note ends at 0.14, so the fall from 55 to 50 and the
    // slide down to 48 have no gap between them.
    track.Add(Glide(0.13, 0.22, Hz(50), Hz(48), 0.5, Timbre::SoftSquare, 0.12));
    return Finished(track, 0.6);
}

Track CoinsCollected() {
    Track track(0.55, false);
    track.Add(Tone(0.00, 0.09, 83, 0.45, Timbre::SoftSquare, 0.2));
    track.Add(Tone(0.08, 0.46, 88, 0.45, Timbre::SoftSquare, 0.16));
    // Doubles the second note an octave higher (88 + 12) and much more quietly.
    track.Add(Tone(0.08, 0.46, 100, 0.12, Timbre::Bell, 0.1));
    return Finished(track);
}

Track IntelligenceCollected() {
    Track track(0.5, false);
    // An A major chord going up; the last note ends at 0.14 + 0.36 = 0.50, the track's length.
    const std::array<int, 3> notes = {81, 85, 88};
    for (std::size_t index = 0; index < notes.size(); ++index) {
        track.Add(Tone(0.07 * static_cast<double>(index), 0.36, notes[index], 0.5, Timbre::Marimba, 0.12));
    }
    return Finished(track);
}

Track ScratchCard() {
    Track track(0.6, false);
    track.AddNoise(0.0, 0.6, 2500.0, 4200.0, 0.7, 0.03, 23);
    return Finished(track, 0.55);
}

Track Rewards() {
    Track track(1.1, false);
    const std::array<int, 4> notes = {84, 88, 91, 96};
    for (std::size_t index = 0; index < notes.size(); ++index) {
        track.Add(Tone(0.09 * static_cast<double>(index), 0.8, notes[index], 0.45, Timbre::Bell, 0.3));
    }
    for (int sparkle = 0; sparkle < 6; ++sparkle) {
        // Runs through 100, 103 and 106 twice. The starts go from 0.35 to 0.75, so the last one
        // ends at 1.00, inside the 1.1 s track.
        track.Add(Tone(0.35 + 0.08 * sparkle, 0.25, 100 + (sparkle % 3) * 3, 0.12, Timbre::Sine, 0.06));
    }
    return Finished(track);
}

Track HintUse() {
    Track track(0.5, false);
    track.Add(Glide(0.0, 0.3, 700.0, 1700.0, 0.35, Timbre::Sine, 0.15));
    track.Add(Tone(0.18, 0.32, 91, 0.45, Timbre::Bell, 0.14));
    track.Add(Tone(0.24, 0.26, 96, 0.25, Timbre::Bell, 0.1));
    return Finished(track);
}

Track BullseyeUse() {
    Track track(0.55, false);
    track.Add(Glide(0.0, 0.12, 190.0, 90.0, 0.8, Timbre::Sine, 0.05));
    track.AddNoise(0.0, 0.05, 600.0, 300.0, 0.5, 0.0, 31);
    track.Add(Tone(0.06, 0.48, 91, 0.45, Timbre::Bell, 0.2));
    return Finished(track);
}

Track FireworksUse() {
    Track track(0.85, false);
    track.AddNoise(0.0, 0.35, 400.0, 3000.0, 0.5, 0.0, 41);
    // Begins at 0.30 while the first noise still lasts until 0.35, and the second noise enters at
    // 0.33, so the three parts overlap without a silence.
    track.Add(Glide(0.30, 0.15, 300.0, 120.0, 0.6, Timbre::Sine, 0.05));
    track.AddNoise(0.33, 0.5, 3000.0, 1500.0, 0.6, 0.018, 43);
    return Finished(track);
}

Track LevelCompleted() {
    Track track(1.6, false);
    const std::array<int, 3> run = {72, 76, 79};
    for (std::size_t index = 0; index < run.size(); ++index) {
        track.Add(Tone(0.11 * static_cast<double>(index), 0.14, run[index], 0.45, Timbre::SoftSquare, 0.3, 0.01));
    }
    // The held chord enters at 0.36, exactly when the last note of the run ends (0.22 + 0.14).
    for (const int note : {72, 76, 79, 84}) {
        track.Add(Tone(0.36, 1.2, note, 0.3, Timbre::SoftSquare, 0.6, 0.02));
    }
    track.Add(Tone(0.36, 1.2, 96, 0.2, Timbre::Bell, 0.35));
    return Finished(track);
}

Track ChapterTransition() {
    Track track(1.25, false);
    track.AddNoise(0.0, 0.7, 300.0, 2500.0, 0.45, 0.0, 53);
    const std::array<int, 6> notes = {72, 76, 79, 84, 88, 91};
    for (std::size_t index = 0; index < notes.size(); ++index) {
        // The last of the six starts at 0.50 and ends at 1.20, so a seventh at this spacing would
        // pass the 1.25 s track.
        track.Add(Tone(0.15 + 0.07 * static_cast<double>(index), 0.7, notes[index], 0.35, Timbre::Bell, 0.25));
    }
    return Finished(track);
}

Track ChallengeLowTime() {
    // One second: a tick and a lower tock, looping seamlessly.
    Track track(1.0, true);
    // The two hits are half a second apart, so the gap stays even when the loop starts over.
    track.Add(Tone(0.0, 0.05, 96, 0.6, Timbre::Marimba, 0.012, 0.001));
    track.Add(Tone(0.5, 0.05, 91, 0.6, Timbre::Marimba, 0.012, 0.001));
    return Finished(track, 0.6);
}

Track ChallengeLost() {
    Track track(1.4, false);
    const std::array<int, 3> steps = {67, 66, 65};
    for (std::size_t index = 0; index < steps.size(); ++index) {
        track.Add(Tone(0.28 * static_cast<double>(index), 0.3, steps[index], 0.45, Timbre::SoftSquare, 0.4, 0.01));
    }
    // Starts at 3 * 0.28 = 0.84, the next place in the rhythm of the steps above, and continues
    // their semitone descent from 64 to 63.
    Note last = Glide(0.84, 0.55, Hz(64), Hz(63), 0.45, Timbre::SoftSquare, 0.5);
    last.attack = 0.01;
    track.Add(last);
    return Finished(track, 0.65);
}

// MIDI numbers: root is the bass note, tones feed the pads and the patterns. The patterns index
// tones directly, so their entries must stay within 0 to 2.
struct Chord {
    int root;
    std::array<int, 3> tones;
};

// Calm loop in C major, 96 beats a minute, eight bars: 20 seconds.
Track BackgroundMusic() {
    // A beat is 0.625 s and a bar 2.5 s.
    constexpr double beat = 60.0 / 96.0;
    constexpr double bar = beat * 4.0;
    Track track(bar * 8.0, true);
    // C, Am, F, G, C, Em, F, G. The tones are inverted to stay between 57 and 67, so neighbouring
    // chords move by small steps, and the closing G leads back to C when the loop repeats.
    const std::array<Chord, 8> chords = {{
        {36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
        {36, {60, 64, 67}}, {40, {59, 64, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
    }};
    // bar and beat count from 0, and beat is the offset inside the bar: {2, 1.5, 0.5, 81} starts
    // at 2 * 2.5 + 1.5 * 0.625 = 5.9375 s.
    struct Melody {
        int bar;
        double beat;
        double beats;
        int note;
    };
    const Melody melody[] = {
        {0, 0, 1, 76}, {0, 1, 1, 79}, {0, 2, 2, 84},   {1, 0, 1, 83},   {1, 1, 1, 81}, {1, 2, 2, 76},
        {2, 0, 1.5, 77}, {2, 1.5, 0.5, 81}, {2, 2, 2, 84}, {3, 0, 1, 83}, {3, 1, 1, 86}, {3, 2, 2, 79},
        {4, 0, 1, 76}, {4, 1, 0.5, 79}, {4, 1.5, 0.5, 81}, {4, 2, 2, 79}, {5, 0, 1, 71}, {5, 1, 1, 76},
        {5, 2, 2, 79}, {6, 0, 1, 81}, {6, 1, 1, 84},   {6, 2, 1, 81},   {6, 3, 1, 77}, {7, 0, 1, 74},
        {7, 1, 1, 79}, {7, 2, 2, 71},
    };
    const std::array<int, 8> arpeggio = {0, 1, 2, 1, 0, 1, 2, 1};
    for (std::size_t index = 0; index < chords.size(); ++index) {
        const double start = bar * static_cast<double>(index);
        const Chord& chord = chords[index];
        for (const int tone : chord.tones) {
            // Sounds 0.6 s past the bar, which covers the slow 0.35 s attack of the next chord.
            track.Add(Tone(start, bar + 0.6, tone - 12, 0.10, Timbre::Pad, 2.5, 0.35));
        }
        track.Add(Tone(start, beat * 1.8, chord.root, 0.30, Timbre::Pluck, 0.5, 0.01));
        // The fifth above the root, on the third beat.
        track.Add(Tone(start + beat * 2.0, beat * 1.8, chord.root + 7, 0.22, Timbre::Pluck, 0.5, 0.01));
        for (std::size_t step = 0; step < arpeggio.size(); ++step) {
            // The second half of the bar repeats the figure an octave up: over C it plays 60, 64,
            // 67, 64, 72, 76, 79, 76.
            const int tone = chord.tones[static_cast<std::size_t>(arpeggio[step])] + (step >= 4 ? 12 : 0);
            track.Add(Tone(start + beat * 0.5 * static_cast<double>(step), 0.45, tone, 0.07, Timbre::Marimba, 0.2));
        }
    }
    for (const Melody& note : melody) {
        const double start = bar * note.bar + beat * note.beat;
        track.Add(Tone(start, beat * note.beats + 0.4, note.note, 0.16, Timbre::Bell, 0.5, 0.01));
    }
    return Finished(track, MusicPeak);
}

// Livelier loop in A minor for the timed challenge, 120 beats a minute, ten bars: 20 seconds.
Track ChallengeMusic() {
    constexpr double beat = 0.5;
    constexpr double bar = beat * 4.0;
    Track track(bar * 10.0, true);
    // Am, Am, F, G twice, then Dm and E. The G sharp (56) in the E chord pulls back to the A minor
    // of the first bar.
    const std::array<Chord, 10> chords = {{
        {45, {57, 60, 64}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}, {45, {57, 60, 64}},
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}, {38, {57, 62, 65}}, {40, {56, 59, 64}},
    }};
    // Offsets in beats, so 0.75 is 0.375 s here. Both arrays are read with the same index and must
    // keep the same length.
    const std::array<double, 5> motif = {0.0, 0.75, 1.5, 2.5, 3.0};
    const std::array<int, 5> motifTones = {2, 1, 0, 1, 2};
    for (std::size_t index = 0; index < chords.size(); ++index) {
        const double start = bar * static_cast<double>(index);
        const Chord& chord = chords[index];
        for (int step = 0; step < 8; ++step) {
            const double at = start + beat * 0.5 * step;
            // Half-beat bass on the root; steps 3 and 7 jump up an octave.
            track.Add(Tone(at, 0.22, chord.root + (step % 4 == 3 ? 12 : 0), 0.22, Timbre::Pluck, 0.12, 0.004));
            // Falls 0.125 s after its bass note, midway to the next. The last argument runs from 1
            // to 80 over the loop, different for each hit.
            track.AddNoise(at + beat * 0.25, 0.04, 6000.0, 7000.0, 0.05, 0.0, static_cast<std::uint32_t>(index * 8 + step + 1));
        }
        for (const int tone : chord.tones) {
            track.Add(Tone(start, bar + 0.3, tone - 12, 0.06, Timbre::Pad, 1.5, 0.2));
        }
        for (std::size_t hit = 0; hit < motif.size(); ++hit) {
            const int tone = chord.tones[static_cast<std::size_t>(motifTones[hit])] + 12;
            track.Add(Tone(start + beat * motif[hit], 0.35, tone, 0.14, Timbre::Marimba, 0.15, 0.003));
        }
    }
    return Finished(track, MusicPeak);
}

// The rising notes of a chain of selected letters: a major pentatonic run.
Track LetterConnect(int position) {
    const std::array<int, 8> notes = {72, 74, 76, 79, 81, 84, 86, 88};
    Track track(0.3, false);
    // position is used as an index without a check and must be 0 to 7, the range All passes.
    track.Add(Tone(0.0, 0.3, notes[static_cast<std::size_t>(position)], 0.5, Timbre::Marimba, 0.12, 0.002));
    track.Add(Tone(0.0, 0.3, notes[static_cast<std::size_t>(position)] + 12, 0.12, Timbre::Sine, 0.06, 0.002));
    return Finished(track, 0.6);
}

} // namespace

std::vector<SoundBook::Recipe> SoundBook::All() {
    std::vector<Recipe> recipes = {
        {"btn_click", ButtonClick},
        {"popup_common", PopupCommon},
        {"correct_word", CorrectWord},
        {"bonus_word", BonusWord},
        {"incorrect_word", IncorrectWord},
        {"coins_collected", CoinsCollected},
        {"intelligence_collected", IntelligenceCollected},
        {"scratch_card", ScratchCard},
        {"rewards", Rewards},
        {"hint_use", HintUse},
        {"bullseye_use", BullseyeUse},
        {"fireworks_use", FireworksUse},
        {"bg_music", BackgroundMusic},
        {"level_completed", LevelCompleted},
        {"chapter_transition", ChapterTransition},
        {"challenge_bgm", ChallengeMusic},
        {"challenge_low_time", ChallengeLowTime},
        {"challenge_lost", ChallengeLost},
    };
    for (int position = 0; position < 8; ++position) {
        // position is captured by value because the loop variable is gone by the time the recipe
        // runs. Names count from 1, so position 0 is "letter_connect_1".
        recipes.push_back({"letter_connect_" + std::to_string(position + 1), [position] { return LetterConnect(position); }});
    }
    return recipes;
}

} // namespace PTQ::Tools
