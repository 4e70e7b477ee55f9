#pragma once

// The name lists under the lobby's screens, and the rows that the messenger fills them with.

#include "client/host/calls.h"
#include "client/state/lobby.h"

#include <span>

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

/// Empties a counted list: its count, and the in-use flag of its first `rows` lines. The rest of a line keeps
/// its old bytes until it is written again.
template <SideListState Lobby::*list, LobbyListRow (Lobby::*lines)[listRowCount], size_t rows>
void resetAndClearFlags(Lobby& lobby) {
    (lobby.*list).count = 0;
    for (LobbyListRow& line : std::span(lobby.*lines).first(rows))
        line.inUse = false;
}
inline constexpr auto clearFriendLines =
    resetAndClearFlags<&Lobby::friendList, &Lobby::friendLines, friendLineCount>;
inline constexpr auto clearClanMateLines =
    resetAndClearFlags<&Lobby::clanMateList, &Lobby::clanMateLines, listRowCount>;
void clearClanMemberLines(Lobby& lobby);
void clearChannelUserLines(Lobby& lobby);
void clearGiftRows(Lobby& lobby);
namespace client {
inline constexpr ClientFunction<0x471c30, void(Lobby&)> clearGiftRows;
}  // namespace client

/// Whether the friend list has that name.
bool hasNamedEntry(Lobby& lobby, std::string_view name);

}  // namespace vantorel
