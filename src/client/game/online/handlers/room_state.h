// The room that the player is in, as the connection, the lobby and the racer records each hold it.
#pragma once

#include "client/state/game_client.h"
#include "client/state/outfit.h"

namespace vantorel {

/// Items that this game does not know are left off; an unknown character or kart becomes the first.
Outfit outfitOf(const avatarInfo& avatar);
/// The player, as a member of a room.
roomMember ownMember(const CGameClient& game, int32_t slot);

// The slots must have been checked.
void seatMember(CGameClient& game, const roomMember& member, const Outfit& outfit);
void unseatMember(CGameClient& game, int32_t slot);
void setSlotOpen(CGameClient& game, int32_t slot, bool open);
/// Forgets the link to a slot's peer; `clearCount` also forgets how many room signals he has sent.
void resetSlotEntry(CGameClient& game, int32_t slot, bool clearCount);

/// Opens the waiting room with all its places empty.
void holdRoom(CGameClient& game, const roomInfo& room, int32_t ownSlot);
/// Gives up the room, and any race in it. The player keeps the first racer record.
void dropRoom(CGameClient& game);

}  // namespace vantorel
