#pragma once

#include "client/containers/client_list.h"
#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/runtime/cstring.h"
#include "client/state/room_type.h"

#include <array>

namespace vantorel {

class IDirect3DTexture9;

inline constexpr int lobbyRoomRowCount = 8;
inline constexpr int roomSlotCount = 8;
inline constexpr int32_t noRoom = -1;

enum class RoomStatus : int32_t { Waiting, Playing };

/// A member of a listed room, for the room's information panel.
struct RoomPreviewLine {
    int32_t experience;
    int32_t emblemFirst;
    int32_t emblemSecond;
    bool master;
    bool secondFlag;  ///< Comes with the member; not shown.
    cstring name;
    FixedText<256> clanName;
};

struct EmblemPair {
    int32_t back;
    int32_t front;
};

/// A line of the room list.
struct RoomRow {
    bool inUse;
    CLIENT_GAP(1, 16);
    FixedText<256> title;
    int32_t number;
    RoomStatus status;
    RoomType mode;
    int32_t map;  ///< Comes with the room; not shown.
    int32_t players;
    bool hasPassword;
    bool marked;  ///< Cleared together with inUse.
    int32_t capacity;
    CLIENT_GAP(300, 312);
    EmblemPair firstClan;  ///< In the clan-race channel.
    EmblemPair secondClan;
    FixedText<128> masterClanName;
    ClientList<RoomPreviewLine> members;
};

/// What is needed to enter the room of a RoomRow; offline, a practice room.
struct RoomEntry {
    uint32_t number;
    uint32_t rawType;  ///< As the server sent it; see roomTypeFromWire().
    uint32_t players;
    uint32_t capacity;
    uint32_t map;
    Ptr32<FixedText<128>> name;
    Ptr32<FixedText<32>> password;
    uint16_t flags;
};

/// The first rows' entries. Offline they are the practice rooms, which initMessenger names.
inline constexpr Global<std::array<RoomEntry, lobbyRoomRowCount>> practiceRoom{0x9e9fb0};

/// A place of the waiting room; its player's state is the racer record of the same index.
struct RoomSlot {
    bool inUse;
    FixedText<256> name;
    FixedText<128> comment;
    CLIENT_GAP(385, 513);
    bool closed;
    CLIENT_GAP(514, 520);
    Ptr32<IDirect3DTexture9> picture;  ///< 150 x 170, drawn by drawRacerPreviews.
};

/// The choices of the create-room window.
struct NewRoom {
    RoomType type;
    int32_t sizeChoice;   ///< Capacity 2 + 2n; in the clan-race channel 4 + 2n.
    int32_t limitChoice;  ///< Sent as 10 + 5n.
};

/// The room that the player is in.
struct HeldRoom {
    FixedText<128> name;
    FixedText<128> password;  ///< Goes along with an invitation.
    int32_t number;           ///< noRoom outside a room.
    RoomType type;
    bool hasPassword;
};

}  // namespace vantorel
