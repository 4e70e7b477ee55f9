#pragma once

#include "client/containers/records/record_base.h"

namespace vantorel {

/// The player's own data, from the game server's logon answer.
struct logonInfo {
    VirtualTable table{0x9bb6a0};
    uint32_t userIndex = 0;
    cstring name{};
    int16_t level = 0;
    int32_t experience = 0;
    int32_t money = 0;
    int32_t qiv = 0;                       ///< Balance of the QIV shop.
    std::array<uint32_t, 2> trophyMask{};  ///< Owned trophies, low word first.
    int32_t recommendationsLeft = 0;
    std::array<int32_t, 4> keySlots{};  ///< The weapons on the four keys.
    uint32_t clanIndex = 0;
    uint16_t character = 0;
    cstring clanName{};
    cstring comment{};
    uint8_t mustChooseCharacter = 0;
    uint32_t hostId = 0;
    uint8_t accessLevel = 0;

    uint64_t ownedTrophies() const { return uint64_t(trophyMask[1]) << 32 | trophyMask[0]; }
    /// Shares its word with the upper half of the trophy mask.
    uint32_t recommendationsReceived() const { return trophyMask[1]; }
    void reset() { *this = {}; }
};
CLIENT_OFFSET(logonInfo, trophyMask, 28);
CLIENT_OFFSET(logonInfo, character, 60);
CLIENT_OFFSET(logonInfo, hostId, 76);
CLIENT_SIZE(logonInfo, 84);

/// One thing worn: the serial of the owned item and its item number.
struct WornItem {
    static constexpr int32_t nothing = -666;  ///< The item number of an empty place on the wire.

    int32_t serial = 0;
    int32_t item = 0;
};

/// What a player drives and wears.
struct avatarInfo {
    VirtualTable table{0x9bb69c};
    uint32_t userIndex = 0;
    uint32_t hostId = 0;
    WornItem character{};
    WornItem car{};
    uint8_t selected = 0;
    std::array<WornItem, 7> accessories{};

    /// The nine places in the order of a racer's worn items: character, car, accessories.
    static constexpr int wornCount = 9;
    WornItem& worn(int place) {
        return place == 0 ? character : place == 1 ? car : accessories[size_t(place - 2)];
    }
    const WornItem& worn(int place) const { return const_cast<avatarInfo&>(*this).worn(place); }

    /// Keeps the accessories.
    void reset() { *this = {.accessories = accessories}; }
};
CLIENT_OFFSET(avatarInfo, character, 12);
CLIENT_OFFSET(avatarInfo, accessories, 32);
CLIENT_SIZE(avatarInfo, 88);

// Pooled arrays begin four bytes into their block, so the double cannot ask for more than that.
#pragma pack(push, 4)
/// An item the player owns.
struct itemInfo {
    static constexpr uint32_t poolSize = 100;

    VirtualTable table{0x6c2378};
    uint32_t tablePadding = 0;
    uint32_t ownerIndex = 0;
    uint32_t code = 0;  ///< The shop's item code.
    cstring expiryDate{};
    uint16_t category = 0;
    int16_t usesLeft = 0;
    uint16_t rentalDays = 0;
    uint16_t counted = 0;  ///< Not 0: runs out by uses; 0: runs until its expiry date.
    int32_t price = 0;
    int32_t quantity = 0;
    uint32_t secondsPadding = 0;
    double secondsLeft = 0;
    uint32_t giverIndex = 0;
    uint32_t serial = 0;  ///< The server's index of this item; the key of the owned items.
    uint8_t usable = 0;   ///< 0 once used up or expired.
    uint8_t expiryNoticeWanted = 0;
    cstring name{};
    cstring purchaseDate{};
    uint32_t flags = 0;
    cstring ownerName{};
    uint32_t endPadding = 0;

    void reset() { *this = {}; }
};
#pragma pack(pop)
CLIENT_OFFSET(itemInfo, counted, 26);
CLIENT_OFFSET(itemInfo, secondsLeft, 40);
CLIENT_OFFSET(itemInfo, name, 60);
CLIENT_SIZE(itemInfo, 80);

/// The client's copy of an item in raw memory, its texts counted once more.
itemInfo& copyItemInfo(itemInfo& item, const itemInfo& source);
/// The client's assignment of an item. Both leave the words after the virtual table, before the seconds
/// and at the end as the destination held them.
itemInfo& itemInfoAssign(itemInfo& item, const itemInfo& source);

/// An item that another player has sent and that waits for an answer.
struct giftInfo {
    static constexpr uint32_t poolSize = 50;

    VirtualTable table{0x9bb6c0};
    uint32_t key = 0;
    uint32_t itemCode = 0;
    uint32_t receiverIndex = 0;
    uint32_t senderIndex = 0;
    uint16_t rentalDays = 0;
    int32_t price = 0;
    uint32_t state = 0;
    cstring receiverName{};
    cstring senderName{};
    cstring itemName{};
    cstring message{};
    cstring date{};

    /// Keeps the key.
    void reset() { *this = {.key = key}; }
};
CLIENT_OFFSET(giftInfo, receiverName, 32);
CLIENT_SIZE(giftInfo, 52);

/// One line of the player or the clan ranking.
struct rankInfo {
    VirtualTable table{0x9bb6b8};
    int16_t position = 0;
    int16_t emblemFront = 0;
    int16_t emblemBack = 0;
    int32_t points = 0;
    uint32_t index = 0;  ///< Of the player or the clan.
    cstring name{};
    cstring clanName{};

    void reset() { *this = {}; }
};
CLIENT_OFFSET(rankInfo, points, 12);
CLIENT_SIZE(rankInfo, 28);

/// One of the three best times on a map for a number of laps.
struct rankEntry {
    VirtualTable table{0x9bb714};
    int32_t map = 0;
    int32_t laps = 0;
    int32_t place = 0;  ///< 1 to 3.
    cstring name{};
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t sixtieths = 0;
    int32_t experience = 0;
    cstring clanName{};
    cstring date{};
};
CLIENT_OFFSET(rankEntry, minutes, 20);
CLIENT_SIZE(rankEntry, 44);

}  // namespace vantorel
