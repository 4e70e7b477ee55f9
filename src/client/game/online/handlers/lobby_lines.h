// The lobby's lines about channels and rooms.
#pragma once

#include "client/state/lobby.h"

namespace vantorel {

/// Ignores a channel that the lobby does not have.
void setChannelLoad(Lobby& lobby, uint32_t channel, uint32_t users, uint32_t capacity);
/// Takes the first free line; a full list only counts the player.
void addChannelUserLine(Lobby& lobby, std::string_view name, std::string_view clanName, int32_t experience,
                        int32_t emblemFront, int32_t emblemBack);

/// Both do nothing for a row that is not shown; a line is added only while the row still has that room.
void clearRoomPreview(Lobby& lobby, int32_t row);
void addRoomPreviewLine(Lobby& lobby, int32_t row, int32_t room, const RoomPreviewLine& line);

}  // namespace vantorel
