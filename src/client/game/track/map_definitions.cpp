/*
 * Lays a map's optional ini file over its preset values to get one MapDefinition, and applies that
 * to the running game. A number the file lacks or gives in the wrong form keeps its preset value.
 * The file's minimap corners go into a table of their own, which is consulted before the preset
 * corners. Applying a definition writes the racers, the player's car, mobiles, lights, fog and
 * music into global state. Preset maps get there without a file, while setUp refuses a map that
 * has no definition path.
 */
#include "client/game/track/map_definitions.h"

#include "client/game/driving/car_steps.h"

#include "client/engine/audio/sound.h"
#include "client/engine/collision/regions.h"
#include "client/engine/effects/scenery.h"
#include "client/game/driving/car.h"
#include "client/game/hud/missions.h"
#include "client/game/items/mobiles.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/map_presets.h"
#include "client/game/track/map_registry.h"
#include "client/game/track/sound_keys.h"
#include "client/host/log.h"
#include "client/state/graphics.h"
#include "client/state/map_cache.h"
#include "os/ini.h"
#include "os/text_reader.h"

#include <algorithm>
#include <bit>

namespace vantorel {
namespace {

std::optional<MinimapCorners> cornersFromFiles[mostMaps];
/// What the definition files gave, by map.
MapDefinition files[mostMaps];

// An empty path and a file that fails to load both come out as nullopt, so callers have a single
// case for "no file".
std::optional<os::IniFile> definitionFile(int32_t mapIndex) {
    const std::string path = definitionPath(mapIndex);
    return path.empty() ? std::nullopt : os::IniFile::load(path);
}

/// Fills a record of floats from a value that yields exactly that many of its first six numbers; any other
/// leaves it alone.
template <class Floats>
bool readNumbers(const os::IniFile& file, const char* section, std::string_view key, Floats& result) {
    // The record's size sets how many numbers the value must hold: 1 for a float, 3 for a Vec3, 6
    // for a MobilePlace.
    constexpr size_t wanted = sizeof(Floats) / sizeof(float);  // NOLINT(bugprone-sizeof-expression)
    const std::string text = file.get(section, key);
    WordReader reader(text);
    std::array<float, 6> numbers{};
    size_t found = 0;
    // Reads on past `wanted` so that a value that is too long is noticed: "1 2 3 4" for a Vec3
    // gives found = 4 and is refused, not cut to three.
    while (found < numbers.size()) {
        const float number = reader.real();
        if (!reader.ok())
            break;
        numbers[found++] = number;
    }
    if (found != wanted)
        return false;
    std::array<float, wanted> taken;
    std::copy_n(numbers.begin(), wanted, taken.begin());
    result = std::bit_cast<Floats>(taken);
    return true;
}

// Entries sit under the keys "0" to count - 1. One that does not parse is skipped and the rest
// close up: with count 3 and a bad "1", the result holds entries 0 and 2. A missing or negative
// count gives an empty list.
template <class Entry>
std::vector<Entry> readList(const os::IniFile& file, const char* section) {
    std::vector<Entry> entries;
    const int32_t count = file.getInt(section, "count", 0);
    for (int32_t index = 0; index < count; ++index) {
        if (Entry entry; readNumbers(file, section, std::to_string(index), entry))
            entries.push_back(entry);
    }
    return entries;
}

// Must run before loadMap copies the car's frame into every racer's axes, since the frame is set
// here. The start axes may have any length, so they are scaled to unit length first.
void placeRacers(const MapDefinition& map) {
    for (RacerRecord& racer : racers())
        racer.netPosition = racer.startPlace = map.grid[static_cast<size_t>(slotOf(racer))];

    RacerRecord& me = localRacer();
    me.shown = {car::unit(map.start.look), car::unit(map.start.up), car::unit(map.start.right)};
    me.shownPosition = me.startPlace;

    PlayerCar& car = *thePlayerCar;
    // A Frame begins with right and ends with the position, while `shown` begins with look; the
    // two orders must not be mixed up.
    car.frame = {me.shown.right, me.shown.up, me.shown.look, me.startPlace};
    car.speed = car.turnRate = car.fallSpeed = 0;
    car.airborne = car.reversed = false;
}

// Mission kinds 1 and 2 get mobiles whatever the settings. Kind 0 loses them when the race has no
// finish, or in free view on a map that asks for it; other kinds get none.
bool wantsMobiles(const MapDefinition& map) {
    const int32_t mission = theMissions->kind;
    const bool leftOut = app().noFinish || (map.noMobilesInFreeView && app().freeView);
    return mission == 1 || mission == 2 || (mission == 0 && !leftOut);
}

void switchFogOn(const Fog& fog) {
    // Masking to eight bits keeps one channel from spilling into the next. Red 16, green 32 and
    // blue 48 give 0xff102030; a value of 256 wraps to 0.
    const auto channel = [](int32_t value, int shift) {
        return static_cast<uint32_t>(value & 0xff) << shift;
    };
    IDirect3DDevice9& device = *theDevice;
    device.SetRenderState(D3DRS_FOGENABLE, true);
    device.SetRenderState(D3DRS_RANGEFOGENABLE, true);
    device.SetRenderState(D3DRS_FOGCOLOR,
                          0xff000000 | channel(fog.red, 16) | channel(fog.green, 8) | channel(fog.blue, 0));
    // Direct3D applies range-based fog only to vertex fog, so the vertex mode is the one set;
    // linear fog takes the start and end distances below.
    device.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    device.SetRenderState(D3DRS_FOGSTART, static_cast<float>(fog.start));
    device.SetRenderState(D3DRS_FOGEND, static_cast<float>(fog.end));
}

bool isMapIndex(int32_t mapIndex) {
    return mapIndex >= 0 && mapIndex < mostMaps;
}

}  // namespace

// Without a file the result refers to the shared preset row, which also covers indexes outside the
// tables.
const MapDefinition& definition(int32_t mapIndex) {
    const std::optional<os::IniFile> file = isMapIndex(mapIndex) ? definitionFile(mapIndex) : std::nullopt;
    if (!file)
        return presetDefinition(mapIndex);
    // Starting again from the preset drops what an earlier reading gave, so a key since removed
    // from the file falls back to its built-in value.
    MapDefinition& map = files[mapIndex] = presetDefinition(mapIndex);

    readNumbers(*file, "Map", "app_270", map.fallHeight);
    // The preset's flag is the default, so a missing key changes nothing; of the numbers a file
    // can give, only 1 means true.
    map.noMobilesInFreeView = file->getInt("Map", "check_399", map.noMobilesInFreeView) == 1;
    if (std::string music = file->get("Map", "music"); !music.empty())
        map.music = std::move(music);
    readNumbers(*file, "Camera", "right", map.start.right);
    readNumbers(*file, "Camera", "forward", map.start.look);
    readNumbers(*file, "Camera", "up", map.start.up);
    for (size_t slot = 0; slot < map.grid.size(); ++slot)
        readNumbers(*file, "Grid", std::to_string(slot), map.grid[slot]);
    // Presets carry no mobiles or lights, so these two lists come from the file alone.
    map.mobiles = readList<MobilePlace>(*file, "Mobiles");
    map.lights = readList<Vec3>(*file, "Lights");
    log("re_maps        map %d from %s (%d mobiles, %d lights)", mapIndex,
        format("T%03d.ini", mapIndex + 1).c_str(), static_cast<int32_t>(map.mobiles.size()),
        static_cast<int32_t>(map.lights.size()));
    return map;
}

std::optional<MinimapCorners> minimapCorners(int32_t mapIndex) {
    if (isMapIndex(mapIndex) && cornersFromFiles[mapIndex])
        return cornersFromFiles[mapIndex];
    return presetCorners(mapIndex);
}

void setMinimap(int32_t mapIndex) {
    const std::optional<os::IniFile> file = isMapIndex(mapIndex) ? definitionFile(mapIndex) : std::nullopt;
    MinimapCorners corners{};
    // Both corners must parse before the table is touched, so half a pair never replaces the
    // corners already known.
    if (file && readNumbers(*file, "Minimap", "corner1", corners.first) &&
        readNumbers(*file, "Minimap", "corner2", corners.second))
        cornersFromFiles[mapIndex] = corners;
}

void play(MapCache& cache, const MapDefinition& map, int32_t mapIndex) {
    App& game = app();
    game.mapSetupStep = 0;
    game.simpleMap = game.lowShaders;
    game.fallHeight = map.fallHeight;
    placeRacers(map);

    // Mobiles are added without emptying the pool here; loadMap calls resetObjects before the map
    // is set up.
    if (wantsMobiles(map)) {
        for (const auto& [point, normal] : map.mobiles)
            addMobile(*theMobiles, point, normal);
    }
    for (const Vec3 light : map.lights)
        client_43d620(*theLights, light);
    // Has to come before switchFogOn, which passes cache.fog to the device.
    readFog(cache, mapIndex);
    switchFogOn(cache.fog);
    *theRegions = {};
    playLoopingSound(map.music, musicKeyOf(mapIndex), SoundClass::Music);
}

// On false nothing has been changed. File names count from 1, so map 14 looks for T015.ini.
bool setUp(MapCache& cache, int32_t mapIndex) {
    if (!isMapIndex(mapIndex) || definitionPath(mapIndex).empty()) {
        log("%-14s map %d: no definition file (T%03d.ini)", "maps", mapIndex, mapIndex + 1);
        return false;
    }
    setMinimap(mapIndex);
    play(cache, definition(mapIndex), mapIndex);
    return true;
}

}  // namespace vantorel
