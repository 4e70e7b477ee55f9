/*
 * Keeps received gifts, items and channel users as records that are taken from pools and found by
 * key in maps, and fills the ranking and speed record tables. `recordFor` finds or takes a record,
 * `store` fills it and enters it in its map, and `discard` takes it out and returns it to the
 * pool. Items have a second side: adding one can give the player a weapon or the fourth key slot,
 * and removing the last copy withdraws it. An item is therefore made, applied and entered in
 * separate steps.
 */
#include "client/game/online/handlers/stores.h"

#include "client/game/hud/race_hud.h"
#include "client/game/online/handlers/lobby_lines.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/item_requests.h"
#include "client/game/shop/weapon_icons.h"
#include "client/host/log.h"
#include "client/net/rmi/results.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"
#include "client/state/weapon_list.h"

#include <algorithm>

namespace vantorel {
namespace {

/// A weapon that has to be bought.
struct WeaponItem {
    uint32_t code;
    // Also the index of the weapon's record in the weapon list, and the value that a key slot
    // holds for it.
    int32_t icon;
    int32_t weapon;
    int32_t infoRow;
};

// Item 8004 loads icon 7 for weapon 14 with info row 10; item 8007 loads icon 9 for weapon 13 with
// info row 9.
constexpr WeaponItem weaponItems[] = {{8004, 7, 14, 10}, {8007, 9, 13, 9}};
/// What the weapon list keeps with every weapon but the first.
constexpr int32_t listCode = 99;
constexpr int32_t listSerial = 12;

// Unsigned serials and gift keys are cast to the signed key in the same way when they are stored,
// looked up and removed, so large ones still match.
template <class Record>
using Store = ClientMap<int32_t, Ptr32<Record>>;

constexpr auto copyGift =
    copyFields<giftInfo, &giftInfo::receiverIndex, &giftInfo::key, &giftInfo::receiverName,
               &giftInfo::itemCode, &giftInfo::message, &giftInfo::rentalDays, &giftInfo::senderIndex,
               &giftInfo::date, &giftInfo::itemName, &giftInfo::price, &giftInfo::senderName,
               &giftInfo::state>;
// An item is copied in two halves, and what it gives the player is applied between them.
constexpr auto copyItemKind =
    copyFields<itemInfo, &itemInfo::usable, &itemInfo::category, &itemInfo::quantity, &itemInfo::counted,
               &itemInfo::expiryDate, &itemInfo::price, &itemInfo::code>;
constexpr auto copyItemState =
    copyFields<itemInfo, &itemInfo::usesLeft, &itemInfo::rentalDays, &itemInfo::secondsLeft,
               &itemInfo::giverIndex, &itemInfo::serial, &itemInfo::expiryNoticeWanted, &itemInfo::name,
               &itemInfo::purchaseDate>;
constexpr auto copyChannelUser =
    copyFields<channelUser, &channelUser::clanIndex, &channelUser::state, &channelUser::name,
               &channelUser::userIndex, &channelUser::experience, &channelUser::clanName>;
constexpr auto copyRank =
    copyFields<rankInfo, &rankInfo::position, &rankInfo::clanName, &rankInfo::emblemBack, &rankInfo::points,
               &rankInfo::index, &rankInfo::emblemFront, &rankInfo::name>;

/// The record stored under the key, or else a new one from the pool. A key that is stored again reuses its
/// record: a second one would be lost to the pool, which then runs dry.
template <class Record, class Take>
Record* recordFor(CGameClient& game, Take take, const Store<Record>& map, int32_t key, const char* what) {
    // A new record is not entered in the map here. The caller must do that, or no later lookup
    // finds it and it cannot be given back by key.
    Record* record = map.lookup(key).get();
    if (!record && !(record = take(game)))
        log("connection: no room for %s %d", what, key);
    return record;
}

// Storing under a known key overwrites the record in place, so pointers to it stay good and see
// the new values. When the pool is empty the map is left unchanged.
template <class Record, class Take>
Record* store(CGameClient& game, Take take, Store<Record>& map, int32_t key, const Record& received,
              void (*copy)(Record&, const Record&), const char* what) {
    Record* record = recordFor(game, take, map, key, what);
    if (record) {
        copy(*record, received);
        map[key] = record;
    }
    return record;
}

// An unknown key does nothing. The entry leaves the map before the record goes back, so the map
// never points to a record that the pool may hand out again.
template <class Record>
void discard(objectPool<Record> pool, Store<Record>& map, int32_t key) {
    if (const Ptr32<Record> record = map.lookup(key)) {
        map.erase(key);
        pool.giveBack(*record);
    }
}

// The map is emptied first, so it holds no pointers into the pool when that is reset. Pointers
// kept elsewhere must not be used afterwards.
template <class Record>
void discardAll(objectPool<Record> pool, Store<Record>& map) {
    map.clear();
    pool.reset();
}

// Null for a code that is not in the table; the callers then test for the fourth key slot.
const WeaponItem* weaponOfItem(uint32_t code) {
    const auto found = std::ranges::find(weaponItems, code, &WeaponItem::code);
    return found == std::end(weaponItems) ? nullptr : found;
}

// Codes that stand for neither a weapon nor the key slot change nothing.
void applyItem(CGameClient& game, uint32_t code) {
    if (const WeaponItem* item = weaponOfItem(code)) {
        constexpr ClientFunction<0x500f40, decltype(loadWeaponIcons)> loadIcons;
        loadIcons(*theWeaponList, item->icon, item->weapon, item->infoRow);
        client::addListKey(*theWeaponList, item->icon, listCode, listSerial);
    } else if (code == specialItem::fourthKeySlot) {
        app().fourthSlotOpen = game.hasFourthSlot = true;
        traceConsole("Have F-Slot...\n");
    }
}

// Undoes `applyItem`. Only a withdrawn weapon or key slot reaches the request at the end; for
// other codes the keys are unchanged and nothing is sent.
void withdrawItem(CGameClient& game, uint32_t code) {
    App& state = app();
    if (const WeaponItem* item = weaponOfItem(code)) {
        WeaponList& list = *theWeaponList;
        // An owned weapon is recognised by the address of its record in the list, not by a code.
        const auto owned = std::ranges::find(list.owned, &list.records[item->icon],
                                             [](const OwnedWeapon& weapon) { return weapon.record.get(); });
        if (owned != list.owned.end())
            list.owned.erase(owned);
        // Every key that held the weapon is emptied, so none goes on pointing to one the player no
        // longer has.
        std::ranges::replace(state.keySlots, item->icon, emptySlot);
    } else if (code == specialItem::fourthKeySlot) {
        state.fourthSlotOpen = game.hasFourthSlot = false;
        // The last key belongs to the slot that is being closed, so what lay on it goes too.
        state.keySlots[keySlotCount - 1] = emptySlot;
    } else {
        return;
    }
    sendUpdateAsdKey(gameClient());
}

}  // namespace

giftInfo* addGift(CGameClient& game, const giftInfo& gift) {
    return store(game, client::newGift, game.gifts, int32_t(gift.key), gift, copyGift, "gift");
}

void removeGift(CGameClient& game, uint32_t key) {
    discard(game.giftPool(), game.gifts, int32_t(key));
}

void clearGifts(CGameClient& game) {
    discardAll(game.giftPool(), game.gifts);
}

// With an empty pool the answer is null and nothing is applied, so the player gets no weapon
// without a record behind it.
itemInfo* makeItem(CGameClient& game, const itemInfo& item, bool apply) {
    itemInfo* made = recordFor(game, client::newItem, game.items, int32_t(item.serial), "item");
    if (!made)
        return nullptr;
    copyItemKind(*made, item);
    if (apply)
        applyItem(game, item.code);
    copyItemState(*made, item);
    return made;
}

// The key is the record's own serial, which `makeItem` fills in with the second half of the copy,
// so the item must be complete by now.
void insertItem(CGameClient& game, itemInfo& item) {
    game.items[int32_t(item.serial)] = &item;
}

itemInfo* addItem(CGameClient& game, const itemInfo& item) {
    itemInfo* made = makeItem(game, item, true);
    if (made)
        insertItem(game, *made);
    return made;
}

// The code is read before the record is given back, and ownership is tested after it, so the item
// itself no longer counts. With serials 5 and 6 both of code 8004, removing 5 keeps the weapon and
// removing 6 withdraws it.
void removeItem(CGameClient& game, uint32_t serial) {
    const uint32_t code = ownedItemCode(game, int32_t(serial));
    discard(game.itemPool(), game.items, int32_t(serial));
    if (!ownsItem(gameClient(), code))
        withdrawItem(game, code);
}

// No item is withdrawn singly here, so the fourth key slot has to be closed by hand.
void clearItems(CGameClient& game) {
    discardAll(game.itemPool(), game.items);
    app().fourthSlotOpen = game.hasFourthSlot = false;
}

channelUser* addChannelUserEntry(CGameClient& game, const channelUser& user) {
    return store(game, client::newChannelUser, game.channelUsers, user.userIndex, user, copyChannelUser,
                 "channel user");
}

// The lobby's line is added even when the pool is empty, so false means that the user is shown but
// not stored. The line takes its names from the arguments, the record from `user`.
bool addChannelUser(CGameClient& game, const channelUser& user, std::string_view name,
                    std::string_view clanName, int32_t emblemFront, int32_t emblemBack) {
    constexpr ClientFunction<0x467f00, decltype(addChannelUserLine)> addLine;
    constexpr ClientFunction<0x507450, decltype(addChannelUserEntry)> addEntry;
    addLine(lobby(), name, clanName, user.experience, emblemFront, emblemBack);
    return addEntry(game, user) != nullptr;
}

void removeChannelUser(CGameClient& game, int32_t userIndex) {
    discard(game.channelUserPool(), game.channelUsers, userIndex);
}

void clearChannelUsers(CGameClient& game) {
    discardAll(game.channelUserPool(), game.channelUsers);
}

/// Rows that a shorter answer does not fill are emptied: kept, they would go on showing the players of an
/// earlier answer as ranked.
void fillRankTable(std::span<rankInfo> table, const ClientVector<rankInfo>& received) {
    // For a table of 10 rows, an answer of 3 fills rows 0 to 2 and empties 3 to 9; of an answer of
    // 12 the last two are not read.
    for (size_t row = 0; row < table.size(); ++row)
        copyRank(table[row], row < received.size() ? received[row] : rankInfo());
}

void setRecord(const rankEntry& entry) {
    // Places count from 1 and the table from 0, so place 1 is index 0. Place 0 is turned away
    // before the subtraction.
    SpeedRecord* record = entry.place >= 1 ? speedRecord(entry.map, entry.laps, entry.place - 1) : nullptr;
    if (!record)
        return;
    // `words` only looks into `name`, so the string must live until the holder has been set.
    const std::string name = narrowText(entry.name);
    const std::string_view words = trim(name);
    // Only the first word is kept: "Ann Lee" becomes "Ann". Without the trim, a leading space
    // would leave the holder empty.
    record->holder = words.substr(0, words.find_first_of(" \t\r\n"));
    record->time = {entry.minutes, entry.seconds, entry.sixtieths};
    record->experience = entry.experience;
}

}  // namespace vantorel
