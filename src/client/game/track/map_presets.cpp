/*
 * Holds the built-in start values and minimap corners of the preset maps, and the set-up function
 * of each. The constant table is turned once into MapDefinition rows, which definition() either
 * hands out directly or copies and overrides from a file. One extra row at the end stands in for
 * every index without a preset. Each set-up function takes the map's corners and then plays its
 * definition, and loadMap reaches it through the row for that map.
 */
#include "client/game/track/map_presets.h"

namespace vantorel {
namespace {

using Grid = std::array<Vec3, racerSlotCount>;

// A constant-expression form of MapDefinition: the music is a plain pointer, and the mobiles and
// lights are left out because no preset has them.
struct Preset {
    float fallHeight;
    // Matters only for mission kind 0, as wantsMobiles places mobiles for kinds 1 and 2
    // regardless.
    bool noMobilesInFreeView;
    // Need not be of unit length, since placeRacers scales it: {-999, 0, 5} becomes about {-1, 0,
    // 0.005}. The same holds for `right`.
    Vec3 forward;
    Vec3 right;
    const char* music;
    // Indexed by racer slot, so the order of the places decides who starts where.
    Grid grid;
};

constexpr Grid usualGrid(float height) {
    Grid grid{};
    auto place = grid.begin();
    // The places alternate around z = 6405, moving outwards, with 67.2 between neighbours. Slot 0
    // is 33.6 below the middle, slot 1 is 33.6 above it, and slot 2 is 100.8 below. All share one
    // x, so the cars stand side by side.
    for (const float z : {6371.4f, 6438.6f, 6304.2f, 6505.8f, 6237.0f, 6573.0f, 6169.8f, 6640.2f})
        *place++ = {-3313, height, z};
    return grid;
}

// clang-format off
constexpr Preset presets[presetMapCount + 1] = {
    {-1000, true, {-999, 0, 5}, {5, 0, 999}, "BGM/bgm2.wav", usualGrid(1318)},
    {-1000, false, {-999, 0, 5}, {5, 0, 999}, "BGM/3m.wav", usualGrid(1334)},
    {-1000, true, {999, 0, 5}, {5, 0, -999}, "BGM/2m.wav",
     {{{-4091.73f, 1233, 6228.97f}, {-4087.27f, 1233, 6359.03f}, {-4096.19f, 1233, 6098.91f},
       {-4082.81f, 1233, 6489.09f}, {-4100.64f, 1233, 5968.86f}, {-4078.36f, 1233, 6619.14f},
       {-4105.1f, 1233, 5838.8f}, {-4073.9f, 1233, 6749.2f}}}},
    {-1536, true, {999, 0, 5}, {5, 0, -999}, "BGM/5m.wav", usualGrid(650)},
    {300, true, {-999, 0, -5}, {-5, 0, 999}, "BGM/6m.wav",
     {{{-3192.67f, 1339, 6393.03f}, {-3192.33f, 1339, 6302.97f}, {-3193.01f, 1339, 6483.09f},
       {-3191.99f, 1339, 6212.91f}, {-3193.36f, 1339, 6573.14f}, {-3191.64f, 1339, 6122.86f},
       {-3193.7f, 1339, 6663.2f}, {-3191.3f, 1339, 6032.8f}}}},
    {-900, true, {-999, 0, -5}, {-5, 0, 999}, "BGM/4m.wav",
     {{{-3478.81f, 1292, 6460.33f}, {-3484.19f, 1292, 6532.67f}, {-3473.44f, 1292, 6387.99f},
       {-3489.56f, 1292, 6605.01f}, {-3468.07f, 1292, 6315.64f}, {-3494.93f, 1292, 6677.36f},
       {-3462.7f, 1292, 6243.3f}, {-3500.3f, 1292, 6749.7f}}}},
    {200, false, {-999, 0, 5}, {5, 0, 999}, "BGM/3m.wav", usualGrid(1254)},
    {-1000, false, {999, 0, 5}, {5, 0, -999}, "BGM/2m.wav",
     {{{-3886, 936, 6065.75f}, {-3886, 936, 6211.75f}, {-3886, 936, 5919.75f},
       {-3886, 936, 6357.75f}, {-3886, 936, 5773.75f}, {-3886, 936, 6503.75f},
       {-3886, 936, 5627.75f}, {-3886, 936, 6649.75f}}}},
    {-1000, false, {999, 0, -5}, {5, 0, -999}, "BGM/5m.wav",
     {{{-3270, 613, 6526}, {-3270, 613, 6454}, {-3270, 613, 6598},
       {-3270, 613, 6382}, {-3270, 613, 6670}, {-3270, 613, 6310},
       {-3270, 613, 6742}, {-3270, 613, 6238}}}},
    {-1000, false, {999, 0, 5}, {5, 0, 999}, "BGM/bgm2.wav", usualGrid(1304)},
    {0, true, {-999, 0, -5}, {-5, 0, 999}, "BGM/6m.wav",
     {{{-3202.01f, 1336, 6355.29f}, {-3200.99f, 1336, 6254.71f}, {-3203.04f, 1336, 6455.86f},
       {-3199.96f, 1336, 6154.14f}, {-3204.07f, 1336, 6556.43f}, {-3198.93f, 1336, 6053.57f},
       {-3205.1f, 1336, 6657}, {-3197.9f, 1336, 5953}}}},
    {-2000, false, {-999, 0, 5}, {5, 0, 999}, "BGM/4m.wav",
     {{{-3313, 1308, 6347.2f}, {-3313, 1308, 6428.8f}, {-3313, 1308, 6265.6f},
       {-3313, 1308, 6510.4f}, {-3313, 1308, 6184}, {-3313, 1308, 6592},
       {-3251, 1308, 6102.4f}, {-3313, 1308, 6673.6f}}}},
    {-2000, false, {-999, 0, 5}, {5, 0, 999}, "BGM/4m.wav",
     {{{-3144, 1329, 6240}, {-3144, 1329, 6312}, {-3144, 1329, 6168},
       {-3144, 1329, 6384}, {-3144, 1329, 6096}, {-3144, 1329, 6456},
       {-3144, 1329, 6024}, {-3144, 1329, 6528}}}},
    {-2000, false, {-999, 0, 300}, {300, 0, 999}, "BGM/4m.wav",
     {{{-1251.2f, 417, 6306.19f}, {-1292.8f, 417, 6196.81f}, {-1209.6f, 417, 6415.56f},
       {-1334.4f, 417, 6087.44f}, {-1168, 417, 6524.93f}, {-1376, 417, 5978.07f},
       {-1126.4f, 417, 6634.3f}, {-1417.6f, 417, 5868.7f}}}},
    {-1000, true, {-999, 0, 5}, {5, 0, 999}, "BGM/bgm2.wav", usualGrid(1318)},
};
// clang-format on

constexpr MinimapCorners corners[presetMapCount] = {
    {{-17688, 34082}, {24311, -7917}},  {{-30945, 21206}, {19054, -28793}}, {{-26967, 37317}, {8032, 2317}},
    {{-21380, 10269}, {5619, 16730}},   {{-19920, 22507}, {25079, -22492}}, {{-22485, 39213}, {17514, -786}},
    {{-13943, 26148}, {22056, -9851}},  {{-12097, 10952}, {17682, -18826}}, {{-27818, 32325}, {5161, -655}},
    {{-35410, 30001}, {6589, -11998}},  {{-29660, 20246}, {3878, -13293}},  {{-25421, 41473}, {15535, 516}},
    {{-28835, 15599}, {15963, -29200}}, {{-25926, 15165}, {15074, -25835}},
};

bool hasPreset(int32_t mapIndex) {
    return mapIndex >= 0 && mapIndex < presetMapCount;
}

// Fixing the index at compile time gives each map a function that takes just the cache, the
// signature setUpMap calls through. No definition file is required here, because definition()
// falls back to the preset.
template <int32_t MapIndex>
void clientMapSetUp(MapCache& cache) {
    setMinimap(MapIndex);
    play(cache, definition(MapIndex), MapIndex);
}

}  // namespace

const MapDefinition& presetDefinition(int32_t mapIndex) {
    // Built at the first call and kept until the program ends, so references to the rows stay
    // valid for callers to hold.
    static const auto rows = [] {
        std::array<MapDefinition, presetMapCount + 1> built;
        for (size_t index = 0; index < built.size(); ++index) {
            const Preset& preset = presets[index];
            // The axes go in as look, up, right. Up is the same for every preset, and the last two
            // members, mobiles and lights, start empty.
            built[index] = {preset.fallHeight,
                            preset.noMobilesInFreeView,
                            {preset.forward, {0, 1, 0}, preset.right},
                            preset.grid,
                            preset.music,
                            {},
                            {}};
        }
        return built;
    }();
    // With 14 presets the rows run from 0 to 14, and both -1 and 20 take row 14. Its values equal
    // those of map 0.
    return rows[hasPreset(mapIndex) ? mapIndex : presetMapCount];
}

std::optional<MinimapCorners> presetCorners(int32_t mapIndex) {
    return hasPreset(mapIndex) ? std::optional(corners[mapIndex]) : std::nullopt;
}

// The index must lie between 0 and presetMapCount - 1. setUpMap sends higher ones to setUp
// instead.
const Row& presetSetUpRow(int32_t mapIndex) {
    // Kept in map order, because the position alone selects the row: one out of place would set up
    // a different map from the one whose meshes were loaded.
    static const Row rows[presetMapCount] = {
        row(0x4c6b50, "55 8bec 81ec 5c050000", clientMapSetUp<0>, "map_setup_0"),
        row(0x4c8ca0, "55 8bec 81ec 94030000", clientMapSetUp<1>, "map_setup_1"),
        row(0x4ca330, "55 8bec 81ec 84040000", clientMapSetUp<2>, "map_setup_2"),
        row(0x4cbc40, "55 8bec 81ec bc020000", clientMapSetUp<3>, "map_setup_3"),
        row(0x4cce30, "55 8bec 81ec d0030000", clientMapSetUp<4>, "map_setup_4"),
        row(0x4ce340, "55 8bec 81ec 0c040000", clientMapSetUp<5>, "map_setup_5"),
        row(0x4cf9b0, "55 8bec 81ec a4020000", clientMapSetUp<6>, "map_setup_6"),
        row(0x4d0b10, "55 8bec 81ec 34030000", clientMapSetUp<7>, "map_setup_7"),
        row(0x4d1f90, "55 8bec 81ec a4020000", clientMapSetUp<8>, "map_setup_8"),
        row(0x4d30f0, "55 8bec 81ec 1c030000", clientMapSetUp<9>, "map_setup_9"),
        row(0x4d44e0, "55 8bec 81ec 8c050000", clientMapSetUp<10>, "map_setup_10"),
        row(0x4d63a0, "55 8bec 81ec dc030000", clientMapSetUp<11>, "map_setup_11"),
        row(0x4d7bc0, "55 8bec 81ec dc030000", clientMapSetUp<12>, "map_setup_12"),
        row(0x4d93e0, "55 8bec 81ec 38050000", clientMapSetUp<13>, "map_setup_13"),
    };
    return rows[mapIndex];
}

}  // namespace vantorel
