#pragma once

#include "client/containers/records/record_base.h"

namespace vantorel {

/// One channel of the channel list.
struct channelInfo {
    VirtualTable table{0x9bb6c8};
    int32_t players = 0;
    int32_t capacity = 0;
    int32_t rooms = 0;
    int32_t minExperience = 0;
    int32_t maxExperience = 0;
    uint8_t open = 0;
    uint8_t nation = 0;
    uint8_t number = 0;
    uint8_t grade = 0;  ///< Which players may enter, by their experience.

    void reset() { *this = {}; }
};
CLIENT_OFFSET(channelInfo, number, 26);
CLIENT_SIZE(channelInfo, 28);

/// A player in the current channel.
struct channelUser {
    static constexpr uint32_t poolSize = 1000;
    /// Values of `state`.
    static constexpr uint8_t gone = 0;
    static constexpr uint8_t present = 1;

    VirtualTable table{0x9bb6bc};
    cstring name{};
    int32_t userIndex = -1;
    uint32_t clanIndex = 0;
    int32_t experience = 0;
    uint32_t hostId = 0;
    uint16_t room = 0;  ///< 0 outside a room.
    uint8_t state = 0;
    cstring clanName{};

    void reset() { *this = {}; }
};
CLIENT_OFFSET(channelUser, state, 26);
CLIENT_SIZE(channelUser, 32);

struct roomInfo {
    static constexpr uint16_t waiting = 0;
    static constexpr uint16_t racing = 1;
    static constexpr uint16_t unused = 9;

    VirtualTable table{0x9bb698};
    int16_t number = 0;
    uint16_t state = unused;
    uint16_t limit = 0;  ///< The second choice of the create-room window: 10, 15, 20 or 25.
    uint8_t players = 0;
    uint8_t capacity = 8;
    uint8_t type = 0;  ///< The race mode, plus 10 in clan mode.
    uint8_t map = 0;
    uint8_t channel = nowhere;
    uint8_t laps = 0;
    cstring title{};
    cstring masterName{};
    cstring password{};
    uint8_t attribute = 0;
    std::array<uint8_t, 8> slotOpen{1, 1, 1, 1, 1, 1, 1, 1};
    uint8_t hasPassword = 0;
    uint8_t mission = 0;
    uint8_t randomMap = 0;

    /// Keeps the number and leaves no seats.
    void reset() { *this = {.number = number, .capacity = 0}; }
};
CLIENT_OFFSET(roomInfo, title, 16);
CLIENT_OFFSET(roomInfo, hasPassword, 37);
CLIENT_SIZE(roomInfo, 40);

/// A player in a room.
struct roomMember {
    VirtualTable table{0x9bb6c4};
    int32_t state = 1;
    int32_t slot = 0;  ///< The racer index.
    int32_t experience = 0;
    int32_t team = 0;
    int32_t emblemFront = 0;
    int32_t emblemBack = 0;
    uint32_t hostId = 0;
    cstring name{};
    cstring clanName{};
    int32_t userIndex = -1;
    uint32_t address = 0;  ///< IPv4, in network byte order.
    uint32_t port = 0;
    uint8_t ready = 0;
    uint8_t master = 0;
    uint8_t spectator = 0;
};
CLIENT_OFFSET(roomMember, hostId, 28);
CLIENT_OFFSET(roomMember, ready, 52);
CLIENT_SIZE(roomMember, 56);

/// A player as the preview of a room in the room list shows him.
struct roomSlotUser {
    VirtualTable table{0x9bb710};
    cstring name{};
    cstring clanName{};
    uint32_t userIndex = 0;
    int32_t experience = 0;
    int16_t emblemFront = 0;
    int16_t emblemBack = 0;
    uint8_t master = 0;
};
CLIENT_OFFSET(roomSlotUser, master, 24);
CLIENT_SIZE(roomSlotUser, 28);

/// The best time on the map that a starting race is run on.
struct startGameInfo {
    VirtualTable table{0x9bb708};
    int32_t map = 0;
    cstring recordHolder{};
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t sixtieths = 0;
    int32_t laps = 0;
    cstring recordDate{};
};
CLIENT_SIZE(startGameInfo, 32);

/// An IPv4 socket address; port and address are in network byte order.
struct PeerAddress {
    static constexpr uint16_t internetFamily = 2;

    uint16_t family = 0;
    uint16_t port = 0;
    uint32_t address = 0;
    std::array<uint8_t, 8> padding{};
};

/// Where a member of the room can be reached.
struct peerEndpoint {
    VirtualTable table{0x9bb6a4};
    uint32_t memberId = 0;
    PeerAddress publicAddress{};
    PeerAddress relayAddress{};
    PeerAddress localAddress{};
    uint8_t direct = 0;
    uint8_t relayed = 0;
    uint32_t lastHeard = 0;
    uint32_t ping = 0;

    /// Keeps the member id.
    void reset() { *this = {.memberId = memberId}; }
};
CLIENT_OFFSET(peerEndpoint, localAddress, 40);
CLIENT_SIZE(peerEndpoint, 68);

/// Bytes in a block of the game heap that the buffer does not own.
struct byteBuffer {
    VirtualTable table{0x9bb70c};
    int32_t length = 0;
    Ptr32<uint8_t> data{};
};
CLIENT_SIZE(byteBuffer, 12);

}  // namespace vantorel
