// Keeping what the game server sends. An `add` stores a copy in place of any record with the same key, and
// answers null, dropping the record, when the pool is empty.
#pragma once

#include "client/state/game_client.h"

#include <span>

namespace vantorel {

/// Copies the fields that a received record gives, in this order; the others, the virtual table among
/// them, keep what the record held.
namespace client {
/// The takes of the connections' record pools: null when the pool is empty.
inline constexpr ClientFunction<0x507af0, giftInfo*(CGameClient&)> newGift;
inline constexpr ClientFunction<0x5077d0, itemInfo*(CGameClient&)> newItem;
inline constexpr ClientFunction<0x5073e0, channelUser*(CGameClient&)> newChannelUser;
inline constexpr ClientFunction<0x52ea70, messageInfo*(CMessengerClient&)> newMail;
inline constexpr ClientFunction<0x52f9d0, clanBoardInfo*(CMessengerClient&)> newBoardPost;
inline constexpr ClientFunction<0x5306a0, clanJoinUser*(CMessengerClient&)> newJoinRequest;
}  // namespace client

template <class Record, auto... Fields>
void copyFields(Record& to, const Record& from) {
    ((to.*Fields = from.*Fields), ...);
}

giftInfo* addGift(CGameClient& game, const giftInfo& gift);
void removeGift(CGameClient& game, uint32_t key);
void clearGifts(CGameClient& game);

/// A copy of the item, in the record already stored under its serial or a new one; `insertItem` stores
/// it. `apply` also gives the player the weapon or the key slot that the item stands for.
itemInfo* makeItem(CGameClient& game, const itemInfo& item, bool apply);
void insertItem(CGameClient& game, itemInfo& item);
/// Makes the item with `apply`, and stores it.
itemInfo* addItem(CGameClient& game, const itemInfo& item);
/// Takes that away again, unless another copy of the item remains.
void removeItem(CGameClient& game, uint32_t serial);
void clearItems(CGameClient& game);

channelUser* addChannelUserEntry(CGameClient& game, const channelUser& user);
/// Adds the user's line to the lobby, then stores the user; answers whether the user was stored.
bool addChannelUser(CGameClient& game, const channelUser& user, std::string_view name,
                    std::string_view clanName, int32_t emblemFront, int32_t emblemBack);
void removeChannelUser(CGameClient& game, int32_t userIndex);
void clearChannelUsers(CGameClient& game);

/// Rows that were not sent become empty; those beyond the table are dropped.
void fillRankTable(std::span<rankInfo> table, const ClientVector<rankInfo>& received);
/// Drops a speed record that has no place in the race HUD's table.
void setRecord(const rankEntry& entry);

}  // namespace vantorel
