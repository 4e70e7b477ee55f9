/*
 * Composes the background tunes from a table and writes them as looping clips. perform() lays the
 * melody down twice, then calls addBar() for each of sixteen bars to add pad, drums, bass and, in
 * the second half, broken chords. Every start time is a multiple of one eighth-note step derived
 * from the tempo, which keeps the parts together.
 */
#include <string>

#include "sample_game/sounds/clip.h"
#include "sample_game/sounds/sounds.h"

namespace vantorel::sample {
namespace {

constexpr int barCount = 8;
// Each groove string is indexed by step, so it needs this many characters.
constexpr int stepsPerBar = 8;
constexpr float musicPeak = 0.5f;

/// One character for each eighth note of a bar; a dot is a rest.
struct Groove {
    std::string_view kick;
    std::string_view snare;
    std::string_view hat;
    // The digit is used directly as an index into chordPitches()'s result, so nothing but 0 to 3
    // or a dot may stand here.
    std::string_view bass;  ///< Places in the chord: 0 the root, 1 the third, 2 the fifth, 3 the octave.
    float drumGain;
};

constexpr Groove stroll{"x..xx...", "..x...x.", ".x.x.x.x", "0..20.2.", 0.45f};
constexpr Groove drive{"x.x.x.x.", "..x...x.", ".x.x.x.x", "03030323", 1};
constexpr Groove gallop{"x..xx...", "..x...x.", "xxxxxxxx", "00200232", 0.9f};

/// Eight bars, played twice: the second time on another instrument, over broken chords.
struct Tune {
    const char* file;
    float beatsPerMinute;
    // The groove and voices are held by reference, so they must outlive the table; the ones used
    // are constants at namespace scope.
    const Groove& groove;
    const Timbre& firstLead;
    const Timbre& secondLead;
    std::array<std::string_view, barCount> chords;  ///< Bass notes; an "m" after one makes it minor.
    // Needs 64 places, eight for each bar, to stay above its chords and end where the second lead
    // begins.
    std::string_view melody;
};

constexpr Tune tunes[] = {
    {"1m.wav",
     104,
     stroll,
     timbre::marimba,
     timbre::flute,
     {"F2", "A2m", "Bb2", "C3", "F2", "D2m", "G2m", "C3"},
     "A4 - C5 . F5 - E5 F5 | E5 - C5 . A4 - . . | D5 - F5 . Bb5 - A5 F5 | G5 - - . E5 . C5 . | "
     "A5 - G5 F5 . C5 - . | D5 F5 A5 - . F5 D5 . | Bb4 - D5 G5 - F5 D5 . | E5 - D5 C5 - . G4 ."},
    {"bgm2.wav",
     148,
     drive,
     timbre::chip,
     timbre::brass,
     {"C3", "G2", "A2m", "F2", "C3", "G2", "F2", "G2"},
     "E5 . G5 C6 - G5 E5 G5 | D5 - G5 B5 - A5 G5 . | C5 . E5 A5 - G5 E5 C5 | F5 - A5 - G5 F5 E5 D5 | "
     "E5 . G5 C6 - D6 E6 - | D6 - B5 G5 - A5 B5 . | A5 - C6 A5 F5 - A5 . | G5 - - D5 G5 A5 B5 ."},
    {"2m.wav",
     152,
     gallop,
     timbre::brass,
     timbre::chip,
     {"A2m", "F2", "C3", "G2", "A2m", "F2", "D2m", "E2"},
     "A4 - C5 E5 - A5 - E5 | F5 - E5 C5 - A4 C5 . | G4 - C5 E5 - G5 - E5 | D5 - - B4 D5 - G5 . | "
     "A5 - G5 E5 - C5 E5 . | F5 - A5 C6 - A5 F5 . | D5 E5 F5 A5 - F5 D5 . | E5 - G#5 - B5 - G#5 ."},
    {"3m.wav",
     140,
     drive,
     timbre::marimba,
     timbre::flute,
     {"D2", "G2", "A2", "D2", "B2m", "G2", "E2m", "A2"},
     "F#5 A5 . F#5 D5 . A4 D5 | G5 B5 . G5 D5 . B4 D5 | E5 . A5 . C#6 B5 A5 E5 | F#5 - - D5 - . A5 . | "
     "B5 . F#5 B5 . D6 B5 . | G5 . D5 G5 . B5 G5 . | E5 G5 B5 G5 E5 . G5 . | A5 - E5 C#5 E5 - . ."},
    {"4m.wav",
     158,
     drive,
     timbre::chip,
     timbre::brass,
     {"E2m", "C3", "G2", "D2", "E2m", "C3", "A2m", "B2"},
     "E5 . E5 G5 . E5 B5 - | C6 - B5 G5 - E5 G5 . | D5 . D5 G5 . D5 B5 - | A5 - G5 F#5 - D5 F#5 . | "
     "G5 - B5 - E6 - D6 B5 | C6 - G5 - E5 - G5 . | A5 - C6 A5 E5 - A5 . | B5 - F#5 D#5 F#5 - B4 ."},
    {"5m.wav",
     136,
     gallop,
     timbre::flute,
     timbre::bell,
     {"G2", "E2m", "C3", "D2", "G2", "B2m", "C3", "D2"},
     "B4 - D5 - G5 - - A5 | B5 - G5 - E5 - - . | C5 - E5 - G5 - A5 G5 | F#5 - D5 - A4 - - . | "
     "B4 D5 G5 - B5 - A5 G5 | F#5 - D5 - B4 - D5 . | E5 - G5 - C6 - B5 G5 | A5 - - F#5 D5 - - ."},
    {"6m.wav",
     146,
     gallop,
     timbre::brass,
     timbre::marimba,
     {"D2m", "Bb2", "F2", "C3", "D2m", "G2m", "Bb2", "A2"},
     "D5 - . D5 F5 - A5 . | Bb5 - A5 F5 - D5 F5 . | C5 - . C5 F5 - A5 . | G5 - F5 E5 - C5 E5 . | "
     "F5 A5 D6 - A5 - F5 . | G5 Bb5 D6 - Bb5 - G5 . | F5 - Bb5 - D6 - Bb5 . | A5 - E5 - C#5 - E5 ."},
};

/// The root, third, fifth and octave.
std::array<float, 4> chordPitches(std::string_view chord) {
    // The flag also serves as a number: it cuts one character from "A2m", leaving "A2", and none
    // from "F2".
    const bool minor = chord.ends_with('m');
    const float root = hertz(chord.substr(0, chord.size() - minor));
    // With A2 at 110 Hz, "A2m" gives about 110, 131, 165 and 220 Hz.
    return {root, transposed(root, minor ? 3 : 4), transposed(root, 7), 2 * root};
}

// The three tests are independent, so several drums can sound on one step. drumGain scales them
// all alike and leaves the other parts as they are.
void addDrums(Clip& clip, float time, const Groove& groove, size_t step) {
    const float gain = groove.drumGain;
    if (groove.kick[step] != '.')
        clip.tone(time, 0.13f, {140, 45}, timbre::thump, 1.3f * gain);
    if (groove.snare[step] != '.')
        clip.noise(time, 0.16f, {2200, 0.7f, 0.001f, 0.05f}, 0.55f * gain);
    if (groove.hat[step] != '.')
        clip.noise(time, 0.05f, {9000, 1.5f, 0.001f, 0.014f}, 0.3f * gain);
}

void addBar(Clip& clip, float start, float stepTime, const Groove& groove, std::string_view chord,
            bool broken) {
    // Indices into the chord: up to the octave, then back down around the fifth and third.
    constexpr size_t brokenChord[stepsPerBar] = {0, 1, 2, 3, 2, 1, 2, 1};
    const std::array pitches = chordPitches(chord);
    // Root, third and fifth sound two octaves above the bass. They stop half a step before the bar
    // ends, which separates one chord from the next.
    for (size_t note = 0; note < 3; ++note)
        clip.tone(start, stepTime * (stepsPerBar - 0.5f), 4 * pitches[note], timbre::pad, 0.09f);
    for (size_t step = 0; step < stepsPerBar; ++step) {
        const float time = start + stepTime * static_cast<float>(step);
        addDrums(clip, time, groove, step);
        if (groove.bass[step] != '.')
            clip.tone(time, stepTime * 0.8f, pitches[groove.bass[step] - '0'], timbre::bass, 0.5f);
        // Three octaves above the bass, and only half a step long so that the notes stay apart.
        if (broken)
            clip.tone(time, stepTime / 2, 8 * pitches[brokenChord[step]], timbre::marimba, 0.16f);
    }
}

Clip perform(const Tune& tune) {
    // A beat lasts 60 / tempo seconds and an eighth note half of that. At 152 beats a minute a
    // step is about 0.197 s, a bar 1.58 s and the whole loop 25.3 s.
    const float stepTime = 30 / tune.beatsPerMinute;
    const float barTime = stepTime * stepsPerBar;
    // The clip is exactly sixteen bars long, so notes and echoes that ring past the end come back
    // in over the first bar.
    Clip clip(2 * barCount * barTime, Clip::Loop);
    clip.melody(0, stepTime, tune.melody, tune.firstLead, 0.45f);
    clip.melody(barCount * barTime, stepTime, tune.melody, tune.secondLead, 0.45f);
    // Must follow both melodies and precede the bars: echo() works on what the clip holds so far,
    // and drums and bass are meant to stay without it.
    clip.echo(stepTime * 1.5f, 0.22f);
    // The chords start over at bar 8, just where the second lead enters and the broken chords
    // begin.
    for (int bar = 0; bar < 2 * barCount; ++bar)
        addBar(clip, barTime * static_cast<float>(bar), stepTime, tune.groove, tune.chords[bar % barCount],
               bar >= barCount);
    return clip;
}

}  // namespace

void writeMusic(const Folder& folder) {
    // One tune is built, written and freed before the next, so only one long clip is in memory at
    // a time.
    for (const Tune& tune : tunes)
        folder.write(std::string("Media/Sound/BGM/") + tune.file, perform(tune).wavFile(musicPeak));
}

}  // namespace vantorel::sample
