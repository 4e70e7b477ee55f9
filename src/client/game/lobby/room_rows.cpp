/*
 * Holds the rows of the room list in two stretches: the first ones in the lobby object and the
 * practice room's entries, the others in blocks made when the list first grows. Callers use one
 * index and need not know where a row lives. A change of the count clears the rows that drop out,
 * tells the server, and then asks for the room page again.
 */
#include "client/game/lobby/room_list.h"
#include "client/game/online/room_requests.h"
#include "client/net/net_client.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/memory.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace vantorel {
namespace roomRows {
namespace {

constexpr uint16_t rowCountMessage = 0xfcd4;
constexpr int32_t extraCount = mostRows - lobbyRoomRowCount;

constexpr Address rowConstructor = 0x417c90;

int32_t count = lobbyRoomRowCount;
// Made when the list first grows, and kept.
RoomRow* extraRows = nullptr;
RoomEntry* extraEntries = nullptr;

void* clearedBlock(uint32_t size) {
    return std::memset(clientNewArray(size), 0, size);
}

/// The rows are cleared before they are built, so that a row the server has not yet filled shows nothing.
void makeExtraRows() {
    // Both blocks are made at once for the largest list, so growing further never moves a row.
    extraRows = static_cast<RoomRow*>(clearedBlock(sizeof(RoomRow) * extraCount));
    client::constructEach(extraRows, sizeof(RoomRow), extraCount, rowConstructor);
    extraEntries = static_cast<RoomEntry*>(clearedBlock(sizeof(RoomEntry) * extraCount));
    for (RoomEntry& entry : std::span(extraEntries, extraCount)) {
        entry.capacity = roomSlotCount;
        entry.name = static_cast<FixedText<128>*>(clearedBlock(sizeof(FixedText<128>)));
        entry.password = static_cast<FixedText<32>*>(clearedBlock(sizeof(FixedText<32>)));
    }
}

}  // namespace

int32_t rowCount() {
    return count;
}

void setCount(int32_t asked) {
    const int32_t wanted = std::clamp(asked, lobbyRoomRowCount, mostRows);
    if (wanted == count)
        return;
    if (asked > lobbyRoomRowCount && !extraRows)
        makeExtraRows();
    // Going from 20 rows to 12 clears rows 12 to 19, so a list that grows again later does not
    // show their old rooms.
    for (int32_t index = wanted; index < count; ++index)
        row(index).inUse = row(index).marked = false;
    count = wanted;

    // The count goes out before the page is requested. In practice mode there is no page to ask
    // for.
    if (announceCount() && app().netMode)
        requestRoomPage(gameClient());
}

bool announceCount() {
    const uint8_t body[] = {uint8_t(count)};
    return sendGameExtension(rowCountMessage, body);
}

RoomRow& row(int32_t index) {
    // With eight rows in the lobby, index 8 is extraRows[0]. Until the list has grown, just the
    // indices below eight are valid.
    return index < lobbyRoomRowCount || !extraRows ? lobby().roomRows[index]
                                                   : extraRows[index - lobbyRoomRowCount];
}

RoomEntry& entry(int32_t index) {
    return index < lobbyRoomRowCount || !extraEntries ? (*practiceRoom)[size_t(index)]
                                                      : extraEntries[index - lobbyRoomRowCount];
}

}  // namespace roomRows

void setEntryLobby(Lobby&, int32_t row, int32_t number, bool inUse, std::string_view title, RoomStatus status,
                   RoomType mode) {
    RoomRow& room = roomRows::row(row);
    room.inUse = inUse;
    room.number = number;
    room.title = title;
    room.status = status;
    room.mode = mode;
    room.players = row;
    room.capacity = roomSlotCount;
}

}  // namespace vantorel
