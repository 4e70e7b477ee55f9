#pragma once

#include <optional>
#include <string_view>

#include "client/state/game_client.h"

namespace vantorel {

// What the messenger server has told of friends, the clan and mail. An `add` stores a copy in place of any
// record with the same key, and answers null when the store is full. A `remove` answers whether it was there.

friendInfo* addFriend(CMessengerClient& messenger, const friendInfo& info);
friendInfo* findFriend(const CMessengerClient& messenger, uint32_t userIndex);
/// The first friend by user index with that name; a null name is the empty one. The client's callers
/// hand the name over, so it is taken by value and let go here.
friendInfo* findFriendByName(const CMessengerClient& messenger, cstring name);
/// The first friend in the store's order whose host id is that.
friendInfo* value529670(const CMessengerClient& messenger, uint32_t hostId);
bool mapHas(const CMessengerClient& messenger, uint32_t userIndex);
bool hasName(const CMessengerClient& messenger, std::string_view name);
/// The room that a friend is in; 0 for none, and for a stranger.
uint32_t valueByName(const CMessengerClient& messenger, std::string_view name);
/// The friend's name in a new 32-byte block of the client's operator new, which the caller frees; null while
/// the messenger is not connected (the block is then left allocated), and an empty text for a stranger.
char* friendNameText(const GameClient& client, uint32_t userIndex);
bool removeFriendEntry(CMessengerClient& messenger, uint32_t userIndex);
/// The first friend of that name.
bool removeByName529990(CMessengerClient& messenger, std::string_view name);
void clearFriends(CMessengerClient& messenger);

/// Of a friend or a clan member; false for null.
bool inPlayersChannel(const GameClient& client, const auto* contact) {
    return contact && contact->nation == client.game.nation && contact->channel == client.game.channel;
}

/// Whether that user leads the player's clan.
bool isClanMaster(const CMessengerClient& messenger, uint32_t userIndex);
namespace client {
/// The clan master test where the client asks it, so that a replacement of it is heard.
inline constexpr ClientFunction<0x52d080, bool(const CMessengerClient&, uint32_t)> client_52d080;
}  // namespace client
bool playerIsClanMaster(const GameClient& client);
/// Forgets everything about the player's clan.
void clearClanState(CMessengerClient& messenger);

/// Copies all but the record's own table.
void fillClanMember(clanMemberInfo& member, const clanMemberInfo& received);
clanMemberInfo* addClanMember(CMessengerClient& messenger, const clanMemberInfo& info);
clanMemberInfo* findClanMember(const CMessengerClient& messenger, uint32_t userIndex);
/// The member of that name, or 0. The client's callers hand the name over, so it is taken by value.
Ptr32<clanMemberInfo> clanMemberByName(const CMessengerClient& messenger, cstring name);
/// Also takes the member out of the clan's ranking.
/// Removes a clan member, whatever its name says, with its first ranking entry and row.
bool deleteFriend(CMessengerClient& messenger, cstring name);
void clearClanMembers(CMessengerClient& messenger);
/// Forgets the order of the clan's members by points.
void refreshClanPoints(CMessengerClient& messenger);
/// Clears the clan's own ranking, and the lobby's lines of it.
void resetMessenger(CMessengerClient& messenger);

/// A new record holding a copy of the mail with that flag, not yet in a mailbox; counts the mail.
messageInfo* makeMail(CMessengerClient& messenger, const messageInfo& mail, uint8_t flag);
/// Stores a mail record taken from the pool under its date and the mail count, by its state, never over
/// another; always true. The callers count the mail.
bool addClan(CMessengerClient& messenger, messageInfo& mail);
bool removeById(CMessengerClient& messenger, uint32_t mailId);
void clearMailbox(CMessengerClient& messenger);

/// The posts' keys follow their ids, so the newest is the last.
cstring boardPostKey(uint32_t postId);
clanBoardInfo* addBoardPost(CMessengerClient& messenger, const clanBoardInfo& post);
/// The board post under that key.
bool removeByName52fbc0(CMessengerClient& messenger, cstring key);
void clearBoard(CMessengerClient& messenger);

/// Enters a record into the requests under its user index.
void addJoinRequest(CMessengerClient& messenger, clanJoinUser& request);
/// Stores a copy of the request.
clanJoinUser* addJoinUser(CMessengerClient& messenger, const clanJoinUser& request);
bool removeJoinRequest(CMessengerClient& messenger, uint32_t userIndex);
void clearJoinRequests(CMessengerClient& messenger);

clanListEntry* addClanListEntry(CMessengerClient& messenger, const clanListEntry& entry);
/// The listed clan of that index.
bool remove5317d0(CMessengerClient& messenger, int32_t clanIndex);
void clearClanList(CMessengerClient& messenger);
/// The emblem of a listed clan. An empty name gives -1 twice; an unknown one leaves both as they are.
void clanMarkOf(const CMessengerClient& messenger, std::string_view clanName, int32_t& front, int32_t& back);

}  // namespace vantorel
