/*
 * Holds the data that circuits and their surroundings are generated from, as two constant tables.
 * Each is built on the first call of its function and lives until the program ends, so the span
 * and the reference handed out stay valid. A design names a setting, and that setting selects the
 * row of colours, land shape, music and scenery in the other table. Both tables depend on
 * position: the first on the map index, the second on the order of the enum's values. Course reads
 * the corners and the jump, while Landscape reads the colours and land heights.
 */
#include "sample_game/tracks/designs.h"

namespace vantorel::sample {

// Corners are listed in driving order as x, z, radius and height. Clover Meadows starts midway
// between its last and first corners, at x 11000, z 0. Neighbouring corners must leave room for
// both arcs: its second and third are 11000 apart, and their right-angled bends use 3600 and 3500,
// leaving a straight of 3900. Course throws if a bend would begin before the previous one ends.
// The number after the setting counts corners from 0 and must be less than the last index, because
// Course looks for the jump on the straight before the following corner. Corner heights stay at
// 1000 or more, above the water level of 600.
std::span<const TrackDesign> trackDesigns() {
    // clang-format off
    static const TrackDesign designs[] = {
        {"Clover Meadows", Setting::meadow, 3, {
            {26000, 0, 4000, 1100}, {26000, 13000, 3600, 1700}, {15000, 13000, 3500, 2000},
            {15000, 23000, 3600, 1500}, {-4000, 23000, 4000, 1100}, {-4000, 0, 4500, 1100}}},
        {"Sunbaked Gulch", Setting::desert, 4, {
            {-26000, 0, 4000, 1200}, {-29000, 12000, 3600, 2000}, {-17000, 16000, 4000, 2500},
            {-12000, 10000, 3200, 2000}, {-3000, 13000, 4000, 1300}, {6000, 26000, 3400, 1100},
            {13000, 14000, 5000, 1100}, {7000, 0, 4000, 1100}}},
        {"Palm Lagoon", Setting::island, 1, {
            {24000, 0, 5000, 1000}, {28000, 19000, 4000, 1100}, {8000, 23000, 4000, 1100},
            {5000, 12000, 3300, 1500}, {-7000, 12000, 3600, 1800}, {-7000, 0, 3600, 1100}}},
        {"Frostpeak Pass", Setting::snow, 0, {
            {-22000, 0, 4000, 1100}, {-22000, 21000, 3600, 1200}, {-12000, 21000, 3400, 2000},
            {-9000, 12000, 3200, 2700}, {0, 14000, 3400, 3000}, {9000, 19000, 3000, 2400},
            {9000, 0, 4000, 1300}}},
        {"Neon Heights", Setting::city, 3, {
            {20000, 0, 3200, 1100}, {20000, 12000, 3200, 1200}, {10000, 12000, 3200, 1800},
            {10000, 23000, 3200, 1400}, {-10000, 23000, 3200, 1100}, {-10000, 14000, 3200, 1100},
            {-4000, 9000, 3200, 1400}, {-4000, 0, 3200, 1100}}},
        {"Maple Crossover", Setting::autumn, 0, {
            {19000, 0, 4000, 1100}, {19000, 19000, 4000, 1100}, {7000, 19000, 4000, 2000},
            {7000, -11000, 4000, 2900}, {-14000, -13000, 4000, 1900}, {-14000, 0, 4000, 1100}}},
        {"Cinder Rim", Setting::volcano, 5, {
            {-20000, 0, 4000, 1200}, {-27000, 12000, 4000, 2000}, {-18000, 24000, 3600, 2800},
            {-9000, 15000, 3400, 2300}, {0, 24000, 3200, 1700}, {9000, 20000, 3400, 1200},
            {9000, 0, 3600, 1100}}},
        {"Windmill Run", Setting::meadow, 1, {
            {-20000, 0, 3600, 1100}, {-26000, 18000, 3400, 1100}, {-6000, 26000, 4000, 1200},
            {-4000, 15000, 3200, 2000}, {4000, 13000, 3400, 2300}, {13000, 17000, 2800, 1900},
            {13000, 0, 3600, 1200}}},
        {"Rattler Ridge", Setting::desert, 6, {
            {20000, 0, 3200, 1300}, {20000, 9000, 3000, 2000}, {10000, 11000, 2800, 2600},
            {13000, 20000, 3000, 3000}, {3000, 26000, 3400, 2400}, {-1000, 19000, 3200, 1700},
            {-9000, 20000, 3200, 1200}, {-9000, 0, 3400, 1100}}},
        // The race takes this map's gates 20 and 33 to face sideways for a car below them, so both lie on
        // straights that run downhill.
        {"Coral Causeway", Setting::island, 3, {
            {-18000, 0, 3500, 2200}, {-18000, 15000, 3500, 1700}, {-4000, 15000, 3400, 1200},
            {-4000, 27000, 3400, 1000}, {13000, 27000, 3400, 1000}, {17000, 14000, 5000, 1400},
            {10000, 0, 3600, 2200}}},
        {"Aurora Summit", Setting::snow, 0, {
            {-17000, 0, 3400, 1100}, {-17000, -19000, 3400, 1100}, {-6000, -19000, 3400, 1900},
            {-6000, 10000, 3200, 2800}, {4000, 14000, 3400, 3000}, {7000, 8000, 2800, 2400},
            {16000, 9000, 3000, 1700}, {14000, 0, 3000, 1100}}},
        {"Midnight Express", Setting::city, 4, {
            {18000, 0, 2800, 1100}, {18000, 9000, 2800, 1600}, {8000, 9000, 2800, 2200},
            {8000, 17000, 2800, 2200}, {14000, 26000, 2600, 1400}, {-8000, 26000, 3000, 1100},
            {-12000, 17000, 3200, 1300}, {-5000, 11000, 2800, 1600}, {-9000, 0, 2800, 1100}}},
    };
    // clang-format on
    return designs;
}

// The setting's numeric value is the row index and is not range-checked, so rows must keep the
// order of the enum, and a new setting needs its row at the same place. In `props` the share of
// entries sets how common a thing is: 8 of meadow's 16 are leafy trees, one is a windmill. A
// positive `rim` is varied by noise in Landscape, while the island's negative one applies in full
// and sinks distant land below the water. Designated initialisers must follow the order of the
// struct's fields, so reordering Theme means reordering each row.
const Theme& themeOf(Setting setting) {
    using enum Prop;
    // clang-format off
    static const Theme themes[] = {
        {.zenith = 0xff2f7be0, .horizon = 0xffcfe8f7, .cloud = 0xffffffff,
         .sunlight = 0xfffffaf0, .shade = 0xff8c9ab4,
         .shore = 0xffd8cc94, .lowland = 0xff6fc24a, .highland = 0xff3f9448, .cliff = 0xff8f8c80,
         .water = 0xff3f9fe0,
         .road = 0xff80838c, .verge = 0xff7fd052, .kerb = 0xffe8352e, .barrier = 0xff2f6fe0,
         .foliage = 0xff3fa83c, .blossom = 0xffffb4d0, .hills = 900, .rim = 5200, .night = false,
         .music = "BGM/bgm2.wav",
         .props = {leafyTree, leafyTree, leafyTree, leafyTree, leafyTree, leafyTree, leafyTree,
                   leafyTree, pine, pine, pine, pine, rock, house, house, windmill}},
        {.zenith = 0xff3a86d4, .horizon = 0xfffbe2b8, .cloud = 0xfffff4e4,
         .sunlight = 0xfffff4dc, .shade = 0xffa08c98,
         .shore = 0xff9cb45c, .lowland = 0xfff0c070, .highland = 0xffdc8c4c, .cliff = 0xffb85c38,
         .water = 0xff38b4bc,
         .road = 0xff8c7c74, .verge = 0xfff4cc84, .kerb = 0xffe86c1c, .barrier = 0xff1c9ca4,
         .foliage = 0xff4c9c48, .blossom = 0xffff6c8c, .hills = 800, .rim = 4200, .night = false,
         .music = "BGM/3m.wav",
         .props = {cactus, cactus, cactus, cactus, cactus, rock, rock, rock, mesa, mesa}},
        {.zenith = 0xff1884ec, .horizon = 0xffc4f0fa, .cloud = 0xffffffff,
         .sunlight = 0xfffffff4, .shade = 0xff94a8bc,
         .shore = 0xfffcecb4, .lowland = 0xff8cd85c, .highland = 0xff38a850, .cliff = 0xffa89c84,
         .water = 0xff20c4dc,
         .road = 0xff94949c, .verge = 0xfffae4a8, .kerb = 0xff14a4e4, .barrier = 0xffff7044,
         .foliage = 0xff2cb444, .blossom = 0xffffd43c, .hills = 1100, .rim = -1800, .night = false,
         .music = "BGM/2m.wav",
         .props = {palm, palm, palm, palm, palm, palm, palm, leafyTree, rock, house}},
        {.zenith = 0xff4c7cd0, .horizon = 0xffe4ecf8, .cloud = 0xffffffff,
         .sunlight = 0xffffffff, .shade = 0xff90a8d8,
         .shore = 0xffd4ecfc, .lowland = 0xfff4f8ff, .highland = 0xffffffff, .cliff = 0xff8890a8,
         .water = 0xff88ccf0,
         .road = 0xff78849c, .verge = 0xfff0f6ff, .kerb = 0xff2c64dc, .barrier = 0xffdc3040,
         .foliage = 0xff24745c, .blossom = 0xfff4faff, .hills = 1300, .rim = 8000, .night = false,
         .music = "BGM/5m.wav",
         .props = {pine, pine, pine, pine, pine, pine, pine, pine, pine, rock, house, snowman}},
        {.zenith = 0xff080a2c, .horizon = 0xff5c3478, .cloud = 0xff80508c,
         .sunlight = 0xffc8c8f0, .shade = 0xff686090,
         .shore = 0xff585c74, .lowland = 0xff485070, .highland = 0xff38486c, .cliff = 0xff404060,
         .water = 0xff284ca0,
         .road = 0xff686c84, .verge = 0xff8488a4, .kerb = 0xffff3ca8, .barrier = 0xff28e4ff,
         .foliage = 0xff34a484, .blossom = 0xffff7cd8, .hills = 300, .rim = 1500, .night = true,
         .music = "BGM/6m.wav",
         .props = {tower, tower, tower, leafyTree}},
        {.zenith = 0xff5474c0, .horizon = 0xffffd4a0, .cloud = 0xffffe8d0,
         .sunlight = 0xffffecd0, .shade = 0xff9888a0,
         .shore = 0xffc8b480, .lowland = 0xffb4b848, .highland = 0xffc48838, .cliff = 0xff8c7464,
         .water = 0xff4c8cc0,
         .road = 0xff807c80, .verge = 0xffb8c050, .kerb = 0xffd83424, .barrier = 0xff2c8c5c,
         .foliage = 0xfff08c20, .blossom = 0xffdc3824, .hills = 1000, .rim = 5000, .night = false,
         .music = "BGM/4m.wav",
         .props = {leafyTree, leafyTree, leafyTree, leafyTree, leafyTree, leafyTree, leafyTree,
                   leafyTree, leafyTree, rock, house}},
        {.zenith = 0xff24142c, .horizon = 0xffc8583c, .cloud = 0xff502c38,
         .sunlight = 0xffffdcc4, .shade = 0xff8c6068,
         .shore = 0xffb44820, .lowland = 0xff645054, .highland = 0xff484048, .cliff = 0xff58383c,
         .water = 0xffff8418,
         .road = 0xff7c7478, .verge = 0xff806458, .kerb = 0xffff9c14, .barrier = 0xffff5424,
         .foliage = 0xff6c5c40, .blossom = 0xffffa020, .hills = 1400, .rim = 7000, .night = true,
         .music = "BGM/3m.wav",
         .props = {rock, rock, rock, vent, vent, mesa}},
    };
    // clang-format on
    return themes[static_cast<size_t>(setting)];
}

}  // namespace vantorel::sample
