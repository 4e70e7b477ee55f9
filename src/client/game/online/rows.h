#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

void addGameGameclient(Rows& rows);
/// Its share of small members and record operations.
void addSmallMembers(Rows& rows);
void addGameMessenger(Rows& rows);
/// The game client's frame move and its channel-user pool, which the game shell's files own.
void addGameClientMembers(Rows& rows);
/// The set-up of the game client's pool of channel users.
void addChannelUserPool(Rows& rows);
/// The handlers of the five messages between the players of a room.
void addPeerHandlers(Rows& rows);
void installReGame();
void describeOnlineClient(ImageBuilder& image);

}  // namespace vantorel
