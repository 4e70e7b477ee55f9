#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/state/lobby.h"

namespace vantorel {

/// Builds the lobby's strings and lists in fresh memory.
Lobby& constructRoomInterface(Lobby& lobby);
/// Gives the lobby its first values, its render targets and its pictures.
void initLobby(Lobby& lobby, ID3DXSprite* sprite);
/// Empties the tables of the clan, mail, gift and ranking pages, but for a few sample rows.
Lobby& resetLobbyLists(Lobby& lobby);

/// One frame of the current screen, inside the scene.
void drawLobby(Lobby& lobby);

void addGameLobby(Rows& rows);
/// The rows of the support group and of the game client that serve the lobby's own members: the room
/// interface's construction and destruction, and the clear of the channel's player lines.
void addLobbyMembers(Rows& rows);
/// The set-up and release of the room list's rows.
void addRoomRowSetUps(Rows& rows);
void describeLobby(ImageBuilder& image);

}  // namespace vantorel
