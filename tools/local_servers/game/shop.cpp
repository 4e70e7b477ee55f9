// Items and gifts. This server has no price list: it charges what the game's shop showed.
#include "local_servers/game/game_service.h"

#include "os/clock.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

constexpr uint32_t characterCount = 4;
constexpr uint32_t firstKart = 1001;
constexpr uint32_t lastKart = 1999;
// A rental of 1 to 360 days runs out. A length of 0, or one above 360, means the item is kept for
// good, and both grant() and sendGift() follow this rule.
constexpr uint32_t longestRentalDays = 360;
constexpr int64_t secondsPerDay = 86400;
constexpr uint16_t giftTaken = 1;

// Character codes start at 0, so 0 to 3 pass and 4 does not. A code of 0 is therefore a real item
// and cannot stand for "none".
bool isCharacter(uint32_t code) {
    return code < characterCount;
}

bool isKart(uint32_t code) {
    return code >= firstKart && code <= lastKart;
}

/// The twelve-hour form that the game's expiry check reads.
cstring expiryText(int64_t expiry) {
    const os::CalendarTime time = os::localTime(expiry);
    // Adding 11, taking the remainder by 12 and adding 1 turns hours 0 and 12 into 12 instead of
    // 0. Hour 13 gives 24 % 12 + 1 = 1, and hour 23 gives 34 % 12 + 1 = 11.
    return cstring::fromUtf8(format("%04d-%02d-%02d %s %d:%02d:%02d", time.year, time.month, time.day,
                                    time.hour < 12 ? "오전" : "오후", (time.hour + 11) % 12 + 1, time.minute,
                                    time.second));
}

// The serial must be in the owner's items, since at() throws otherwise. The time left is worked
// out anew at each call, so the result is a snapshot and is not stored.
itemInfo describe(const Account& owner, uint32_t serial) {
    const OwnedItem& item = owner.items.at(serial);
    // An expiry of 0 marks an item kept for good. It reports 0 seconds left but stays usable,
    // which is why `expired` tests the expiry as well as the seconds.
    const int64_t secondsLeft = item.expiry ? item.expiry - os::unixTime() : 0;
    const bool expired = item.expiry && secondsLeft <= 0;
    return {.ownerIndex = owner.index(),
            .code = item.code,
            .expiryDate = item.expiry ? expiryText(item.expiry) : cstring(),
            .quantity = 1,
            .secondsLeft = double(secondsLeft),
            .serial = serial,
            .usable = !expired,
            .expiryNoticeWanted = expired,
            .name = cstring::fromUtf8(format("Item %u", item.code)),
            .ownerName = owner.name()};
}

// Searches by item code, whereas the map's key is the serial. mayReceive() and grant() both use
// it, so they agree on which entry is the owned one.
auto findItem(Account& owner, uint32_t code) {
    return std::ranges::find(owner.items, code, [](const auto& entry) { return entry.second.code; });
}

/// The first owned item of a kind, as it would be worn.
WornItem firstOfKind(const Account& owner, bool (*isKind)(uint32_t), uint32_t exceptSerial = 0) {
    for (const auto& [serial, item] : owner.items)
        if (isKind(item.code) && serial != exceptSerial)
            return {int32_t(serial), int32_t(item.code)};
    // Callers detect "none found" by this value: mayDelete() tests for a negative serial, so
    // `nothing` has to stay below zero.
    return {WornItem::nothing, WornItem::nothing};
}

// Checks both currencies and changes nothing. pay() subtracts without a check of its own, so a
// call to this must come first.
RmiResult mayPay(const Account& player, uint32_t price, uint32_t qivPrice) {
    if (price > uint32_t(player.profile.money))
        return result::notEnoughMoney;
    return qivPrice > uint32_t(player.profile.qiv) ? result::notEnoughQiv : result::ok;
}

// A rental that is already owned may be taken again even when the store is full, because grant()
// renews that entry and adds none. An item owned for good is refused, and the size limit matters
// just for a new kind.
RmiResult mayReceive(Account& player, uint32_t code) {
    const auto owned = findItem(player, code);
    if (owned != player.items.end())
        return owned->second.expiry ? result::ok : result::alreadyOwned;
    return player.items.size() < itemInfo::poolSize ? result::ok : result::storeFull;
}

RmiResult mayDelete(const Account& player, uint32_t serial) {
    const auto found = player.items.find(serial);
    if (found == player.items.end())
        return result::notOwned;
    const uint32_t code = found->second.code;
    // The serial being deleted is left out of the search, so this asks whether another character
    // would remain. With two characters either may go; with one it is refused.
    const bool lastCharacter = isCharacter(code) && firstOfKind(player, isCharacter, serial).serial < 0;
    // The first kart is not in the shop, and it is what remains when the rented ones run out.
    return lastCharacter || code == firstKart ? result::stillNeeded : result::ok;
}

// The null test has to come first, as the later ones use the receiver. The limit counts gifts
// still waiting for an answer, not the receiver's items.
RmiResult mayGive(const Account& player, const Account* receiver) {
    if (!receiver)
        return result::noSuchPlayer;
    if (receiver == &player)
        return result::refused;
    return receiver->gifts.size() < giftInfo::poolSize ? result::ok : result::storeFull;
}

}  // namespace

void GameService::serveShop() {
    serve(CLGS::Select_Character_Request, &GameService::selectCharacter);
    serve(CLGS::BuyItem_Request, &GameService::buyItem);
    serve(CLGS::Insert_Item_Request, &GameService::buyItem);
    serve(CLGS::Delete_Item_Request, &GameService::deleteItem);
    // The game's word that an item has run out is not enough: it is deleted only if the server's
    // own clock agrees. contains() guards describe(), which throws for an unknown serial.
    // deleteItem() may still refuse.
    serve(CLGS::DuraCheck_Item_Request, [this](Account& player, uint32_t serial) {
        if (player.items.contains(serial) && !describe(player, serial).usable)
            deleteItem(player, serial);
    });
    serve(CLGS::Gift_Item_Request, &GameService::sendGift);
    serve(CLGS::Answer_Gift, [this](Account& player, uint8_t, uint32_t key, uint16_t answer) {
        answerGift(player, key, answer);
    });
    serve(CLGS::Update_Avatar, &GameService::wear);
    serve(CLGS::Update_ASDKEY,
          [](Account& player, auto... weapons) { player.profile.keySlots = {weapons...}; });
    serve(CLGS::GetUserNewCash, [this](Account& player) {
        tell(player, GSCL::User_New_Infor_Answer, uint32_t(player.profile.qiv));
    });
    serveExtension(extension::nameColourRequest, std::bind_front(&GameService::changeNameColour, this));
}

void GameService::sendBelongings(Account& player) {
    tell(player, GSCL::Add_Items,
         listOf(player.items | std::views::keys, [&](uint32_t serial) { return describe(player, serial); }));
    tell(player, GSCL::Add_Avatars, {player.avatar});
    tell(player, GSCL::Add_Gifts, listOf(player.gifts | std::views::values));
}

// Works once, while the profile still asks for a choice. The character already worn is changed in
// place and keeps its serial, so the avatar's character serial must be among the items or at()
// throws. The belongings are sent again afterwards because the item's code has changed.
void GameService::selectCharacter(Account& player, uint32_t character) {
    if (!player.profile.mustChooseCharacter || !isCharacter(character))
        return tell(player, GSCL::Select_Character, character, {}, {}, result::refused);
    player.profile.mustChooseCharacter = 0;
    player.items.at(uint32_t(player.avatar.character.serial)).code = character;
    player.avatar.character.item = int32_t(character);
    tell(player, GSCL::Select_Character, character, player.name(), player.profile.comment, result::ok);
    sendBelongings(player);
}

// Expects mayPay() to have agreed to the same two amounts. The notice carries the qiv balance
// alone; the new money balance is not in it.
void GameService::pay(Account& player, uint32_t price, uint32_t qivPrice) {
    player.profile.money -= int32_t(price);
    player.profile.qiv -= int32_t(qivPrice);
    tell(player, GSCL::User_New_Infor_Answer, uint32_t(player.profile.qiv));
}

/// Renting what is rented already makes the rental longer.
itemInfo GameService::grant(Account& player, uint32_t code, uint32_t days) {
    const auto owned = findItem(player, code);
    // A renewal keeps the old serial, so an avatar that wears the item still refers to it. The
    // serial is read from the iterator before items[] can insert.
    const uint32_t serial = owned == player.items.end() ? world_.nextId() : owned->first;
    OwnedItem& item = player.items[serial];
    const bool forGood = isCharacter(code) || days == 0 || days > longestRentalDays;
    // Time is added to whichever is later, the old expiry or now. With 10 days left, 30 more give
    // 40; if the rental ran out last week, they give 30 from now. For a new entry the old expiry
    // has no say. Renewing with 0 days turns the rental into an item for good.
    item = {code, forGood ? 0 : std::max(item.expiry, os::unixTime()) + days * secondsPerDay};
    return describe(player, serial);
}

void GameService::buyItem(Account& player, uint32_t code, uint32_t days, uint32_t price, uint32_t qivPrice) {
    // The clan emblem is paid for but never enters the items, so owning one already or having a
    // full store does not matter. The reply then holds just its code and price.
    const bool kept = code != specialItem::clanEmblem;
    RmiResult outcome = mayPay(player, price, qivPrice);
    if (outcome == result::ok && kept)
        outcome = mayReceive(player, code);
    // Every refusal leaves before pay(), so a failed purchase costs nothing and still gets an
    // answer.
    if (outcome != result::ok)
        return tell(player, GSCL::Insert_Item, {.code = code}, outcome);

    pay(player, price, qivPrice);
    itemInfo item = kept ? grant(player, code, days) : itemInfo{.code = code};
    // describe() leaves the price unset, so it is filled in here for the reply.
    item.price = int32_t(price);
    tell(player, GSCL::Insert_Item, item, result::ok);
}

void GameService::deleteItem(Account& player, uint32_t serial) {
    const RmiResult outcome = mayDelete(player, serial);
    if (outcome == result::ok) {
        player.items.erase(serial);
        // Wearing the current avatar again clears the place that held the erased item and picks
        // another character or kart if needed. It must follow the erase, or the item would still
        // be found.
        wear(player, player.avatar);
    }
    tell(player, GSCL::Delete_Item_Answer, serial, outcome);
}

// The receiver is looked up among the accounts by name, and a null result becomes a refusal in
// mayGive(). Payment is taken now, not when the gift is accepted, and what the receiver already
// owns is checked later by answerGift().
void GameService::sendGift(Account& player, const cstring& receiverName, const cstring& message,
                           uint32_t code, uint32_t days, uint32_t price, uint32_t qivPrice) {
    Account* receiver = world_.findAccount(receiverName);
    RmiResult outcome = mayGive(player, receiver);
    if (outcome == result::ok)
        outcome = mayPay(player, price, qivPrice);
    if (outcome != result::ok)
        return tell(player, GSCL::Gift_Item, {}, shortened(receiverName), player.profile.money, outcome);

    pay(player, price, qivPrice);
    const giftInfo gift{.key = world_.nextId(),
                        .itemCode = code,
                        .receiverIndex = receiver->index(),
                        .senderIndex = player.index(),
                        .rentalDays = uint16_t(days > longestRentalDays ? 0 : days),
                        .price = int32_t(price),
                        .receiverName = receiverName,
                        .senderName = player.name(),
                        .message = shortened(message),
                        .date = dateText()};
    receiver->gifts[gift.key] = gift;
    tell(player, GSCL::Gift_Item, gift, receiverName, player.profile.money, result::ok);
    tell(*receiver, GSCL::Add_Gifts, {gift});
}

// Any answer other than giftTaken drops the gift without granting it, and nothing is paid back
// here.
void GameService::answerGift(Account& player, uint32_t key, uint16_t answer) {
    const auto found = player.gifts.find(key);
    if (found == player.gifts.end())
        return tell(player, GSCL::Answer_Gift, {}, key, answer, result::notOwned);
    itemInfo item;
    if (const giftInfo& gift = found->second; answer == giftTaken) {
        // A refusal returns before the erase, so the gift stays and can be accepted later, for
        // example once there is room in the store.
        if (const RmiResult refusal = mayReceive(player, gift.itemCode))
            return tell(player, GSCL::Answer_Gift, {}, key, answer, refusal);
        item = grant(player, gift.itemCode, gift.rentalDays);
    }
    player.gifts.erase(found);
    tell(player, GSCL::Answer_Gift, item, key, answer, result::ok);
}

/// Only what the player owns is put on, and he is never without a character and a kart.
void GameService::wear(Account& player, const avatarInfo& wanted) {
    avatarInfo& avatar = player.avatar;
    for (int place = 0; place < avatarInfo::wornCount; ++place) {
        // Just the serial is taken from the request; the code comes from the owned item. `wanted`
        // may be the player's own avatar, as in deleteItem(), which works because each place is
        // read before it is overwritten.
        const auto owned = player.items.find(uint32_t(wanted.worn(place).serial));
        avatar.worn(place) = owned == player.items.end()
                                 ? WornItem{WornItem::nothing, WornItem::nothing}
                                 : WornItem{int32_t(owned->first), int32_t(owned->second.code)};
    }
    // These tests run after the loop, when a place whose item is not owned has already been
    // emptied. A wrong kind of item in either place is replaced too.
    if (!isCharacter(uint32_t(avatar.character.item)))
        avatar.character = firstOfKind(player, isCharacter);
    if (!isKart(uint32_t(avatar.car.item)))
        avatar.car = firstOfKind(player, isKart);

    if (Room* room = roomOf(player)) {
        Seat& seat = *room->seatOf(player);
        seat.avatar = avatar;
        tellRoom(*room, GSCL::Room_UpDataAvatar, avatar, uint32_t(seat.member.slot));
    }
}

}  // namespace vantorel::servers
