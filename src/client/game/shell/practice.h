#pragma once

// Playing without a server.

#include "client/state/room_type.h"

#include <string_view>

namespace vantorel {

/// Dresses the player, lists the practice rooms and opens the channel choice.
void startPractice();

/// Opens the waiting room, with the player alone in it as its master.
void enterPracticeRoom(int32_t number, RoomType type, std::string_view title);
void leavePracticeRoom();

}  // namespace vantorel
