#pragma once

#include <string_view>

#include "client/state/game_client.h"
#include "client/state/room_type.h"

namespace vantorel {

// Nations and channels

void sendChangeNation(GameClient& client, uint8_t nation);
/// Both refuse, with a notice, a channel that the player's experience does not suit.
void enterChannel(GameClient& client, int32_t channel);
void changeChannel(GameClient& client, int32_t channel);
/// Leaves the channel for the channel choice.
void leaveToLobby(GameClient& client);
/// Asks for the channel list.
void updateChannelWindow(GameClient& client);
/// Tells the messenger which room the player is in; 0 for none.
void sendChangePosition(GameClient& client, uint16_t room);
/// Says something to every player of the server.
bool sendCry(GameClient& client, const cstring& text);

// The room list

/// The container's room-list filter and page, and the current room's option, each set through its client
/// address.
void setRoomListFilter(GameClient& client, uint16_t filter);
void setRoomListPage(GameClient& client, uint16_t page);
void setCurrentRoomOption(CGameClient& game, uint16_t option);
namespace client {
inline constexpr ClientFunction<0x524290, void(GameClient&, uint16_t)> setRoomListFilter;
inline constexpr ClientFunction<0x5242b0, void(GameClient&, uint16_t)> setRoomListPage;
inline constexpr ClientFunction<0x5084e0, void(CGameClient&, uint16_t)> setRoomOption;
/// The current room's type.
inline constexpr ClientFunction<0x508520, void(CGameClient&, uint8_t)> setRoomType;
}  // namespace client

void sendChannelTotalRoomNumber(GameClient& client);
/// Pages count from 1.
bool sendRoomListPage(GameClient& client, int16_t filter, uint16_t page);
void requestRoomPage(GameClient& client);
/// Back to the first page, under the lobby's filter.
void resetPage(GameClient& client);
void nextRoomPage(GameClient& client);
void previousRoomPage(GameClient& client);
/// Asks who is in the room of a row.
void sendRoomRequestRoomMember(GameClient& client, int32_t row, int32_t room);

// Entering and leaving a room

/// `unusedX` and `unusedY` are not read; the create-room window passes 0 and 1000.
void createRoom(GameClient& client, RoomType type, int32_t sizeChoice, int32_t limitChoice, int32_t unusedX,
                int32_t unusedY, std::string_view title, std::string_view password);
/// Asks to enter a room without a password; the third argument is not read.
bool sendEnterRoom(GameClient& client, uint16_t room, const char* unusedPassword);
namespace client {
inline constexpr ClientFunction<0x524730, decltype(vantorel::sendEnterRoom)> sendEnterRoom;
}  // namespace client
/// Leaves the room that the player is in first.
bool sendEnterRoomPassword(GameClient& client, uint16_t room, std::string_view password);
/// Follows a friend or a clan member of this channel into a room. False when that is not possible.
bool selectByEmblem(GameClient& client, std::string_view name);
void sendRoomQuickJoin(GameClient& client, uint32_t mode);
/// Leaves the room for the room list.
void enterChannelScreen(GameClient& client);

// The waiting room

bool sendChangeMap(GameClient& client, uint8_t map);
bool sendChangeTeam(GameClient& client, uint8_t team);
bool sendChangeLap(GameClient& client, uint8_t laps);
bool sendChangeRandomMap(GameClient& client, uint8_t random);
/// Changes the room's type.
bool sendItem(GameClient& client, RoomType type);
/// Whether the room's type is in the upper of its two ranges.
bool hasClanType(const GameClient& client);
/// Switches it to the other range.
void sendRoundItem(GameClient& client);
/// Removes the player in a slot; an empty slot is closed.
bool sendKickedRoom(GameClient& client, uint32_t slot);
bool sendOpenSlotRoom(GameClient& client, uint32_t slot);
bool sendRoomConnectOk(GameClient& client, uint8_t connected);
bool sendReadyGame(GameClient& client, bool ready);
bool sendStartGame(GameClient& client);

// Around a race

/// -1 for no mission.
bool sendMissionRequest(GameClient& client, int8_t mission);
void sendGameReadyNotify(GameClient& client);
void sendGotoWaitRoomNotify(GameClient& client);
/// Recommends another racer; only the player's own chat hears of it.
void voteKick(GameClient& client, int32_t slot);

}  // namespace vantorel
