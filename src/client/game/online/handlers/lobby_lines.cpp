/*
 * Stores what the servers report about channels, their users and the members of listed rooms in
 * the lobby's tables. Each function checks its index, or looks for a free line, before it writes.
 */
#include "client/game/online/handlers/lobby_lines.h"

#include "client/game/lobby/room_list.h"

#include <algorithm>

namespace vantorel {
namespace {

bool isShownRow(int32_t row) {
    return row >= 0 && row < roomRows::rowCount();
}

}  // namespace

void setChannelLoad(Lobby& lobby, uint32_t channel, uint32_t users, uint32_t capacity) {
    if (channel < channelCount)
        lobby.channelTable[channel] = {users, capacity};
}

void addChannelUserLine(Lobby& lobby, std::string_view name, std::string_view clanName, int32_t experience,
                        int32_t emblemFront, int32_t emblemBack) {
    // Counted before the search, so the number can exceed the lines that are filled.
    ++lobby.channelUserList.count;
    const auto line = std::ranges::find(lobby.channelUserLines, false, &LobbyListRow::inUse);
    if (line == std::end(lobby.channelUserLines))
        return;
    *line = {};
    line->inUse = line->online = true;
    line->name = name;
    line->clanName = clanName;
    line->experience = experience;
    line->emblemFront = emblemFront;
    line->emblemBack = emblemBack;
}

void clearRoomPreview(Lobby&, int32_t row) {
    if (isShownRow(row))
        roomRows::row(row).members.clear();
}

void addRoomPreviewLine(Lobby&, int32_t row, int32_t room, const RoomPreviewLine& line) {
    // The range is tested first because row() needs a valid index. If row 2 now shows room 7, a
    // late line for room 5 is dropped.
    if (isShownRow(row) && roomRows::row(row).number == room)
        roomRows::row(row).members.push_back(line);
}

}  // namespace vantorel
