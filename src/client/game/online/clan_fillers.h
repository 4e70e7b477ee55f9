#pragma once

// The game client's refills of the lobby's clan screens from what the messenger holds.

#include "client/host/calls.h"
#include "client/host/registry.h"
#include "client/state/game_client.h"

namespace vantorel {

/// The clan page: its texts, numbers, emblem, lines and members.
void fillClanScreen(GameClient& client);
/// The clan member side list.
void fillClanMemberPoints(GameClient& client);

namespace client {
inline constexpr ClientFunction<0x5225b0, decltype(fillClanScreen)> fillClanScreen;
inline constexpr ClientFunction<0x523180, decltype(fillClanMemberPoints)> fillClanMemberPoints;
}  // namespace client

void addClanFillers(Rows& rows);

}  // namespace vantorel
