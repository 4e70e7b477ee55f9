/*
 * Keeps the objects that the player collects on the track, together with the editor that places
 * them. loadEffectsMobiles empties the rows and loads the meshes; after that addMobile fills rows
 * in an item race, and placeMobile does so while the editor is on. missionObjects passes the rows
 * to a CollectablePass, with collectMobile as the action for a pickup. The editing functions
 * change nothing unless editorOn is set, and dumpEffects writes the active rows out as text.
 */
#include "client/game/items/mobiles.h"

#include "client/engine/audio/sound.h"
#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/meshes.h"
#include "client/game/chat/chat.h"
#include "client/game/driving/driving_rows.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/collectables.h"
#include "client/game/track/mesh_loading.h"
#include "client/game/track/sound_keys.h"
#include "client/host/game_folder.h"
#include "client/runtime/compiler_support.h"
#include "os/files.h"

namespace vantorel {
namespace {

constexpr Global<float> mobileSpin{0x9e993c};
constexpr Global<uint32_t> dumpedAt{0x9e9940};

// Loaded in this order into Mobiles::meshes, so a row's meshNumber is also an index into this
// list; missionMesh, 5, is the last name.
constexpr const char* modelNames[] = {"Mobile0", "Mobile1", "Mobile2", "Mobile3", "Mobile4", "PPuZZi"};
constexpr int32_t missionMesh = 5;
constexpr float mobileLift = 100;
constexpr uint32_t dumpInterval = 2000;

// The range test also guards collectMobile, which uses the kind as an index into mobileSoundKeys.
bool missionCollectsMobiles() {
    return theMissions->kind >= 0 && theMissions->kind < missionKindCount;
}

// Yields references into the rows, so lowering or removing an object changes the stored record.
auto objectsOf(Mobiles& mobiles) {
    return mobiles.rows() | std::views::transform(&Mobile::object);
}

Mobile* firstFree(Mobiles& mobiles) {
    const auto rows = mobiles.rows();
    const auto free = std::ranges::find_if(rows, [](const Mobile& mobile) { return !mobile.object.active; });
    return free == rows.end() ? nullptr : &*free;
}

/// A row that waits to come back after its ride may be taken for it, so its ride is ended too.
void place(TrackObjectRecord& object, Vec3 position) {
    object.active = object.respawns = true;
    object.taken = false;
    object.respawnWait = object.takenTime = 0;
    object.position = object.spawnPosition = position;
}

void collectMobile() {
    if (missionCollectsMobiles()) {
        // Progress is raised before it is copied: from 4, both become 5.
        localRacer().missionObjects = static_cast<int16_t>(++theMissions->progress);
        playPlainSound("WAV/001.wav", mobileSoundKeys[theMissions->kind].get());
    }
    theRaceHud->coinSpinning = true;
}

}  // namespace

Mobiles& constructMobiles(Mobiles& mobiles) {
    constexpr Address loadDefaultAt = 0x48d980;
    constructVector(mobiles.meshes, sizeof(D3DMESH), std::size(mobiles.meshes), loadDefaultAt);
    return mobiles;
}

void destroyMobiles(Mobiles& mobiles) {
    resetMobiles(mobiles);
}

void loadEffectsMobiles(Mobiles& mobiles) {
    // Unloads the meshes of an earlier load before new ones go into the same places.
    resetMobiles(mobiles);
    mobiles.count = static_cast<int32_t>(std::size(mobiles.records));
    mobiles.editorOn = false;
    for (D3DMESH* mesh = mobiles.meshes; const char* name : modelNames)
        loadDrawableMesh(*mesh++, format("./Media/Model/Mobile/%s.x", name).c_str());
}

void resetMobiles(Mobiles& mobiles) {
    std::ranges::fill(mobiles.records, Mobile{});
    for (D3DMESH& mesh : mobiles.meshes)
        unloadMesh(mesh);
}

void addMobile(Mobiles& mobiles, Vec3 point, Vec3 normal) {
    // Outside an item race, or with no free row, nothing is added. For a point at height 20 with
    // an upright normal, the mobile is placed at height 120.
    Mobile* mobile = app().rules.itemRace ? firstFree(mobiles) : nullptr;
    if (!mobile)
        return;
    // The direction stays as it was, so that a dumped line adds the mobile where it was.
    place(mobile->object, point + normal * mobileLift);
    // Without such a mission the row keeps the mesh number it had.
    if (missionCollectsMobiles())
        mobile->meshNumber = missionMesh;
}

void missionObjects(Mobiles& mobiles) {
    // The editor switches collecting off, so objects can be placed without being picked up.
    const CollectablePass pass(
        {.respawnWait = 1500, .scale = 1.5f, .takenScale = 0.5f, .collectable = !mobiles.editorOn},
        *mobileSpin);
    for (Mobile& mobile : mobiles.rows())
        pass.run(mobile.object, mobiles.meshes[mobile.meshNumber], collectMobile);
}

// The point is used as given, without mobileLift, and the direction is kept for the dump.
void placeMobile(Mobiles& mobiles, Vec3 point, Vec3 direction) {
    Mobile* mobile = mobiles.editorOn ? firstFree(mobiles) : nullptr;
    if (!mobile)
        return;
    place(mobile->object, point);
    mobile->object.liftDirection = direction;
    mobile->meshNumber = missionMesh;
}

void dropLastMobile(Mobiles& mobiles) {
    if (mobiles.editorOn)
        removeObject(lastActive(objectsOf(mobiles)));
}

void dropNearestMobiles(Mobiles& mobiles) {
    if (mobiles.editorOn)
        removeObject(nearestActive(objectsOf(mobiles), localRacer().position));
}

void lowerNearest(Mobiles& mobiles) {
    TrackObjectRecord* nearest = nearestActive(objectsOf(mobiles), localRacer().position);
    // Two calls on the same object lower it by 200. The dump shows this, because it writes
    // position.
    if (mobiles.editorOn && nearest)
        nearest->position.y -= mobileLift;
}

void dumpEffects(Mobiles& mobiles) {
    // The editor is tested first, so a call with it off leaves dumpedAt alone.
    if (!mobiles.editorOn || !takeStep(*dumpedAt, dumpInterval))
        return;
    std::string lines;
    for (const TrackObjectRecord& mobile : objectsOf(mobiles)) {
        const Vec3 at = mobile.position;
        const Vec3 up = mobile.liftDirection;
        // With no active mobile the text stays empty and is still written.
        if (mobile.active)
            lines += format("g_pMobile->Set(D3DXVECTOR3( %ff, %ff, %ff ), D3DXVECTOR3(%ff, %ff, %ff));\n",
                            at.x, at.y, at.z, up.x, up.y, up.z);
    }
    const std::string path = "./Media/Model/MCD/Mission.txt";
    addChatLine(writeGameFile(path, asBytes(os::textMode(lines))) ? "미션 파일 생성완료"
                                                                  : path + " could not be written.",
                chatColour::system);
}

}  // namespace vantorel
