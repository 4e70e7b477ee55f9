/*
 * Ties the garage's functions to their places in the client, and defines the small ones that have
 * no better home: building and destroying the map cache, clearing and releasing single fields, and
 * the video memory figures. addGameGarage appends one row per function to the caller's list. The
 * map slots are built and destroyed through client addresses, for which the same table has rows.
 * Of the video memory functions, videoMemory fills the record that the mebibytes readers then
 * report from.
 */
#include "client/game/shop/garage_rows.h"

#include "client/engine/render/start_up.h"
#include "client/game/driving/driving_rows.h"
#include "client/game/lobby/previews.h"
#include "client/game/shop/garage.h"
#include "client/game/shop/garage_setup.h"
#include "client/game/shop/owned_items.h"
#include "client/game/shop/weapon_icons.h"
#include "client/game/shop/weapon_page.h"
#include "client/runtime/compiler_support.h"
#include "client/state/map_cache.h"

namespace vantorel {
namespace {

constexpr ClientFunction<0x67ded0, void*(void*, int32_t, size_t)> clientMemset;

// Handles to the client's addresses for one slot. constructEach and destroyEach are given these
// addresses, not the functions below, which the table ties to them.
constexpr ClientFunction<0x4c5340, MapSlot&(MapSlot&)> constructMapSlotAt;
constexpr ClientFunction<0x4c5400, void(MapSlot&)> destroyMapSlotAt;

MapSlot& constructMapSlot(MapSlot& slot) {
    for (D3DMESH* mesh : {&slot.track, &slot.sky, &slot.spare})
        client::namedObject(*mesh, "CD3DFile_Mesh");
    return slot;
}

// Takes the meshes in the reverse of the order in which constructMapSlot names them.
void destroyMapSlot(MapSlot& slot) {
    for (D3DMESH* mesh : {&slot.spare, &slot.sky, &slot.track})
        client::destroyNamedMesh(*mesh);
}

template <class Member>
struct MemberOf;
// Takes the record's type out of a pointer to member: for &MapCache::slots, type is MapCache.
template <class Record, class Field>
struct MemberOf<Field Record::*> {
    using type = Record;
};
// With this the field alone names a whole function, so the table can write clear<&MapCache::slots>
// without giving the record's type.
template <auto field>
using RecordOf = typename MemberOf<decltype(field)>::type;

/// Zeroes one field whole, whatever lives in it.
template <auto field>
void clear(RecordOf<field>& record) {
    // The size is that of the field, so an array is cleared to its last element. No destructor
    // runs and no pointer is released: whatever the field owned must be let go of before, or be
    // meant to stay.
    clientMemset(&(record.*field), 0, sizeof(record.*field));
}

/// Lets go of the object that one field holds, and empties the field.
template <auto field>
RecordOf<field>& releaseComSelf(RecordOf<field>& record) {
    safeRelease(record.*field);
    return record;
}

/// The slots are zeroed first, so their meshes have nothing left to let go of; the cache lives until the
/// program ends.
void destroyMapCache(MapCache& cache) {
    clear<&MapCache::slots>(cache);
    client::destroyEach(cache.slots, sizeof(MapSlot), std::ssize(cache.slots), destroyMapSlotAt.address);
}

// Leaves device and forTextures as they are. With directDraw null, videoMemory answers 0 until
// something sets it again.
VideoMemoryInfo& resetVideoMemory(VideoMemoryInfo& info) {
    info.total = info.free = info.used = 0;
    info.directDraw = nullptr;
    return info;
}

/// The bytes that are left for textures. A failed question leaves the totals as they were. Without
/// DirectDraw, which this system never has, the answer is 0 and nothing is asked: the record then holds
/// neither object, and the questions would crash on them.
uint32_t videoMemory(VideoMemoryInfo& info) {
    if (!info.directDraw)
        return 0;
    info.directDraw->GetAvailableVidMem({DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM, 0, 0, 0}, info.total,
                                        info.free);
    // Worked out even after a failed question, from the totals that are still there.
    info.used = info.total - info.free;
    // The answer is also kept in the record, where the reader of forTextures finds it without
    // asking the device again.
    return info.forTextures = info.device->GetAvailableTextureMem();
}

// The field is a template argument, so one body serves all four readers. The shift drops the
// remainder: 268435456 bytes give 256, and 1500000 give 1.
template <uint32_t VideoMemoryInfo::*Bytes>
uint32_t mebibytes(const VideoMemoryInfo& info) {
    return info.*Bytes >> 20;
}

/// A flag that belongs to one racer.
struct RacerFlag {
    bool set;
    int32_t slot;
};

// Takes the local slot as it is at the time of the call; a later change of it does not reach the
// flag.
void setMySlot(RacerFlag& flag) {
    flag = {false, app().localSlot};
}

// Under the names that their client addresses give them.
constexpr auto client_4db1e0 = mebibytes<&VideoMemoryInfo::total>;
constexpr auto client_4db200 = mebibytes<&VideoMemoryInfo::free>;
constexpr auto client_4db220 = mebibytes<&VideoMemoryInfo::used>;
constexpr auto client_4db240 = mebibytes<&VideoMemoryInfo::forTextures>;
constexpr auto client_4c4620 = clearOwnedItems;
constexpr auto client_4db0c0 = resetVideoMemory;
constexpr auto client_4c4b50 = removeOwnedItem;
constexpr auto destroy4c5400 = destroyMapSlot;
constexpr auto destroy4c5470 = destroyMapCache;
constexpr auto constructArray = constructMapCache;

}  // namespace

MapCache& constructMapCache(MapCache& cache) {
    // The count comes from the array itself and the stride from MapSlot, so both follow a change
    // of the declaration.
    client::constructEach(cache.slots, sizeof(MapSlot), std::ssize(cache.slots), constructMapSlotAt.address);
    return cache;
}

void addGameGarage(Rows& rows) {
    // Byte strings that several rows share. A row whose bytes differ writes its own.
    constexpr const char* method = "55 8b ec 51 89 4d fc";
    constexpr const char* twoLocals = "55 8b ec 83 ec 08";
    constexpr const char* guarded = "55 8b ec 6a ff";
    // Built on the first call and kept. Each row joins a client address, or a handle that carries
    // one, with a byte string, the function defined for it and a name. A function's parameters
    // must stay in step with the client's calls to that address.
    static const std::vector<Row> table{
        row(0x4db0a0, method, clear<&MapCache::slots>, "clear"),
        row(0x4db1e0, twoLocals, client_4db1e0, "get_shifted"),
        row(0x4db200, twoLocals, client_4db200, "get_shifted"),
        row(0x4db220, twoLocals, client_4db220, "get_shifted"),
        row(0x4db240, twoLocals, client_4db240, "get_shifted"),
        row(0x4c4f10, method, setMySlot, "set_my_slot"),
        row(client::clearOwnedItems, twoLocals, client_4c4620, "clear_flags_n"),
        row(0x4db140, method, releaseComSelf<&VideoMemoryInfo::directDraw>, "release_com_self"),
        row(0x4db0c0, method, client_4db0c0, "reset_fields_4db0c0"),
        row(0x4c5310, method, constructArray, "construct_array"),
        row(0x4c4bd0, twoLocals, setupEffects, "setup_effects"),
        row(0x4c4b50, twoLocals, client_4c4b50, "remove_by_key_4c4b50"),
        row(destroyMapSlotAt, guarded, destroy4c5400, "destroy_4c5400"),
        row(0x4c5470, guarded, destroy4c5470, "destroy_4c5470"),
        row(0x4db170, "55 8b ec 83 ec 14", videoMemory, "video_memory"),
        row(0x4c4520, method, refreshItems, "refresh_items_4c4520"),
        row(constructMapSlotAt, guarded, constructMapSlot, "construct_4c5340"),
        row(0x4c48f0, twoLocals, markWorn, "mark_worn_4c48f0"),
        row(0x4c4660, "55 8b ec 83 ec 10", addToCart, "add_to_cart_4c4660"),
        row(0x4c0840, "55 8b ec 81 ec 54 01 00 00", renderCarPreviews, "render_car_previews_4c0840"),
        row(0x4c1a50, method, setPreviewItem, "set_preview_item_4c1a50"),
        row(0x4c0c60, "55 8b ec 81 ec 90 00 00 00", garagePage, "garage_page_4c0c60"),
        row(0x4c2500, method, misc::wearItem, "wear_item_4c2500"),
        row(0x4b7e90, method, forwardToView, "forward_to_view"),
        row(0x4b7f50, "55 8b ec b8 54 2e 00 00", drawPreviewMesh, "draw_preview_mesh_4b7f50"),
        row(0x4b7cf0, guarded, destroyGarage, "destroy_4b7cf0"),
        row(0x4b7eb0, "55 8b ec 81 ec 88 00 00 00", loadEffectsGarage, "load_effects_4b7eb0"),
        row(0x4b7d80, twoLocals, initGarage, "init_4b7d80"),
        row(0x4bd140, "55 8b ec 81 ec b0 06 00 00", drawShopCards, "draw_shop_cards_4bd140"),
        row(0x4ff5b0, "55 8b ec 81 ec d4 00 00 00", drawGarage, "draw_garage_4ff5b0"),
        row(0x4ffb50, "55 8b ec 83 ec 78", drawItemCard, "draw_item_card_4ffb50"),
        row(0x4ffe30, "55 8b ec 81 ec 88 00 00 00", drawPlayerCard, "draw_player_card_4ffe30"),
        row(0x5001d0, "55 8b ec 81 ec 50 01 00 00", weaponList, "weapon_list_5001d0"),
        row(client::initKeys, twoLocals, initKeys, "init_keys_500dc0"),
        row(0x500f40, "55 8b ec 81 ec 0c 01 00 00", loadWeaponIcons, "load_weapon_icons_500f40"),
        row(0x501120, "55 8b ec 81 ec 34 02 00 00", garageWeaponSlots, "garage_weapon_slots_501120"),
    };
    // Appends, so rows already in the list stay, and a second call would add the whole table
    // again.
    rows.insert(rows.end(), table.begin(), table.end());
}

}  // namespace vantorel
