// Items, gifts and the two balances.
#include "client/game/chat/chat_lines.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/handlers/room_state.h"
#include "client/game/online/handlers/stores.h"
#include "client/game/online/item_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shop/garage_setup.h"
#include "client/game/shop/owned_items.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi_handler.h"
#include "client/state/garage.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

// Keeps the balance that the lobby shows and the one in the logon record equal. The 64-bit
// parameter lets a caller subtract first and be clamped afterwards: 100 less 150 arrives as -50
// and is stored as 0.
void setMoney(CGameClient& game, int64_t money) {
    app().money = game.logon.money = int32_t(std::clamp<int64_t>(money, 0, INT32_MAX));
}

// The cap comes before the cast, so 3000000000 is stored as 2147483647 and not as a negative
// number.
void userNewInfo(CGameClient& game, uint32_t qiv) {
    app().qiv = game.logon.qiv = int32_t(std::min<uint32_t>(qiv, INT32_MAX));
}

// The list replaces all the items held so far, and an empty one leaves none. The flags are set in
// either case.
void addItems(CGameClient& game, const ClientVector<itemInfo>& items) {
    clearItems(game);
    for (const itemInfo& item : items)
        addItem(game, item);
    game.itemDurationsPending = game.avatarConfirmed = true;
    game.deferredStep = 0;
}

void addAvatars(CGameClient& game, const ClientVector<avatarInfo>& avatars) {
    // Without this, front() below would read from an empty list. The avatars known so far stay.
    if (avatars.empty())
        return;
    game.avatars = avatars;
    // The first avatar marked with 1 is worn; if none is marked, the first of the list is.
    const auto selected = std::ranges::find(avatars, 1, &avatarInfo::selected);
    game.avatar = selected == avatars.end() ? avatars.front() : *selected;

    RacerRecord& figure = racerAt(avatarSlot);
    figure.inUse = true;
    // The player's own racer and the figure in the avatar slot must wear the same outfit, and both
    // have it before the items are refreshed.
    localRacer().outfit = figure.outfit = outfitOf(game.avatar);
    refreshItems(garage());
    game.avatarCheckPending = true;
    game.deferredStep = 0;
}

/// Takes off what is no longer owned, and has the upkeep tell the server.
void redress(CGameClient& game) {
    checkAvatar(gameClient());
    refreshItems(garage());
    game.avatarSendPending = true;
    game.deferredStep = 0;
}

/// A longer rental comes under the serial that the item has already.
bool receiveItem(CGameClient& game, const itemInfo& item) {
    // Has to be read before addItem, after which a new serial could no longer be told from one
    // already owned.
    const bool known = game.items.contains(int32_t(item.serial));
    if (!addItem(game, item))
        return false;
    if (!known)
        addToCart(garage(), int32_t(item.code), int32_t(item.serial));
    return true;
}

void insertItemAnswer(CGameClient& game, const itemInfo& item, RmiResult outcome) {
    if (refused(outcome))
        return;
    // The price is taken off before the item is looked at, so it is also paid for a clan emblem or
    // an item that addItem turns down. A negative price counts as 0 and cannot raise the balance.
    setMoney(game, int64_t{game.logon.money} - std::max(item.price, 0));
    // The emblem is tested first, so it never reaches the item list or the cart.
    if (item.code == specialItem::clanEmblem || !receiveItem(game, item))
        return;
    setPreviewItem(garage(), int32_t(item.code), int32_t(item.serial));
    if (lobby().mainMenu == MainMenu::Shop)  // The bought item takes the place of the one tried on.
        racerAt(avatarSlot).outfit = lobby().wornSetBackup;
    redress(game);
}

void deleteItemAnswer(CGameClient& game, uint32_t serial, RmiResult outcome) {
    // An answer for a serial that is not held ends here, which also keeps the lookup below from
    // finding nothing.
    if (refused(outcome) || !game.items.contains(int32_t(serial)))
        return;
    // Read while the item still exists. An item that was no longer usable goes without a notice.
    const bool expired = !game.items.lookup(int32_t(serial))->usable;
    removeItem(game, serial);
    removeOwnedItem(garage(), int32_t(serial));
    redress(game);
    if (!expired)
        showNotice(TextId::ItemDeleted);
}

void addGifts(CGameClient& game, const ClientVector<giftInfo>& gifts) {
    for (const giftInfo& gift : gifts) {
        if (!addGift(game, gift))
            continue;
        // Raised only once a gift has been taken in, so an empty list or one that addGift turns
        // down leaves the flag as it was.
        app().community.newGiftFlag = true;
    }
}

// The server sends the new balance here, not a price, so nothing is subtracted.
void giftItem(CGameClient& game, const giftInfo&, const cstring&, int32_t money, RmiResult outcome) {
    if (!refused(outcome))
        setMoney(game, money);
}

void answerGift(CGameClient& game, const itemInfo& item, uint32_t key, uint16_t answer, RmiResult outcome) {
    if (refused(outcome))
        return;
    // Any accepted answer uses up the gift; only Use also hands over the item. The removal comes
    // before the test for an empty list, so that answering the last gift clears the flag.
    removeGift(game, key);
    if (GiftAnswer(answer) == GiftAnswer::Use)
        receiveItem(game, item);
    if (game.gifts.empty())
        app().community.newGiftFlag = false;
    fillGiftList(gameClient());
}

}  // namespace

void addItemHandlers(Rows& rows) {
    // The order of these rows is free, since handlerRows sorts them by address.
    const Row own[] = {
        handlerRow<GSCL::User_New_Infor_Answer, userNewInfo>(),
        handlerRow<GSCL::Add_Items, addItems>(),
        handlerRow<GSCL::Add_Avatars, addAvatars>(),
        handlerRow<GSCL::Insert_Item, insertItemAnswer>(),
        handlerRow<GSCL::Delete_Item_Answer, deleteItemAnswer>(),
        handlerRow<GSCL::Add_Gifts, addGifts>(),
        handlerRow<GSCL::Gift_Item, giftItem>(),
        handlerRow<GSCL::Answer_Gift, answerGift>(),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
