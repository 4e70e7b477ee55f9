/*
 * Ties the track, racer and map-object functions to the client addresses they stand for. Each row
 * joins an address, a byte pattern, a function and a name; addGameTrack and addGameTrackObjects
 * append theirs to the caller's table, while the slot construction and release rows are constants
 * in supportRows. A few small functions that only the table needs are defined here, and templates
 * are instantiated under aliases that carry their address. describeTrack is separate: it puts
 * starting values into the client image.
 */
#include "client/game/track/track_rows.h"

#include "client/engine/collision/regions.h"
#include "client/game/chat/line_textures.h"
#include "client/game/driving/driving_rows.h"
#include "client/game/driving/frame_rows.h"
#include "client/game/driving/racer_motion.h"
#include "client/game/items/booster_items.h"
#include "client/game/items/coins.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/traps.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/map_registry.h"
#include "client/game/track/mesh_loading.h"
#include "client/game/track/minimap.h"
#include "client/game/track/pads.h"
#include "client/game/track/race_progress.h"
#include "client/game/track/racer_slots.h"
#include "client/game/track/sound_keys.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/support_rows.h"
#include "client/state/garage.h"

namespace vantorel {
namespace {

// A call through this goes to the client's own memset by its address, with the usual order of
// destination, fill value and byte count.
constexpr ClientFunction<0x67ded0, void*(void*, int32_t, size_t)> clientMemset;

// Zeroes the whole object and not just the rows, so anything else that Regions holds is lost too.
// Every row's active flag becomes false, which makes all of them available to addRegion again.
void clear(Regions& regions) {
    clientMemset(&regions, 0, sizeof regions);
}

// Takes the first row that is not active and overwrites it completely, flag included. When all
// rows are active, firstInactive yields null and the new region is dropped without a report, so a
// caller cannot tell from the result whether it was stored.
void addRegion(Regions& regions, int32_t first, int32_t last) {
    if (Region* region = firstInactive<Region>(regions.rows))
        *region = {true, first, last};
}

// The gap is part of the element: it sets the distance from one pair to the next. Without it,
// indexing would step by the eight bytes of the two numbers and land inside the previous element.
struct NumberPair {
    int32_t first;
    int32_t second;
    CLIENT_GAP(8, 24);
};

/// An object that ends in an array of pairs, of which only the caller knows the length.
struct PairHolder {
    // Puts the first pair at offset 21700, which is 0x54c4, the number in the name of setPair's
    // row. The gap stands for members that nothing here touches.
    CLIENT_GAP(0, 21700);
    NumberPair firstPair;
};

// Steps from the first pair by whole elements, so index 0 is firstPair itself and index 2 lies two
// strides further on. The index is not checked, as the length is known only to the caller. The
// unnamed third parameter is ignored, but it must stay: it keeps first and second in the fourth
// and fifth places of the signature.
int32_t setPair(PairHolder& holder, int32_t index, int32_t, int32_t first, int32_t second) {
    NumberPair& pair = (&holder.firstPair)[index];
    pair.first = first;
    return pair.second = second;
}

// Lets go of the device mesh only; the other members of the EffectMesh stay as they are.
void releaseCom(EffectMesh& mesh) {
    safeRelease(mesh.deviceMesh);
}

/// Each becomes an empty mesh of the client's mesh class.
constexpr Address namedMeshConstructor = 0x48d980;

// Constructs the preview meshes in place and touches no other member of the garage. The element
// size and count are taken from the array itself, so they follow a change of its length. The
// reference is returned as a constructor of the client would return its object.
Garage& constructArray(Garage& garage) {
    constructVector(garage.previewMeshes, sizeof(D3DMESH), std::ssize(garage.previewMeshes),
                    namedMeshConstructor);
    return garage;
}

// Runs from the last mesh to the first, the order in which C++ destroys array elements. Only the
// two meshes are destroyed; the remaining state of the balls is left alone.
void destroyTwo(MonkeyBalls& balls) {
    client::destroyNamedMesh(balls.meshes[1]);
    client::destroyNamedMesh(balls.meshes[0]);
}

}  // namespace

// Under the names that their client addresses give them.
constexpr auto client_4a1f60 = frameRows::getVector<MoveFrame, &Frame::position>;
// The digits in each alias repeat the address of the row that uses it, here 0x4a1ff0. Alias and
// row have to be changed together, since swapping two getters of the same signature would still
// compile and return the wrong axis.
constexpr auto client_4a1ff0 = frameRows::getVector<MoveFrame, &Frame::right>;
constexpr auto client_4a2020 = frameRows::getVector<MoveFrame, &Frame::up>;
constexpr auto client_4a2050 = frameRows::getVector<MoveFrame, &Frame::look>;
// Of the four vectors that have getters here, only position and up have setters in this table.
constexpr auto client_4a1f90 = frameRows::setVector<MoveFrame, &Frame::position>;
constexpr auto client_4a1fc0 = frameRows::setVector<MoveFrame, &Frame::up>;
constexpr auto client_4a1a10 = setPair;
constexpr auto client_4a9aa0 = addRegion;
// One template serves both directions of movement; the member pointer selects the axis. This one
// follows look, and the next follows right.
constexpr auto client_4a2080 = frameRows::moveAlong<MoveFrame, &Frame::look>;
constexpr auto client_4a2110 = frameRows::moveAlong<MoveFrame, &Frame::right>;
constexpr auto client_4c4c30 = clearJumpPads;
constexpr auto client_4c4c70 = addJumpPad;
// resetRows serves three pools, and the type given to taking says which one a row is for: booster
// items at 0x47ad10, coins at 0x483820 and mobiles at 0x48e7e0.
constexpr auto client_47ad10 = taking<BoosterItems>(resetRows);
constexpr auto client_483820 = taking<Coins>(resetRows);
constexpr auto client_48e7e0 = taking<Mobiles>(resetRows);
constexpr auto client_4fa3e0 = clearMarks;
constexpr auto client_4fcaa0 = addSpeedPad;
constexpr auto client_47bc30 = clearMonkeyBalls;
constexpr auto client_48e990 = dropLastMobile;
constexpr auto client_4838a0 = lowerCoins;
constexpr auto client_48e860 = placeMobile;
// The booster items' frame shares the coins' name.
constexpr auto updateAndDrawBoosterPool = taking<BoosterItems>(updateAndDrawCoins);
// Built from the same function as the booster alias above, so a change in updateAndDrawCoins
// affects both pools, at 0x47a3d0 and 0x482dd0.
constexpr auto updateAndDrawCoinPool = taking<Coins>(updateAndDrawCoins);

// Adds the rows for maps, minimap, racers, checkpoints, frames and mesh loading. Names do not
// identify a row, as four of them are called get_vector; the address does. Where the address is a
// constant from the client namespace, as for resetObjects and loadEffectMesh, the number is kept
// elsewhere and shared with other users of that constant.
void addGameTrack(Rows& rows) {
    using namespace frameRows;
    addRows(
        rows,
        {
            row(0x4c5710, "55 8b ec 83 ec 14", resetMapSlots, "reset_map_slots"),
            row(0x4c57d0, "55 8b ec 83 ec 14", chooseMapSlot, "choose_map_slot"),
            row(client::resetObjects, "55 8b ec 51 89 4d fc", resetObjects, "reset_objects_4c6a00"),
            row(0x4c54d0, "55 8b ec 81 ec 98 01 00 00", readFog, "read_fog_4c54d0"),
            row(0x4c58d0, "55 8b ec 81 ec 3c 0f 00 00", loadMap, "load_map_4c58d0"),
            row(0x485aa0, "55 8b ec 81 ec 14 0f 00 00", drawMinimap, "minimap_485aa0"),
            row(0x48aa50, "55 8b ec 81 ec fc 07 00 00", minimapItems, "minimap_items_48aa50"),
            row(0x48fa00, "55 8b ec 81 ec 98 00 00 00", resetSlots, "reset_slots_48fa00"),
            row(0x4a2c50, "55 8b ec 83 ec 14", callWith, "call_with"),
            row(0x4a9a80, "55 8b ec 51 89 4d fc", clear, "clear"),
            row(0x4a1f60, "55 8b ec 51 89 4d fc", client_4a1f60, "get_vector"),
            row(0x4a1ff0, "55 8b ec 51 89 4d fc", client_4a1ff0, "get_vector"),
            row(0x4a2020, "55 8b ec 51 89 4d fc", client_4a2020, "get_vector"),
            row(0x4a2050, "55 8b ec 51 89 4d fc", client_4a2050, "get_vector"),
            row(0x4a1f90, "55 8b ec 51 89 4d fc", client_4a1f90, "set_vector"),
            row(0x4a1fc0, "55 8b ec 51 89 4d fc", client_4a1fc0, "set_vector"),
            row(0x4ac400, "55 8b ec 51 89 4d fc", releaseCom, "release_com"),
            row(0x4a1a10, "55 8b ec 83 ec 08", client_4a1a10, "set_pair_54c4"),
            row(0x4b7cc0, "55 8b ec 51 89 4d fc", constructArray, "construct_array"),
            row(0x4a2370, "55 8b ec 83 ec 44",
                frameRows::rotateAbout<MoveFrame, &Frame::look, &Frame::right, &Frame::up>, "rotate_about"),
            row(0x4a9aa0, "55 8b ec 83 ec 08", client_4a9aa0, "add_pair_4a9aa0"),
            row(0x4a2080, "55 8b ec 83 ec 24", client_4a2080, "move_along"),
            row(0x4a2110, "55 8b ec 83 ec 24", client_4a2110, "move_along"),
            row(0x4a6640, "55 8b ec 83 ec 10", resetCheckpoints, "reset_4a6640"),
            row(0x4a3990, "55 8b ec 83 ec 10", makeTextTextures, "make_text_textures"),
            row(0x4a6df0, "55 8b ec 81 ec 90 00 00 00", loadCheckpoints, "load_checkpoints"),
            row(0x4a3b30, "55 8b ec 83 ec 10", makeMessengerTextTextures, "make_text_textures"),
            row(0x4a9bc0, "55 8b ec 83 ec 10", taking<CollisionRecord>(boundingSpheres), "bounding_spheres"),
            row(0x4ad200, "55 8b ec 83 ec 10", taking<EffectMesh>(boundingSpheres), "bounding_spheres"),
            row(0x4a8e10, "55 8b ec 83 ec 48", resyncCheckpoint, "resync_checkpoint_4a8e10"),
            row(0x4a3720, "55 8b ec 81 ec 10 01 00 00", addMessengerNoticeWide, "add_notice_wide"),
            row(0x4a23d0, "55 8b ec 83 ec 58", frameRows::viewMatrixImpl<MoveFrame>, "view_matrix"),
            row(0x4a6f90, "55 8b ec 81 ec 38 02 00 00", recordCheckpoints, "record_checkpoints_4a6f90"),
            row(0x4a7600, "55 8b ec 81 ec d8 00 00 00", raceProgress, "race_progress_4a7600"),
            row(0x4a66d0, "55 8b ec 83 ec 10", resetToCheckpoint, "reset_to_checkpoint_4a66d0"),
            row(0x4939c0, "55 8b ec 83 ec 10", updateLevels, "update_levels_4939c0"),
            row(0x490af0, "55 8b ec 81 ec a0 0a 00 00", updateRacers, "update_racers_490af0"),
            row(0x4a9d90, "55 8b ec 81 ec c4 00 00 00", loadCollisionMesh, "load_collision_mesh_4a9d90"),
            row(client::loadEffectMesh, "55 8b ec 81 ec 84 01 00 00", loadEffectMesh,
                "load_effect_mesh_4aa670"),
            row(0x4aac60, "55 8b ec 81 ec 70 02 00 00", loadMapMesh, "load_map_mesh_4aac60"),
        });
}

// Adds the rows for pads, pools, monkey balls and marks. One function may stand behind several
// addresses: basisInverse is registered at both 0x4fa550 and 0x4fce20, so an edit made for one of
// them changes the other as well. Generic functions such as initPool appear once for each pool
// type, through taking.
void addGameTrackObjects(Rows& rows) {
    addRows(rows,
            {
                row(0x4c4c30, "55 8b ec 83 ec 08", client_4c4c30, "clear_flags"),
                row(0x4c4c70, "55 8b ec 83 ec 08", client_4c4c70, "add_point_4c4c70"),
                row(0x4c4d30, "55 8b ec 83 ec 74", jumpPads, "jump_pads_4c4d30"),
                row(0x4160c0, "55 8b ec 6a ff", destroyTwo, "destroy_two"),
                row(0x47a1f0, "55 8b ec 51 89 4d fc", taking<BoosterItems>(initPool), "init_pool"),
                row(0x482880, "55 8b ec 51 89 4d fc", taking<Coins>(initPool), "init_pool"),
                row(0x47ad10, "55 8b ec 83 ec 08", client_47ad10, "reset_effects"),
                row(0x483820, "55 8b ec 83 ec 08", client_483820, "reset_effects"),
                row(0x47bc30, "55 8b ec 83 ec 0c", client_47bc30, "reset_47bc30"),
                row(0x482bf0, "55 8b ec 83 ec 0c", dropLastCoin, "drop_last_coin"),
                row(0x48d9a0, "55 8b ec 6a ff", destroyMobiles, "destroy_48d9a0"),
                row(0x48e7e0, "55 8b ec 83 ec 08", client_48e7e0, "reset_effects"),
                row(0x48e990, "55 8b ec 83 ec 0c", client_48e990, "drop_last_48e990"),
                row(0x48eef0, "55 8b ec 83 ec 08", resetMobiles, "reset_48eef0"),
                row(0x47daa0, "55 8b ec 81 ec 10 01 00 00", drawObjects, "draw_objects_47daa0"),
                row(0x48da00, "55 8b ec 51 89 4d fc", loadEffectsMobiles, "load_effects_48da00"),
                row(0x4838a0, "55 8b ec 83 ec 40", client_4838a0, "scale_points_4838a0"),
                row(0x48e860, "55 8b ec 83 ec 08", client_48e860, "add_effect_48e860"),
                row(0x48ea10, "55 8b ec 83 ec 48", dropNearestMobiles, "drop_nearest_48ea10"),
                row(0x482c70, "55 8b ec 83 ec 48", dropNearestCoins, "drop_nearest_482c70"),
                row(0x48eb60, "55 8b ec 83 ec 48", lowerNearest, "lower_nearest_48eb60"),
                row(0x47a240, "55 8b ec 83 ec 38", addBoosterItem, "add_effect_34"),
                row(0x4828d0, "55 8b ec 83 ec 38", addCoin, "add_effect_34"),
                row(0x48db10, "55 8b ec 83 ec 38", addMobile, "add_effect_48db10"),
                row(0x48ecd0, "55 8b ec 81 ec 18 03 00 00", dumpEffects, "dump_effects_48ecd0"),
                row(0x47ad90, "55 8b ec 83 ec 14", initMapObjects, "init_map_objects_47ad90"),
                row(0x47a3d0, "55 8b ec 81 ec 00 05 00 00", updateAndDrawBoosterPool, "draw_coins_47a3d0"),
                row(0x47b290, "55 8b ec 83 ec 44", addObject, "add_object_47b290"),
                row(0x482dd0, "55 8b ec 81 ec 00 05 00 00", updateAndDrawCoinPool, "coins_482dd0"),
                row(0x48dcd0, "55 8b ec 81 ec f0 04 00 00", missionObjects, "mission_objects_48dcd0"),
                row(0x47bde0, "55 8b ec 81 ec a4 01 00 00", monkeyBalls, "monkey_balls_47bde0"),
                row(0x47c980, "55 8b ec 81 ec 88 01 00 00", monkeyBallPhysics, "monkey_ball_physics_47c980"),
                row(0x4b6550, "55 8b ec 51 89 4d fc", initPoolKeyInverters, "init_pool_4b6550"),
                row(0x4b65a0, "55 8b ec 83 ec 08", resetKeyInverters, "reset_4b65a0"),
                row(0x4b6600, "55 8b ec 83 ec 20", addMarkShot, "add_mark_shot"),
                row(0x4b67a0, "55 8b ec 81 ec c8 02 00 00", drawKeyInverters, "draw_inverters_4b67a0"),
                row(0x4fa3e0, "55 8b ec 83 ec 08", client_4fa3e0, "clear_flags"),
                row(0x4fca50, "55 8b ec 83 ec 08", taking<Booster>(clearFlags), "clear_flags_644"),
                row(0x4fa3b0, "55 8b ec 51 89 4d fc", initPool100, "init_pool_100"),
                row(0x4fcaa0, "55 8b ec 83 ec 08", client_4fcaa0, "add_point_4fcaa0"),
                row(0x4fcb10, "55 8b ec 83 ec 34", nearMarker, "near_marker"),
                row(0x4fa420, "55 8b ec 83 ec 14", addMarkPiggyBanks, "add_mark_4fa420"),
                row(0x4fa550, "55 8b ec 83 ec 4c", basisInverse, "basis_inverse"),
                row(0x4fce20, "55 8b ec 83 ec 4c", basisInverse, "basis_inverse"),
                row(0x4fa710, "55 8b ec 81 ec b8 02 00 00", drawPiggies, "draw_piggies_4fa710"),
            });
}

// Gathers the starting values of the track code in one call: maps, minimap and sound keys describe
// their own, and the two lift constants are set directly.
void describeTrack(ImageBuilder& image) {
    describeMaps(image);
    describeMinimap(image);
    describeSoundKeys(image);
    image.set(objectLiftConstant, objectLift);
    // The value is written as a float literal, while the object lift above comes from a named
    // constant that other code can share.
    image.set(spillLiftConstant, 400.0f);
}

namespace supportRows {

// These four rows belong together, because racer_slots.cpp passes two of their addresses on as
// plain numbers.
const Row initSlotsRow = row(0x4179d0, "55 8b ec 83 ec 10", initSlots, "init_slots");
// initSlots hands this same address to constructVector as the element constructor, so the number
// here and the one there have to agree.
const Row construct417a40Row = row(0x417a40, "55 8b ec 6a ff", constructRacerSlot, "construct_417a40");
const Row releaseSlotsRow = row(0x416110, "55 8b ec 83 ec 0c", releaseSlots, "release_slots");
// The counterpart for release: releaseSlots gives 0x416160 to destroyVector, which needs it to
// free the samples of each record's ring.
const Row releaseMember130Row = row(0x416160, "55 8b ec 83 ec 0c", releaseMember130, "release_member_130");

}  // namespace supportRows

}  // namespace vantorel
