#pragma once

#include "client/state/lobby.h"

namespace vantorel {

inline constexpr int32_t roomRowPitch = 53;

/// The rows of the room list: eight in the lobby object, and more while the list is taller.
namespace roomRows {

inline constexpr int32_t mostRows = 24;

int32_t rowCount();
/// Keeps the count between 8 and 24, and tells the server of a change.
void setCount(int32_t wanted);
/// Tells the server the count; false without a connection.
bool announceCount();
/// `index` is below rowCount().
RoomRow& row(int32_t index);
RoomEntry& entry(int32_t index);

}  // namespace roomRows

/// Fills a row of the list with a practice room.
void setEntryLobby(Lobby& lobby, int32_t row, int32_t number, bool inUse, std::string_view title,
                   RoomStatus status, RoomType mode);

void loadTimeAttackFrames();
void drawRoomList(Lobby& lobby);

}  // namespace vantorel
