#pragma once

#include "client/containers/records/peer_signals.h"
#include "client/state/game_client.h"
#include "wire/protocol.h"

namespace vantorel {

// What arrives from the other players of the room. Nothing that they send is trusted.

void udpChat(CGameClient& game, const cstring& text, uint32_t colour);
void udpRoomSignal(CGameClient& game, const roomSignal& signal);
void udpRacingSignal(CGameClient& game, const racingSignal& signal);
void udpItemAttack(CGameClient& game, HostId sender, uint32_t kind, uint32_t attacker, uint32_t target,
                   uint32_t x, uint32_t y, uint32_t z, uint32_t v7, uint32_t v8, uint32_t v9);
void udpCrashReport(CGameClient& game, HostId sender, uint32_t kind, uint32_t attacker, uint32_t victim);

}  // namespace vantorel
