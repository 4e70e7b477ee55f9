// The first byte picks which of a map's files the rest stands for.
#include "client/game/track/checkpoints.h"
#include "client/game/track/map_definitions.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/map_registry.h"
#include "client/game/track/mesh_loading.h"
#include "client/game/track/object_lists.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/state/map_cache.h"
#include "support/client.h"
#include "support/race.h"

namespace vantorel {
namespace {

void fuzzCheckpoints(ByteSpan file) {
    test::putGameFile(checkpointPath(0), file);
    loadCheckpoints(*theCheckpoints);
    // The racer stands at checkpoint 5 however many checkpoints the file gave, so both calls below
    // also run with an index that the list may not reach.
    localRacer().checkpoint = 5;
    resyncCheckpoint(*theCheckpoints);
    resetToCheckpoint(*theCheckpoints);
}

void fuzzObjectLists(ByteSpan file) {
    using enum TrackObjectList;
    // The same bytes are stored and read as four kinds of list; the resets below then run on
    // whatever rows came out of them.
    for (const TrackObjectList list : {goldCoins, boosterItems, speedPads, jumpPads}) {
        test::putGameFile(objectListPath(list, 0), file);
        readObjectList(list);
    }
    resetRows(*theCoins);
    clearFlags(*theBooster);
    clearJumpPads(*theJumpPads);
}

void fuzzDefinition(ByteSpan file) {
    test::putGameFile(mapFilePath(0, ".ini"), file);
    test::putGameFile("Fog.ini", file);
    definition(0);
    setMinimap(0);
    readFog(*theMapCache, 0);
}

void fuzzMeshes(ByteSpan file) {
    const std::string path = mapFilePath(0, "_XM.X");
    test::putGameFile(path, file);
    MapSlot& slot = currentMapSlot();
    loadMapMesh(slot.track, path.c_str());
    loadEffectMesh(slot.sky, path.c_str(), false);
    loadCollisionMesh(slot.collision, path.c_str());
    // Works on the collision mesh loaded just above, so it has to come last.
    boundingSpheres(slot.collision);
}

}  // namespace
}  // namespace vantorel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    // Runs on the first input only, the client before the race; later inputs find the state that
    // earlier ones left.
    [[maybe_unused]] static const bool prepared = (test::prepareClientOnce(), test::prepareRace(true), true);
    constexpr void (*targets[])(ByteSpan) = {fuzzCheckpoints, fuzzObjectLists, fuzzDefinition, fuzzMeshes};
    // An empty input has no byte to choose by. A first byte of 6 gives 6 % 4 = 2, fuzzDefinition,
    // which gets the rest.
    if (size > 0)
        targets[data[0] % std::size(targets)]({data + 1, size - 1});
    return 0;
}
