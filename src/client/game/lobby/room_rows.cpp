#include "client/game/lobby/room_list.h"
#include "client/game/online/room_requests.h"
#include "client/net/net_client.h"
#include "client/runtime/memory.h"

#include <algorithm>

namespace vantorel {
namespace roomRows {
namespace {

constexpr uint16_t rowCountMessage = 0xfcd4;
constexpr int32_t extraCount = mostRows - lobbyRoomRowCount;

struct ExtraRows {
    RoomRow rows[extraCount]{};
    RoomEntry entries[extraCount]{};
    FixedText<128> names[extraCount]{};
    FixedText<32> passwords[extraCount]{};
};

int32_t count = lobbyRoomRowCount;
ExtraRows* extra = nullptr;  ///< Made when the list first grows, and kept.

void makeExtraRows() {
    extra = gameNew<ExtraRows>();
    for (int32_t n = 0; n < extraCount; ++n) {
        extra->entries[n].capacity = roomSlotCount;
        extra->entries[n].name = &extra->names[n];
        extra->entries[n].password = &extra->passwords[n];
    }
}

}  // namespace

int32_t rowCount() {
    return count;
}

void setCount(int32_t wanted) {
    wanted = std::clamp(wanted, lobbyRoomRowCount, mostRows);
    if (wanted == count)
        return;
    if (!extra)
        makeExtraRows();
    for (int32_t index = wanted; index < count; ++index)
        row(index).inUse = row(index).marked = false;
    count = wanted;

    if (announceCount() && app().netMode)
        requestRoomPage(gameClient());
}

bool announceCount() {
    const uint8_t body[] = {uint8_t(count)};
    return sendGameExtension(rowCountMessage, body);
}

RoomRow& row(int32_t index) {
    return index < lobbyRoomRowCount ? lobby().roomRows[index] : extra->rows[index - lobbyRoomRowCount];
}

RoomEntry& entry(int32_t index) {
    return index < lobbyRoomRowCount ? (*practiceRoom)[size_t(index)]
                                     : extra->entries[index - lobbyRoomRowCount];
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
