#pragma once

#include "client/state/lobby.h"

namespace vantorel {

/// Fills a row of the list with a practice room.
void setEntryLobby(Lobby& lobby, int32_t row, int32_t number, bool inUse, std::string_view title,
                   RoomStatus status, RoomType mode);

}  // namespace vantorel
