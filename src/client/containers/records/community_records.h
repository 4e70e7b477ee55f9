#pragma once

#include "client/containers/client_map.h"
#include "client/containers/records/record_base.h"

namespace vantorel {

/// A friend's character in brief.
struct avatarLook {
    uint16_t character = 0;
    uint16_t car = 0;
    uint32_t colour = 0;
    std::array<uint8_t, 8> parts{};
};
CLIENT_SIZE(avatarLook, 16);

struct friendInfo {
    static constexpr uint32_t poolSize = 250;
    /// Values of `relation`.
    static constexpr uint8_t accepted = 1;
    static constexpr uint8_t awaitsAnswer = 10;

    VirtualTable table{0x9bb720};
    int16_t room = 0;  ///< 0 outside a room.
    uint32_t userIndex = 0;
    uint32_t hostId = 0;
    cstring name{};
    avatarLook look{};
    uint8_t nation = nowhere;
    uint8_t channel = nowhere;
    uint8_t online = 0;
    uint8_t relation = 0;
    int32_t points = 0;
    cstring date{};
    cstring clanName{};

    /// Keeps the look.
    void reset() { *this = {.look = look, .nation = 0, .channel = 0}; }
};
CLIENT_OFFSET(friendInfo, nation, 36);
CLIENT_SIZE(friendInfo, 52);

/// A mail.
struct messageInfo {
    static constexpr uint32_t poolSize = 100;

    VirtualTable table{0x9bb728};
    uint32_t id = 0;
    uint32_t senderIndex = 0;
    uint32_t receiverIndex = 0;
    uint8_t flag = 0;   ///< Set by the handler that stores the mail.
    uint8_t state = 0;  ///< Chooses the mailbox: 1 has one of its own, 0 and 2 share the other.
    cstring senderName{};
    cstring text{};
    cstring date{};

    /// Keeps the id.
    void reset() { *this = {.id = id}; }
};
CLIENT_OFFSET(messageInfo, state, 17);
CLIENT_SIZE(messageInfo, 32);

/// A clan's results in one kind of race.
struct ClanResults {
    int32_t points = 0;
    int32_t wins = 0;
    int32_t losses = 0;
};

struct clanInfo {
    VirtualTable table{0x9bb718};
    uint32_t clanIndex = 0;
    uint32_t masterIndex = 0;
    int32_t memberCount = 0;
    int32_t maxMembers = 0;
    int32_t level = 0;
    int32_t experience = 0;
    int32_t money = 0;
    int32_t rank = 0;
    int32_t previousRank = 0;
    ClanResults itemRaces{};
    ClanResults speedRaces{};
    int16_t emblemFront = 0;
    int16_t emblemBack = 0;
    std::array<int16_t, 5> ownedEmblems{};
    int16_t clanRaceWins = 0;
    int16_t clanRaceLosses = 0;
    cstring name{};
    cstring masterName{};
    cstring foundedDate{};
    cstring introduction{};
    cstring welcomeText{};
    uint8_t valid = 0;    ///< 1 once the server has filled the record.
    uint8_t optionA = 0;  ///< The options of the clan administration window.
    uint8_t optionB = 0;
    uint8_t optionC = 0;
    uint8_t state = 0;
    uint8_t grade = 0;

    void reset() { *this = {}; }
};
CLIENT_OFFSET(clanInfo, itemRaces, 40);
CLIENT_OFFSET(clanInfo, clanRaceWins, 78);
CLIENT_OFFSET(clanInfo, grade, 109);
CLIENT_SIZE(clanInfo, 112);

struct clanMemberInfo {
    static constexpr uint32_t poolSize = 100;

    VirtualTable table{0x9bb724};
    uint32_t clanIndex = 0;
    uint32_t userIndex = 0;
    cstring clanName{};
    cstring name{};
    int16_t grade = 0;
    int32_t points = 0;
    int32_t money = 0;
    int32_t clanPoints = 0;
    uint32_t hostId = 0;
    ClanResults itemRaces{};
    ClanResults speedRaces{};
    uint8_t nation = nowhere;
    uint8_t channel = nowhere;
    int16_t room = 0;  ///< 0 outside a room.
    int16_t clanRaceWins = 0;
    int16_t clanRaceLosses = 0;
    int16_t level = 0;
    cstring date{};  ///< Of joining.
    int16_t rank = 0;
    uint8_t online = 0;

    void reset() { *this = {}; }
};
CLIENT_OFFSET(clanMemberInfo, clanPoints, 32);
CLIENT_OFFSET(clanMemberInfo, nation, 64);
CLIENT_OFFSET(clanMemberInfo, online, 82);
CLIENT_SIZE(clanMemberInfo, 84);

/// A post on the clan's board.
struct clanBoardInfo {
    static constexpr uint32_t poolSize = 100;

    VirtualTable table{0x9bb71c};
    uint32_t id = 0;
    uint32_t clanIndex = 0;
    uint32_t authorIndex = 0;
    uint8_t isNotice = 0;
    cstring author{};
    cstring text{};
    cstring date{};

    /// Keeps the id.
    void reset() { *this = {.id = id}; }
};
CLIENT_OFFSET(clanBoardInfo, author, 20);
CLIENT_SIZE(clanBoardInfo, 32);

/// A request to join the player's clan.
struct clanJoinUser {
    static constexpr uint32_t poolSize = 20;

    uint32_t clanIndex = 0;
    uint32_t userIndex = 0;
    cstring name{};
    cstring date{};
    cstring text{};

    void reset() { *this = {}; }
};
CLIENT_SIZE(clanJoinUser, 20);

/// Where the messenger keeps the requests to join the player's clan: a pool, its free list and the map of
/// the requests in use, found by the applicant's user index.
struct joinRequestStore {
    /// The requester's user index as ten digits, so that the names sort as the numbers do.
    using Key = cstring;
    using Map = ClientMap<Key, Ptr32<clanJoinUser>>;
    static constexpr uint32_t arrayAt = 504, freeListAt = 3696, mapAt = 3716;  ///< In the messenger.
};

/// One clan of the clan list.
struct clanListEntry {
    static constexpr uint32_t poolSize = 500;

    VirtualTable table{0x9bb72c};
    uint32_t clanIndex = 0;
    int32_t memberCount = 0;
    int32_t points = 0;
    int16_t emblemFront = 0;
    int16_t emblemBack = 0;
    cstring name{};
    cstring masterName{};
    cstring introduction{};
    uint8_t closed = 1;  ///< 1: takes no requests to join.

    void reset() { *this = {}; }
};
CLIENT_OFFSET(clanListEntry, closed, 32);
CLIENT_SIZE(clanListEntry, 36);

/// An invitation to the player to join a clan.
struct clanInvitation {
    VirtualTable table{0x9bb730};
    uint32_t id = 0;
    uint32_t clanIndex = 0;
    uint32_t senderIndex = 0;
    cstring clanName{};
    cstring senderName{};
    cstring text{};

    /// Keeps the id.
    void reset() { *this = {.id = id}; }
};
CLIENT_SIZE(clanInvitation, 28);

}  // namespace vantorel
