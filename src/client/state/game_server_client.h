#pragma once

#include "client/containers/client_list.h"
#include "client/containers/client_map.h"
#include "client/containers/client_vector.h"
#include "client/containers/object_pool.h"
#include "client/state/connection_parts.h"

namespace vantorel {

inline constexpr int peerSlotCount = 8;

/// The link to the player in one place of the room.
struct peerSlot {
    int32_t relay;  ///< 1: signals go through the server.
    bool punching;
    int32_t punchTries;  ///< Starts at 30.
    uint32_t holeAnswers;
    uint32_t roomSignals;  ///< Received from this place.
    bool active;           ///< Somebody is there.
    bool asked;
    bool answered;
    uint32_t connectionOk;
    uint32_t connectionChecks;
    bool checking;
    uint32_t stamp;  ///< timeGetTime.
    uint32_t hostId;
    int32_t count;
    int32_t relayToMe;
    cstring account;
    PeerAddress address;
};

/// The connection to the game server and, through it, to the peers of the room.
struct CGameClient {
    Tolva::INetClientEvent events;
    GSCL::Stub stub;
    CLPE::Stub peerStub;
    uint16_t spareWord;  ///< This and the other spare fields are cleared at start and read by nothing.
    uint8_t spareByte;
    CLIENT_GAP(43, 170);
    bool racing;
    bool gameReady;      ///< The game-ready notice was sent.
    int32_t spareIndex;  ///< Always -1.
    int32_t spareCount;
    CRITICAL_SECTION lock;
    bool spareFlag;
    CLIENT_GAP(205, 208);
    peerEndpoint localEndpoint;
    uint8_t spareBytes[2];
    CLIENT_GAP(278, 280);
    ClientVector<peerEndpoint> endpoints;  ///< Of the room's members.
    logonInfo logon;
    CLIENT_GAP(380, 384);
    int32_t timeOffset;  ///< Seconds added to the clock when an item's expiry is checked.
    CLIENT_GAP(388, 392);
    uint32_t inRoom;  ///< Not 0 while the player is in a room.
    uint8_t roomOption;
    CLIENT_GAP(397, 404);
    uint32_t deferredStep;  ///< The handlers that leave work to the upkeep set it back to 0.
    bool positionChangePending;
    bool avatarCheckPending;  ///< Waits for avatarConfirmed.
    bool itemDurationsPending;
    bool avatarSendPending;
    bool avatarConfirmed;
    bool leftRoomPending;  ///< A second position change.
    bool hasFourthSlot;    ///< Shown by "/IsF".
    bool spareFlag2;
    int32_t ownRank;
    int32_t ownPoints;
    uint16_t dateCheckMode;  ///< From the logon answer.
    uint8_t nation;          ///< Or nowhere.
    uint8_t channel;         ///< Or nowhere.
    uint16_t roomNumber;     ///< 0xffff at first, 0 after leaving a room or a channel.
    bool crossConnect;
    int16_t roomFilter;
    uint16_t roomPage;
    uint16_t roomPageCount;
    Ptr32<channelUser> channelUserArray;
    Ptr32<itemInfo> itemArray;
    avatarInfo avatar;
    roomInfo room;
    bool slotOpen[peerSlotCount];
    peerSlot peers[peerSlotCount];
    Ptr32<giftInfo> giftArray;
    ClientDeque<Ptr32<channelUser>> freeChannelUsers;
    ClientDeque<Ptr32<itemInfo>> freeItems;
    ClientDeque<Ptr32<giftInfo>> freeGifts;
    ClientMap<int32_t, Ptr32<channelUser>> channelUsers;  ///< By user index.
    ClientMap<int32_t, roomMember> lobbyMembers;
    ClientMap<int32_t, roomMember> roomMembers;
    ClientMap<int32_t, Ptr32<itemInfo>> items;  ///< The owned ones, by serial.
    ClientMap<int32_t, Ptr32<giftInfo>> gifts;  ///< By key.
    ClientVector<avatarInfo> avatars;
    ClientList<channelInfo> channels;
    FixedText<64> serverText;
    rankInfo topRanks[topRankCount];
    rankInfo extraRanks[extraRankCount];
    uint32_t rankCount;  ///< Starts at topRankCount.
    uint32_t rankPage;
    cstring city;
    cstring country;  ///< From the logon answer.
    Ptr32<Tolva::CNetClient> netClient;
    CLGS::Proxy proxy;
    CLPE::Proxy peerProxy;
    uint32_t hostId;      ///< The player's own.
    int32_t groupHostId;  ///< Of the room's peer group.
    bool joined;
    cstring serverHost;
    uint16_t serverPort;
    Ptr32<GameClient> owner;

    objectPool<channelUser> channelUserPool() { return {channelUserArray, freeChannelUsers}; }
    objectPool<itemInfo> itemPool() { return {itemArray, freeItems}; }
    objectPool<giftInfo> giftPool() { return {giftArray, freeGifts}; }
};

}  // namespace vantorel
