/*
 * Turns what the player owns, wears and earns into messages for the servers and rows for the
 * garage and lobby screens. Owned items sit in `client.game.items`, a map from serial to pooled
 * record. walkDurations goes through that map for both duration checks, spending uses and dropping
 * counted items that have run out. The worn outfit is kept apart, in the avatar's racer record, so
 * checkAvatar compares it with the map and sendAvatar passes it on. An outfit checked before a
 * duration walk may therefore still name an item that the walk removes.
 */
#include "client/game/online/item_requests.h"

#include "client/game/chat/chat_lines.h"
#include "client/game/items/dates.h"
#include "client/game/items/weapon_table.h"
#include "client/game/lobby/side_lists.h"
#include "client/game/modes/spectate.h"
#include "client/game/online/item_expiry.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shop/owned_items.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/code_page.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"

#include <algorithm>

namespace vantorel {
namespace {

// The highest value that sendSelectCharacterRequest lets through; a greater one is dropped without
// a message.
constexpr uint32_t lastCharacter = 1000;
constexpr int32_t giftsPerPage = 10;

/// The server has the last word on both sums, so one that overflows may wrap.
void earn(int32_t& total, int32_t amount) {
    // Added as unsigned, where overflow wraps by definition; as int32_t it would be undefined.
    // 2147483647 + 1 becomes -2147483648, and a negative amount still subtracts.
    total = static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(amount));
}

/// A wide text in the client's code page, as its narrow fields and popups hold it.
std::string inClientCodePage(std::u16string_view text) {
    return toCodePage(resolveCodePage((*codePageFunction)()), text);
}

// Both expiry checks are called at their client addresses, so whatever is installed there gives
// the answer.
constexpr ClientFunction<0x59e0a0, decltype(isLater)> clientIsLater;
constexpr ClientFunction<0x59d3d0, decltype(itemValid)> clientItemValid;

// A nonzero dateCheckMode judges by the date text alone, zero by the clock plus the client's time
// offset. itemValid takes its text over and lets it go, so it gets a cstring of its own and the
// record keeps its text.
bool stillRuns(GameClient& client, const itemInfo& item) {
    return client.dateCheckMode != 0
               ? clientIsLater(item.expiryDate)
               : clientItemValid(&*raceTimer, &client.game.timeOffset, cstring(item.expiryDate));
}

/// Spends one use of each counted item, reports those that have run out, and hands the others to `keep`.
void walkDurations(GameClient& client, auto keep) {
    CGameClient& game = client.game;
    // Stepped by hand, since the erase below already answers the next entry; a step in the loop's
    // head would skip one.
    for (auto entry = game.items.begin(); entry != game.items.end();) {
        itemInfo& item = *entry->second;
        // Counted items live by usesLeft, the others by their date. With usesLeft at 1 an item
        // passes, falls to 0 and is still kept; the next walk finds 0 and reports it.
        if (item.counted ? item.usesLeft > 0 : stillRuns(client, item)) {
            item.usesLeft -= item.counted != 0;
            // The iterator still stands on this entry, so `keep` must not erase it from the map.
            keep(entry->first, item);
        } else {
            item.usable = false;
            CLGS::DuraCheck_Item_Request.send(game.proxy, item.serial);
            // A dated item stays in the map, marked unusable, and is reported again by the next
            // walk while its date is past. A counted one leaves for good.
            if (item.counted) {
                entry = game.items.erase(entry);
                // `item` refers to the pooled record and not to the map's node, so it can still be
                // used after the erase. In this order the map no longer points to a record that is
                // back in the pool.
                game.itemPool().giveBack(item);
                continue;
            }
        }
        ++entry;
    }
}

/// Rounded up, but for the last hundredth of a second. The server's count of seconds is held to a million
/// days either way, since a number beyond what the result can hold has no conversion.
int32_t daysLeft(const itemInfo& item) {
    // The cast drops the fraction: 86400 seconds give 1.9999999 and so 1, 86401 give 2.00001 and
    // so 2, and 0 gives 0. As it cuts toward zero, an item less than two days past its date also
    // gives 0.
    constexpr double secondsPerDay = 86400, almostOne = 1 - 0x1p-23, mostDays = 1'000'000;
    return static_cast<int32_t>(
        std::clamp(item.secondsLeft / secondsPerDay + almostOne, -mostDays, mostDays));
}

/// What takes the place of something worn that is not owned. The account's first two items are its
/// character and its kart.
WornItem standInFor(const CGameClient& game, int32_t place) {
    // The size test keeps std::next inside the map: with one item owned, place 1 comes back empty.
    if (place > kartSlot || game.items.size() <= static_cast<uint32_t>(place))
        return {emptySlot, emptySlot};
    const itemInfo& item = *std::next(game.items.begin(), place)->second;
    return {static_cast<int32_t>(item.serial), static_cast<int32_t>(item.code)};
}

uint32_t startingItemCode(const GameClient& client, OutfitSlot place) {
    // User 7's place 1 is serial 701. If that item is no longer owned, the lookup gives 0.
    constexpr uint32_t serialsPerUser = 100;
    return ownedItemCode(client.game,
                         static_cast<int32_t>(client.game.logon.userIndex * serialsPerUser + place));
}

}  // namespace

void raceReward(GameClient& client, int32_t map, int32_t laps, int32_t minutes, int32_t seconds,
                int32_t sixtieths, int32_t experience, int32_t money, int32_t place) {
    // A spectator leaves before anything is added, shown or sent.
    if (spectate::spectating())
        return;
    // The line needs 51 bytes at most: 28 of fixed text, two numbers of up to 11 characters and
    // the closing zero.
    char line[64];
    crt::sprintf(line, "Received %d EXP and %d Reveze. \n", experience, money);
    addChatLine(line, chatColour::system);
    logonInfo& player = client.game.logon;
    earn(player.experience, experience);
    earn(player.money, money);
    // The App keeps a copy of the money, which has to follow the player's record.
    app().money = player.money;
    CLGS::Room_Save_Score.send(client.game.proxy, map, laps, minutes, seconds, sixtieths, experience, money,
                               place);
    CLMS::Update_TotalPoint.send(client.messenger.proxy, experience, 0, 1);
}

void sendSelectCharacterRequest(GameClient& client, uint32_t character) {
    if (character <= lastCharacter)
        CLGS::Select_Character_Request.send(client.game.proxy, character);
}

// The yes says that the request was handed on, not that the server sold the item.
bool sendBuyItemRequest(GameClient& client, uint32_t item, uint32_t days, uint32_t price, uint32_t qivPrice) {
    CLGS::BuyItem_Request.send(client.game.proxy, item, days, price, qivPrice);
    return true;
}

void sendGiftItemRequest(GameClient& client, std::string_view receiver, std::string_view message,
                         uint32_t item, uint32_t days, uint32_t price, uint32_t qivPrice) {
    // `qivPrice` is not compared with anything here and goes to the server as it is.
    if (static_cast<uint32_t>(client.game.logon.money) < price)
        return showNotice(TextId::NotEnoughMoney);
    CLGS::Gift_Item_Request.send(client.game.proxy, wideString(receiver), wideString(message), item, days,
                                 price, qivPrice);
}

void sendAnswerGift(GameClient& client, uint8_t answer, uint32_t key, uint16_t value) {
    // An answer to a gift that is not in the map is dropped without a notice.
    if (client.game.gifts.contains(static_cast<int32_t>(key)))
        CLGS::Answer_Gift.send(client.game.proxy, answer, key, value);
}

bool sendDeleteItemRequest(GameClient& client, int32_t serial) {
    // The item stays in the map after the request; sending removes nothing here.
    if (client.game.items.contains(serial))
        CLGS::Delete_Item_Request.send(client.game.proxy, static_cast<uint32_t>(serial));
    else
        showNotice(TextId::ItemNotOwned);
    return false;
}

void sendUpdateAsdKey(GameClient& client) {
    // The binding needs exactly four slots, so a fifth in keySlots would not compile until it is
    // handled here.
    const auto& [first, second, third, fourth] = app().keySlots;
    CLGS::Update_ASDKEY.send(client.game.proxy, first, second, third, fourth);
}

void sendGetUserNewCash(GameClient& client) {
    CLGS::GetUserNewCash.send(client.game.proxy);
}

void sendChangeComment(GameClient& client, std::string_view comment) {
    CLGS::Change_Comment.send(client.game.proxy, wideString(comment));
}

void checkDurationsGameClient(GameClient& client) {
    traceConsole("소유아이템 로딩.\n");
    // Emptied before the walk, which puts in the kept items again; otherwise they would be listed
    // twice.
    client::clearOwnedItems(garage());
    walkDurations(client, [&client](int32_t serial, itemInfo& item) {
        // Sets a dated item usable again if an earlier walk had marked it as run out.
        if (!item.counted)
            item.usable = true;
        const int32_t entry = addToCart(garage(), static_cast<int32_t>(item.code), serial);
        // Counted items have no days to show, and a negative answer means there is no entry to
        // write them to.
        if (item.counted || entry < 0)
            return;
        const bool traced = client.dateCheckMode == 0;
        if (traced)
            traceConsole(" ItemGNIndex : %d, Dura : %s\n", static_cast<int32_t>(item.serial),
                         item.expiryDate.utf8().c_str());
        garage().owned[entry].daysLeft = daysLeft(item);
        // The traced days are cut, not rounded up: a day and a half is traced as 1 while the
        // garage shows 2.
        if (traced)
            traceConsole("DuraDay : %f-%d\n", item.secondsLeft,
                         static_cast<int32_t>(std::clamp(item.secondsLeft / 86400.0, -1e6, 1e6)));
    });
}

void sendDuraCheckItemRequest(GameClient& client) {
    // The walk still spends a use of the counted items and removes those at 0; it just leaves the
    // garage's list as it was.
    walkDurations(client, [](int32_t, const itemInfo&) {});
}

void expiredNotice(GameClient& client) {
    // The wish for a notice is not cleared here, so a second call shows the notices again.
    for (const auto& [serial, item] : client.game.items)
        if (item->expiryNoticeWanted)
            showNotice(inClientCodePage(item->name.view()) + ' ' +
                       inClientCodePage(appText(TextId::ItemExpired)));
}

void fillGiftList(GameClient& client) {
    client::clearGiftRows(lobby());
    int32_t count = 0;
    for (const auto& [key, gift] : client.game.gifts) {
        // The server keeps to the gift pool's fifty; one more would be written past the rows.
        if (count == giftRowCount)
            break;
        GiftRow& row = lobby().giftRows[count++];
        row.inUse = true;
        row.key = gift->key;
        row.sender = inClientCodePage(gift->senderName.view());
        int32_t nameText = 0;
        client::findWeaponTable(*theWeaponTable, static_cast<int32_t>(gift->itemCode), nameText);
        // A language text fits this buffer; the row takes what fits its field.
        char16_t itemName[sizeof(App::languageTexts[0]) / sizeof(char16_t)]{};
        formattedCall(crt::swprintf, itemName, u"%s", appText(TextId{nameText}));
        row.itemName = std::u16string_view(itemName);
        row.period = gift->rentalDays;
        row.message = inClientCodePage(gift->message.view());
    }
    // Rounded up to whole pages: 10 gifts give 1, 11 give 2.
    if (count > 0)
        lobby().giftPageCount = (count + giftsPerPage - 1) / giftsPerPage;
}

void checkAvatar(GameClient& client) {
    Outfit& outfit = racerAt(avatarSlot).outfit;
    bool changed = false;
    // The client's order; each place is judged alone.
    for (const int32_t place : {4, 5, 3, 2, 1, 6, 7, 8, 0}) {
        int32_t& serial = outfit.serials[place];
        int32_t& code = outfit.codes[place];
        // Code 0 is accepted for the character, but means an unfilled place elsewhere.
        const int32_t lowestCode = place == characterSlot ? 0 : 1;
        const bool filled = serial > 0 && code >= lowestCode;
        // An owned serial settles it; the code beside it is not compared with the item's.
        if (filled && client.game.items.contains(serial))
            continue;
        const WornItem instead = filled ? standInFor(client.game, place) : WornItem{emptySlot, emptySlot};
        serial = instead.serial;
        code = instead.item;
        changed = true;
    }
    // Sent after the loop, so that several replaced places go out in one message.
    if (changed)
        sendAvatar(client.game);
}

void sendAvatar(CGameClient& game) {
    constexpr ClientFunction<0x6775e0, void*(void*)> constructAvatarInfo;
    constexpr ClientFunction<0x677520, void*(void*)> destroyAvatarInfo;
    const Outfit& outfit = racerAt(avatarSlot).outfit;
    // Raw bytes, because the client's own functions build and destroy the record; C++ runs neither
    // for it, so the destroy call must follow the send by hand.
    alignas(avatarInfo) std::byte storage[sizeof(avatarInfo)]{};
    avatarInfo& avatar = *static_cast<avatarInfo*>(constructAvatarInfo(storage));
    for (int32_t place = 0; place < outfitSlotCount; ++place) {
        // Beyond the kart, noItemCode goes out as WornItem::nothing; the character's and the
        // kart's codes go out unchanged.
        const bool bare = place > kartSlot && outfit.codes[place] == noItemCode;
        avatar.worn(place) = {outfit.serials[place], bare ? WornItem::nothing : outfit.codes[place]};
    }
    CLGS::Update_Avatar.send(game.proxy, avatar);
    destroyAvatarInfo(&avatar);
}

uint32_t ownedItemCode(const CGameClient& game, int32_t serial) {
    const itemInfo* item = game.items.lookup(serial);
    return item ? item->code : 0;
}

bool ownsItem(const GameClient& client, uint32_t code) {
    const auto& items = client.game.items;
    // Goes through the map item by item, since it is keyed by serial and not by code.
    return std::any_of(items.begin(), items.end(),
                       [&](const auto& item) { return item.second->code == code; });
}

uint32_t myEntryValue(const GameClient& client) {
    return startingItemCode(client, characterSlot);
}

uint32_t myKartValue(const GameClient& client) {
    return startingItemCode(client, kartSlot);
}

}  // namespace vantorel
