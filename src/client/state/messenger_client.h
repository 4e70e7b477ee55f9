#pragma once

#include "client/containers/client_map.h"
#include "client/containers/object_pool.h"
#include "client/state/connection_parts.h"

namespace vantorel {

inline constexpr int clanRankRowCount = 100;
inline constexpr int mailPageEntryCount = 15;

/// ClanState, as the messenger server keeps it.
enum class ClanStanding : uint8_t { None, Member, RequestPending };

/// A row of the mailbox page that is shown.
struct MailPageEntry {
    int32_t row;
    uint32_t mailId;
    cstring sender;
    bool inUse;
};

/// A clan member in the clan's own ranking.
struct clanRankRow {
    uint32_t userIndex;
    int32_t rank;  ///< How many members have more points.
    int32_t points;
    cstring name;
    bool inUse;
};

/// The connection to the messenger server: friends, the clan and mail.
struct CMessengerClient {
    Tolva::INetClientEvent events;
    MSCL::Stub stub;
    CLPE2::Stub clanChatStub;
    logonInfo self;
    ClanStanding hasClan;
    int32_t spareIndex;  ///< Always -1.
    clanInfo clan;
    Ptr32<clanMemberInfo> clanMemberArray;
    CLIENT_GAP(248, 256);
    int16_t tieCounters[clanRankRowCount];  ///< Rows already placed at each rank.
    uint16_t mailSequence;                  ///< Appended to the mail keys, so that they differ.
    int32_t p2pMember;                      ///< Host id of the clan's peer group.
    uint16_t spareWord;                     ///< 0 at construction; nothing reads it.
    CLIENT_GAP(466, 468);
    clanBoardInfo clanNotice;
    Ptr32<clanBoardInfo> boardArray;
    Ptr32<clanJoinUser> joinRequestArray;
    rankInfo topRanks[topRankCount];
    rankInfo extraRanks[extraRankCount];
    int32_t ownClanRank;
    int32_t ownClanPoints;
    float sizeKeys[100];  ///< The next key of clanEntriesBySize for each member count.
    Ptr32<friendInfo> friendArray;
    Ptr32<messageInfo> mailArray;
    MailPageEntry mailPage[mailPageEntryCount];
    Ptr32<clanListEntry> clanEntryArray;
    clanRankRow clanRankTable[clanRankRowCount];
    ClientDeque<Ptr32<friendInfo>> friendFree;
    ClientMap<uint32_t, Ptr32<friendInfo>> friends;  ///< By user index.
    ClientDeque<Ptr32<clanMemberInfo>> clanMemberFree;
    ClientMap<cstring, Ptr32<clanMemberInfo>> clanMembersByName;
    ClientMap<cstring, Ptr32<clanMemberInfo>> clanMembersByDate;
    ClientMap<int32_t, Ptr32<clanRankRow>> clanRankMap;  ///< By position, from 1.
    ClientDeque<Ptr32<messageInfo>> mailFree;
    ClientMap<cstring, Ptr32<messageInfo>> mailKind1;  ///< Mails of state 1, by date and sequence.
    ClientMap<cstring, Ptr32<messageInfo>> mailOther;  ///< States 0 and 2: the mailbox.
    ClientDeque<Ptr32<clanBoardInfo>> boardFree;
    ClientMap<cstring, Ptr32<clanBoardInfo>> boardPosts;
    ClientDeque<Ptr32<clanJoinUser>> joinRequestFree;
    joinRequestStore::Map joinRequests;
    ClientDeque<Ptr32<clanListEntry>> clanEntryFree;
    ClientMap<int32_t, Ptr32<clanListEntry>> clanEntries;  ///< By clan index.
    ClientMap<float, Ptr32<clanListEntry>> clanEntriesBySize;
    Ptr32<Tolva::CNetClient> messengerNetClient;
    CLMS::Proxy proxy;
    CLPE2::Proxy clanChatProxy;
    bool messengerJoined;
    Ptr32<GameClient> messengerOwner;
    FixedText<30> messengerAddress;
    uint16_t messengerPort;

    bool inClan() const { return hasClan == ClanStanding::Member; }
    /// The clan record's last byte says so while the master has offered the clan to a member.
    bool handOverPending() const { return clan.grade == 1; }

    objectPool<friendInfo> friendPool() { return {friendArray, friendFree}; }
    objectPool<clanMemberInfo> clanMemberPool() { return {clanMemberArray, clanMemberFree}; }
    objectPool<messageInfo> mailPool() { return {mailArray, mailFree}; }
    objectPool<clanBoardInfo> boardPool() { return {boardArray, boardFree}; }
    objectPool<clanJoinUser> joinRequestPool() { return {joinRequestArray, joinRequestFree}; }
    objectPool<clanListEntry> clanEntryPool() { return {clanEntryArray, clanEntryFree}; }
};

inline auto& netClientOf(CMessengerClient& messenger) {
    return messenger.messengerNetClient;
}

}  // namespace vantorel
