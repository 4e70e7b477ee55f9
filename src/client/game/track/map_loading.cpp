#include "client/game/track/map_loading.h"

#include "client/engine/audio/sound.h"
#include "client/engine/collision/collision.h"
#include "client/engine/effects/animated_textures.h"
#include "client/engine/render/meshes.h"
#include "client/engine/render/scene.h"
#include "client/game/items/booster_items.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/map_definitions.h"
#include "client/game/track/map_registry.h"
#include "client/game/track/mesh_loading.h"
#include "client/game/track/object_lists.h"
#include "client/game/track/sound_keys.h"
#include "client/host/game_folder.h"
#include "client/host/system.h"
#include "client/platform/window/user32.h"
#include "client/runtime/trace.h"
#include "client/state/graphics.h"
#include "client/state/lobby.h"
#include "client/state/map_cache.h"
#include "client/state/player_car.h"
#include "client/state/shell_globals.h"
#include "os/ini.h"
#include "os/text.h"

namespace vantorel {
namespace {

bool complain(const std::string& problem) {
    MessageBoxA(*mainWindow, problem.c_str(), "MapDataError");
    return false;
}

bool complainAbout(const std::string& path) {
    return complain(path + " is missing or damaged.");
}

/// `pattern` takes the milliseconds since the start as its one number.
void traceStep(const char* pattern) {
    if (app().traceStartup)
        traceConsole(pattern, static_cast<int32_t>(timeGetTime() - app().startTime));
}

void vacate(MapSlot& slot) {
    unloadMesh(slot.track);
    unloadMesh(slot.collision);
    unloadMesh(slot.sky);
    slot.inUse = false;
    slot.lastUse = 0;
    slot.mapIndex = -1;
}

bool loadMeshes(MapSlot& slot, int32_t mapIndex) {
    traceStep("Map Data Loading [%d]");
    const std::string track = mapFilePath(mapIndex, "_XM.X");
    if (FAILED(loadMapMesh(slot.track, track.c_str())) || FAILED(cloneEffectMesh(slot.track)))
        return complainAbout(track);
    traceStep("Map Data Loading -> PASS [%d] \n");

    traceStep("Track Data Loading [%d] \n");
    const std::string collision = mapFilePath(mapIndex, "_XC.X");
    if (FAILED(loadCollisionMesh(slot.collision, collision.c_str())))
        return complainAbout(collision);
    traceStep("Track Data Loading -> PASS [%d] \n");

    const std::string sky = mapFilePath(mapIndex, "_XS.X");
    if (FAILED(client::loadEffectMesh(slot.sky, sky.c_str(), true)) || FAILED(cloneEffectMesh(slot.sky)))
        return complainAbout(sky);
    return true;
}

bool occupySlot(MapCache& cache, int32_t mapIndex) {
    chooseMapSlot(cache);
    MapSlot& slot = cache.slots[cache.currentSlot];
    if (cache.mustLoad) {
        vacate(slot);
        // A slot marked as holding this map with a mesh that failed would be raced with the last
        // track's meshes, or none, and never loaded again: it is left free, and the race is not run.
        if (!loadMeshes(slot, mapIndex)) {
            vacate(slot);
            return false;
        }
    }
    slot.inUse = true;
    slot.lastUse = timeGetTime();
    slot.mapIndex = mapIndex;

    theMonkeyBalls->collisionMesh = thePlayerCar->collisionMesh = &slot.collision;
    initTarget(*theShadowTarget, &slot.track);
    initWorld(*theWorld, slot.collision);
    return true;
}

bool placeObjects() {
    using enum TrackObjectList;
    const App& game = app();
    const RoomType type = lobby().room.type;
    const bool hasCoins = game.rules.itemRace && !game.coinsOff && !game.freeView;
    const bool hasBoosters = game.rules.boosterPickups && (game.rules.itemRace || isTimeAttack(type));
    if ((hasCoins && !readObjectList(goldCoins)) || (hasBoosters && !readObjectList(boosterItems)))
        return false;
    if (game.rules.boosterPickups && (isItemDeath(type) || isTimeAttack(type)))
        placePickups();
    return readObjectList(speedPads) && readObjectList(jumpPads);
}

void setUpMap(MapCache& cache, int32_t mapIndex) {
    if (mapIndex >= presetMapCount) {
        setUp(cache, mapIndex);
        return;
    }
    // A preset map whose set-up is switched off in the settings would run the client's own code, which
    // is not there: the call would crash the game. The map then has no set-up, as a new map without
    // its definition file.
    const auto address = static_cast<Address>(presetSetUpRow(mapIndex).address);
    if (isRegistered(address))
        reinterpret_cast<void (*)(MapCache&)>(codeAddress(address))(cache);
}

}  // namespace

void resetMapSlots(MapCache& cache) {
    cache.previousMap = -1;
    // One byte per map, but room for only the client's own twelve: more would overwrite the fog.
    const auto maps = std::clamp<int32_t>(app().mapCount, 0, std::ssize(cache.visited));
    std::fill_n(cache.visited, maps, false);
    std::ranges::for_each(cache.slots, vacate);
}

void chooseMapSlot(MapCache& cache) {
    const auto freeOrHoldsMap = [](const MapSlot& slot) {
        return !slot.inUse || slot.mapIndex == app().mapIndex;
    };
    const MapSlot* chosen = std::ranges::find_if(cache.slots, freeOrHoldsMap);
    if (chosen != std::end(cache.slots)) {
        cache.mustLoad = !chosen->inUse;
    } else {
        const uint32_t now = timeGetTime();
        chosen = std::ranges::max_element(cache.slots, {},
                                          [now](const MapSlot& slot) { return now - slot.lastUse; });
        cache.mustLoad = true;
    }
    cache.currentSlot = static_cast<int32_t>(chosen - cache.slots);
}

bool loadMap(MapCache& cache) {
    App& game = app();
    const int32_t mapIndex = game.mapIndex;
    theDevice->EvictManagedResources();
    updateSound(*theSound);
    if (!occupySlot(cache, mapIndex))
        return false;
    // Read for every race, not only with the meshes: beyond twelve maps all maps share one block, so
    // a reused slot would otherwise race the last map's checkpoints. Without checkpoints the map can
    // still be driven, and they can be recorded.
    if (theCheckpoints->on && !loadCheckpoints(*theCheckpoints))
        complainAbout(checkpointPath(mapIndex));

    client::resetObjects();
    game.smoothedLook = game.smoothedUp = {};
    if (!placeObjects())
        return complain("File is NULL");
    loadAnimatedTextures(*theAnimatedTextures);
    setUpMap(cache, mapIndex);
    playLoopingSound("howlingwind3.wav", windSoundKey.get(), SoundClass::CarEffect);

    const Frame& car = thePlayerCar->frame;
    for (RacerRecord& racer : racers())
        racer.axes = racer.netAxes = {car.look, car.up, car.right};
    traceStep("MapLoad 끝 [%d] \n");
    return true;
}

void readFog(MapCache& cache, int32_t mapIndex) {
    const os::IniFile file = os::IniFile::load(gamePath("./Fog.ini")).value_or(os::IniFile());
    const std::string section = format("Map%d", mapIndex);
    Fog& fog = cache.fog;
    for (const auto& [key, value] : {std::pair{"FogStart", &fog.start},
                                     {"FogEnd", &fog.end},
                                     {"FogRed", &fog.red},
                                     {"FogGreen", &fog.green},
                                     {"FogBlue", &fog.blue}})
        if (const std::string text = file.get(section, key, "Nothing"); text != "Nothing")
            *value = leadingInt(text);
}

}  // namespace vantorel
