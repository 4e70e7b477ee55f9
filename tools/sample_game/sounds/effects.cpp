/*
 * Synthesises the game's effects and writes each one under Media/Sound/. Small recipe functions
 * mix tones, note lists and filtered noise into a Clip, and the group functions below pair
 * finished clips with a file name and a peak, often chaining more sound onto a recipe's result.
 * writeSoundEffects() calls the groups in turn and writes what they return. The gains inside a
 * clip only balance its parts against each other, since wavFile() brings the loudest value to the
 * effect's peak.
 */
#include <string>

#include "sample_game/sounds/clip.h"
#include "sample_game/sounds/sounds.h"

namespace vantorel::sample {
namespace {

using namespace timbre;

// After the harmonics come attack, decay, sustain, release, vibrato depth and vibrato rate.
// Harmonics left out are 0 and later fields left out keep Timbre's defaults, so this voice has no
// vibrato.
constexpr Timbre beep{{1, 0.2f, 0.12f}, 0.004f, 0.5f, 0.7f, 0.06f};
// With a vibrato depth of 0.07, a tone at 720 Hz wavers by about 50 Hz.
constexpr Timbre spring{{1, 0.3f, 0.1f}, 0.004f, 0.25f, 0.1f, 0.05f, 0.07f, 24};
constexpr Timbre ghost{{1, 0.1f, 0.2f}, 0.03f, 0.5f, 0.5f, 0.15f, 0.09f, 8};
constexpr Timbre rubber{{1, 0.45f, 0.2f}, 0.03f, 0.35f, 0.1f, 0.1f, 0.02f, 31};
/// Without an envelope; at a whole number of hertz it fills a loop of one second.
constexpr Timbre steadyRubber{{1, 0.45f, 0.2f}, 0, 1, 1, 0, 0.015f, 23};

// The chained calls return a reference to the temporary Clip, so a recipe must return by value:
// the copy is made before the temporary ends. The tone rises to 1.4 times its first pitch, for
// example from 1100 to 1540 Hz.
Clip click(float pitch) {
    return Clip(0.12f)
        .tone(0, 0.05f, {pitch, pitch * 1.4f}, marimba)
        .noise(0, 0.02f, {3500, 2, 0, 0.005f}, 0.3f);
}

// A Clip stores mixed samples and no list of effects, so echo() reaches only what is in it
// already. Sound that a caller chains on afterwards gets no echo.
Clip chime(float seconds, float step, std::string_view notes) {
    return Clip(seconds).melody(0, step, notes, bell).echo(0.11f, 0.25f);
}

// `depth` is a pitch in hertz, and a smaller one gives a lower blast. At 80 the long noise sweeps
// from 1440 down to 80 Hz and the tone from 128 to 40 Hz, while the short crack at 2800 Hz is the
// same for every depth.
Clip blast(float seconds, float depth) {
    return Clip(seconds)
        .noise(0, seconds, {{depth * 18, depth}, 0.8f, 0.003f, seconds / 4})
        .noise(0, 0.08f, {2800, 0.7f, 0, 0.02f}, 0.6f)
        .tone(0, seconds / 2, {depth * 1.6f, depth / 2}, {{1, 0.3f}, 0.002f, seconds / 5}, 2);
}

// The whirr tells the shifts apart: it climbs from 220 to 420 Hz in Up.Wav and falls from 380 to
// 170 Hz in Down.Wav.
Clip gearShift(Pitch whirr) {
    return Clip(0.3f)
        .noise(0, 0.04f, {1800, 3, 0, 0.012f})
        .tone(0.02f, 0.06f, {150, 80}, thump, 1.5f)
        .tone(0.05f, 0.17f, whirr, buzz, 0.35f);
}

// The three lists advance by the same step, so they need equally many places to stay together. The
// success tune has 11 in each, 1.21 s at 0.11 s a step, which leaves the rest of its 1.6 s for the
// echo.
Clip horns(float seconds, float step, std::string_view top, std::string_view middle,
           std::string_view bottom) {
    return Clip(seconds)
        .melody(0, step, top, brass)
        .melody(0, step, middle, brass, 0.55f)
        .melody(0, step, bottom, bass, 0.7f)
        .echo(0.16f, 0.2f);
}

Clip thunder() {
    Clip clip(1.3f);
    // Each strike's noise lasts 0.12 s, longer than the gap to the next, so the three run into one
    // ragged crack.
    for (const float strike : {0.0f, 0.05f, 0.13f}) {
        clip.noise(strike, 0.12f, {{6000, 1500}, 1, 0, 0.04f});
        clip.tone(strike, 0.08f, {2200, 200}, buzz, 0.5f);
    }
    return clip.noise(0.12f, 1.15f, {{400, 60}, 1, 0.05f, 0.45f}, 0.9f);
}

struct Effect {
    // The path below Media/Sound/. Its extension does not choose the format, as the bytes come
    // from wavFile() for every name.
    const char* name;
    float peak;
    Clip clip;
};

std::vector<Effect> interfaceEffects() {
    return {
        {"WAV/buttonOver.wav", 0.18f, click(1100)},
        {"WAV/room-over.wav", 0.18f, click(820)},
        {"WAV/room-click.wav", 0.4f, Clip(0.3f).melody(0, 0.06f, "G5 D6", marimba)},
        {"WAV/store-click.wav", 0.4f, click(1400).tone(0.03f, 0.05f, hertz("E7"), bell, 0.5f)},
        {"WAV/SelectWeapon.wav", 0.45f, gearShift({500, 1000}).melody(0.08f, 0.05f, "A5 E6", marimba)},
    };
}

std::vector<Effect> raceEffects() {
    return {
        {"WAV/map-com-stcount.wav", 0.5f, Clip(0.4f).tone(0, 0.25f, hertz("A4"), beep)},
        {"WAV/map-com-overcount.wav", 0.55f,
         Clip(1).tone(0, 0.8f, hertz("A5"), beep).tone(0, 0.8f, hertz("E6"), beep, 0.3f)},
        {"WAV/map-com-lapalarm1.wav", 0.5f, chime(1, 0.11f, "C6 E6 G6 -")},
        {"WAV/map-com-lapalarm2.wav", 0.55f,
         Clip(1.5f).melody(0, 0.09f, "G5 C6 E6 . Ab5 Db6 F6 . A5 D6 F#6 - -", chip).echo(0.12f, 0.2f)},
        {"WAV/map-com-success.wav", 0.6f,
         horns(1.6f, 0.11f, "G4 C5 E5 G5 - E5 G5 - - - -", "E4 G4 C5 E5 - C5 E5 - - - -",
               "C3 - - G2 - - C3 - - - -")},
        {"WAV/map-com-fanfare.wav", 0.6f,
         horns(3.6f, 0.13f, "E5 . E5 G5 - - F5 . F5 A5 - - G5 A5 B5 C6 - - - - - - - -",
               "C5 . C5 E5 - - C5 . C5 F5 - - D5 F5 G5 E5 - - - - - - - -",
               "C3 - - C3 - - F2 - - F2 - - G2 - - C3 - - - - - - - -")},
        {"WAV/map-com-retire.wav", 0.5f,
         horns(2.1f, 0.24f, "Eb4 D4 Db4 C4 - - -", "C4 B3 Bb3 G3 - - -", "Ab2 G2 Gb2 C2 - - -")},
        {"WAV/Coin.mp3", 0.4f, chime(0.55f, 0.05f, "G6 D7 -")},
        {"WAV/001.wav", 0.45f, chime(0.8f, 0.055f, "E6 G#6 B6 E7 -")},
    };
}

// A looping clip must end as it began. Brake2.wav manages this in its one second with a tone at a
// whole 980 Hz, a voice without an envelope, seamless noise and a whole number of tremolo cycles.
std::vector<Effect> carEffects() {
    // The order of calls matters in the wind: the first tremolo swells only the 420 Hz noise,
    // because the other two noises are added after it, and the second one moves all three.
    return {
        {"Brake.wav", 0.3f,
         Clip(0.55f)
             .tone(0, 0.4f, {1150, 850}, rubber, 0.6f)
             .noise(0, 0.55f, {{2300, 1600}, 9, 0.02f, 0.25f})},
        {"Brake2.wav", 0.4f,
         Clip(1, Clip::Loop)
             .tone(0, 1, 980, steadyRubber, 0.5f)
             .steadyNoise(1960, 12)
             .steadyNoise(600, 1, 0.35f)
             .tremolo(7, 0.15f)},
        {"Up.Wav", 0.5f, gearShift({220, 420})},
        {"Down.Wav", 0.5f, gearShift({380, 170})},
        {"snowfall4.wav", 0.6f,
         Clip(0.4f).tone(0, 0.25f, {110, 45}, thump, 3).noise(0, 0.35f, {{1400, 300}, 1, 0.004f, 0.07f})},
        {"howlingwind3.wav", 0.1f,
         Clip(4, Clip::Loop)
             .steadyNoise(420, 5)
             .tremolo(1, 0.5f)
             .steadyNoise(760, 8, 0.5f)
             .steadyNoise(250, 0.8f, 0.7f)
             .tremolo(3, 0.15f)},
        {"WAV/miss.wav", 0.55f,
         Clip(0.3f)
             .tone(0, 0.15f, {190, 70}, thump, 2.5f)
             .noise(0, 0.2f, {750, 5, 0, 0.05f})
             .noise(0, 0.1f, {2100, 7, 0, 0.03f}, 0.5f)},
        {"WAV/charc-jump.wav", 0.45f, Clip(0.45f).tone(0, 0.35f, {190, 720}, spring)},
    };
}

std::vector<Effect> weaponEffects() {
    return {
        {"WAV/A.wav", 0.6f,
         Clip(0.9f).tone(0, 0.12f, {170, 60}, thump, 2).noise(0, 0.9f, {{350, 3200}, 2, 0.06f, 0.4f})},
        {"WAV/B.wav", 0.3f,
         Clip(1, Clip::Loop).steadyNoise(1300, 2).steadyNoise(180, 1.5f).tremolo(19, 0.3f)},
        {"WAV/C.wav", 0.8f, blast(1.1f, 80)},
        {"Mine/mine_detonate.wav", 0.8f, blast(0.8f, 105)},
        {"MiniGame/Explosion.wav", 0.85f, blast(1.6f, 60)},
        {"MiniGame/LaserExplosion.wav", 0.55f, blast(0.45f, 170).tone(0, 0.2f, {1500, 200}, buzz, 0.4f)},
        {"MiniGame/Blaster.wav", 0.4f, Clip(0.35f).tone(0, 0.18f, {2200, 260}, chip).echo(0.05f, 0.3f)},
        {"WAV/Missed.wav", 0.35f, Clip(0.45f).tone(0, 0.1f, 260, chip).tone(0.15f, 0.22f, {215, 170}, chip)},
        {"WAV/item-light-light.wav", 0.75f, thunder()},
        {"WAV/item-shield-apply.wav", 0.45f,
         chime(1, 0.05f, "C5 G5 C6 E6 G6 C7").tone(0, 0.5f, {130, 520}, pad, 0.6f)},
        {"WAV/item-shield-shield.wav", 0.5f,
         Clip(0.8f)
             .tone(0, 0.3f, 740, bell)
             .tone(0, 0.3f, 1130, bell, 0.7f)
             .tone(0, 0.3f, 1790, bell, 0.4f)
             .echo(0.07f, 0.3f)},
        {"WAV/item-ATfield-AT.wav", 0.4f,
         Clip(1.2f)
             .tone(0, 0.9f, {110, 220}, pad)
             .tone(0, 0.9f, {166, 332}, pad)
             .tone(0.2f, 0.7f, {880, 1320}, ghost, 0.25f)
             .tremolo(14, 0.35f)},
        {"WAV/item-ATfield-crash.wav", 0.55f,
         chime(0.9f, 0.035f, "B7 E7 G#7 C7 F7 A6").noise(0, 0.5f, {{7000, 2500}, 2, 0, 0.12f}, 1.5f)},
        {"WAV/item-monkyball-apply.wav", 0.5f,
         Clip(0.7f)
             .tone(0, 0.12f, {300, 620}, spring)
             .tone(0.17f, 0.12f, {340, 700}, spring)
             .tone(0.34f, 0.25f, {420, 1100}, spring)},
        {"WAV/item-monkyball-rumble.wav", 0.75f, blast(1.2f, 55).tremolo(13, 0.6f)},
        {"WAV/item-puppet-puppet.wav", 0.4f,
         Clip(1.3f).tone(0, 0.45f, {420, 900}, ghost).tone(0.45f, 0.6f, {900, 280}, ghost).echo(0.13f, 0.3f)},
        {"WAV/item-weapon-lock.wav", 0.5f,
         Clip(0.7f)
             .noise(0, 0.06f, {2400, 6, 0, 0.02f})
             .noise(0.11f, 0.1f, {1300, 6, 0, 0.03f})
             .tone(0.11f, 0.1f, {170, 90}, thump, 1.5f)
             .tone(0.25f, 0.35f, {330, 110}, buzz, 0.5f)},
    };
}

}  // namespace

void writeSoundEffects(const Folder& folder) {
    // The groups share one signature, so their names turn into function pointers of one type and
    // can stand in a braced list.
    for (const auto group : {interfaceEffects, raceEffects, carEffects, weaponEffects}) {
        // The vector from group() lives until this inner loop ends, so the clips of one group are
        // freed before the next group is built.
        for (const Effect& effect : group())
            folder.write(std::string("Media/Sound/") + effect.name, effect.clip.wavFile(effect.peak));
    }
}

}  // namespace vantorel::sample
