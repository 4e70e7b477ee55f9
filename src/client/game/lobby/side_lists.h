#pragma once

// The name lists under the lobby's screens, and the rows that the messenger fills them with.

#include "client/state/lobby.h"

namespace vantorel {

void drawChannelPlayers(Lobby& lobby);
void drawLobbyFriends(Lobby& lobby);
void drawClanMembers(Lobby& lobby);
/// The members on the clan page, with their scroll buttons.
void drawPlayerList(Lobby& lobby);

// Each takes the first free row. A full list keeps its rows, but still counts the newcomer.
void addFriendListRow(Lobby& lobby, std::string_view name, std::string_view clanName, bool online,
                      int32_t experience, int32_t room, int32_t channel, int32_t emblemFront,
                      int32_t emblemBack);
void addOtherClanMemberRow(Lobby& lobby, std::string_view name, bool online, int32_t experience, int32_t room,
                           int32_t channel);
void addClanMemberRow(Lobby& lobby, std::string_view name, bool online, int32_t experience);

/// Empties a counted list: its count and every row's in-use flag.
void resetAndClearFlags(SideListState& list, std::span<LobbyListRow> rows);
void clearFriendLines(Lobby& lobby);
void clearClanMateLines(Lobby& lobby);
void clearClanMemberLines(Lobby& lobby);
void clearChannelUserLines(Lobby& lobby);
void clearGiftRows(Lobby& lobby);

/// Whether the friend list has that name.
bool hasNamedEntry(Lobby& lobby, std::string_view name);

}  // namespace vantorel
