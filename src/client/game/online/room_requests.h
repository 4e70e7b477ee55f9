#pragma once

#include "client/state/game_client.h"
#include "client/state/room_type.h"

namespace vantorel {

void changeChannel(GameClient& client, int32_t channel);
/// Leaves the channel for the channel choice.
void leaveToLobby(GameClient& client);
/// Asks for the channel list.
void updateChannelWindow(GameClient& client);

void sendChannelTotalRoomNumber(GameClient& client);
void requestRoomPage(GameClient& client);
/// Back to the first page, under the lobby's filter.
void resetPage(GameClient& client);
void nextRoomPage(GameClient& client);
void previousRoomPage(GameClient& client);

void createRoom(GameClient& client, RoomType type, int32_t sizeChoice, int32_t limitChoice,
                std::string_view title, std::string_view password);
void sendRoomQuickJoin(GameClient& client, uint32_t mode);
/// Leaves the room for the room list.
void enterChannelScreen(GameClient& client);

bool sendChangeMap(GameClient& client, uint8_t map);
bool sendReadyGame(GameClient& client, bool ready);
bool sendStartGame(GameClient& client);
void sendGotoWaitRoomNotify(GameClient& client);

}  // namespace vantorel
