/*
 * Builds the client object in place on raw storage, gives it its starting values, and later frees
 * and tears it down. Construction goes from the texts, lock and session to the game client and
 * then the messenger, and destruction takes those parts in the opposite order. Inside the game
 * client and the messenger, members are constructed first, reset and given pools next, and
 * attached to their net clients last; the tear-downs walk tables of member offsets. The pools'
 * arrays and the practice rooms' texts are freed separately, through freeBuffersGameClient. The
 * remaining functions send the logout, release net clients and read pings from them.
 */
#include "client/game/online/connection.h"

#include "client/engine/render/timers.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/tear_down.h"
#include "client/host/locks.h"
#include "client/host/system.h"
#include "client/net/connections.h"
#include "client/net/proxies.h"
#include "client/net/rmi/game_server.h"
#include "client/net/stubs.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/memory.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/trace.h"
#include "client/state/lobby_rooms.h"
#include "client/state/racers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

namespace vantorel {
namespace {

// Copied into recommendationsLeft by initMessenger, so the allowance is refilled by each init and
// not by construction.
constexpr int32_t recommendationsPerRun = 3;
/// Eight records of the client's own that the messenger starts from empty, all but their last byte.
constexpr Global<std::array<std::array<uint8_t, 20>, 8>> messengerScratch{0x9e9f00};
constexpr float usualSignalInterval = 0.5f;

/// The special members of the records that the game client holds, at their client addresses.
constexpr ClientFunction<0x677940, void*(void*)> constructPeerEndpoint;
constexpr ClientFunction<0x6778c0, void*(void*)> constructLogonInfo;
constexpr ClientFunction<0x6775e0, void*(void*)> constructAvatarInfo;
constexpr ClientFunction<0x677130, void*(void*)> constructRoomInfo;
// The resets work on records that already exist. constructGameClient and constructMessenger run
// the matching constructor on raw storage first and call the reset later, so the two must not be
// swapped.
constexpr ClientFunction<0x677a30, void*(void*)> resetPeerEndpoint;
constexpr ClientFunction<0x6777b0, void*(void*)> resetLogonInfo;
constexpr ClientFunction<0x677530, void*(void*)> resetAvatarInfo;
constexpr ClientFunction<0x677360, void*(void*)> resetRoomInfo;
constexpr ClientFunction<0x677d80, void*(void*)> resetRankInfo;
/// Stamps a peer slot and gives it an empty account.
constexpr Address initTimedEntry = 0x506ba0;

void resetRanks(std::span<rankInfo> ranks) {
    for (rankInfo& rank : ranks)
        resetRankInfo(&rank);
}

// Puts each peer slot, and the racer record with the same index, into the state of a slot nobody
// has taken. The slots must have been constructed before, because the account is assigned and not
// built here.
void initPeerSlots(CGameClient& game) {
    for (int32_t slot = 0; slot < peerSlotCount; ++slot) {
        game.slotOpen[slot] = true;
        peerSlot& peer = game.peers[slot];
        peer.relay = 1;
        peer.punching = false;
        peer.punchTries = 30;
        peer.holeAnswers = peer.roomSignals = 0;
        peer.active = false;
        peer.connectionOk = peer.connectionChecks = 0;
        peer.checking = false;
        peer.stamp = timeGetTime();
        peer.hostId = 0;
        peer.count = 0;
        peer.relayToMe = 1;
        peer.account = cstring();

        // The racer records lie outside the game client and are found by slot number alone, so
        // constructing a game client also resets this shared table.
        RacerRecord& racer = racerAt(slot);
        racer.lobbyMenu = 0;
        racer.roomSignalAge = 0;
        // Stands until racerPings measures the slot, which it does only while the peer is active.
        racer.ping = 1;
        peer.address = {};
    }
}

// Each pointer is set to null before its block is freed, so a second call finds nothing to free.
// The rooms' other fields keep their values.
void freePracticeRooms() {
    for (RoomEntry& entry : *practiceRoom) {
        if (FixedText<32>* password = std::exchange(entry.password, nullptr).get())
            clientDelete(password);
        if (FixedText<128>* name = std::exchange(entry.name, nullptr).get())
            clientDelete(name);
    }
}

// Allocates a name and a password block for each practice room with the client's own allocator,
// which is why freePracticeRooms gives them back with clientDelete. The old pointers are
// overwritten and not freed, so freePracticeRooms has to come before a second fill.
void fillPracticeRooms() {
    int32_t number = 0;
    for (RoomEntry& entry : *practiceRoom) {
        entry.number = 0;
        entry.map = 0;
        entry.players = 0;
        entry.capacity = roomSlotCount;
        entry.name = static_cast<FixedText<128>*>(clientNew(sizeof(FixedText<128>)));
        entry.password = static_cast<FixedText<32>*>(clientNew(sizeof(FixedText<32>)));
        // The client's operator new does not clear its blocks: an unset password would be read as text past
        // the end of its 32 bytes.
        std::memset(entry.password.get(), 0, sizeof(FixedText<32>));
        entry.flags = 0;
        // The counter goes up before it is printed, so the first room's text starts with a space
        // and 1, the second's with a space and 2. It serves the text alone: entry.number stays 0
        // for each room. The name block needs no clearing, since sprintf ends the text itself.
        crt::sprintf(entry.name->units, " %d번째 연습방", ++number);
    }
}

// Turns the net client's ping from seconds into whole milliseconds, cutting off the fraction:
// 0.0456 becomes 45.6 and then 45. A negative reading is not multiplied, so the -1 used when there
// is no net client comes out as -1 and not as -1000. Callers have to expect that negative value.
float pingMs(CGameClient& game, HostId host) {
    const double seconds = game.netClient ? game.netClient->recentPing(host) : -1;
    return static_cast<float>(static_cast<int32_t>(seconds < 0 ? seconds : seconds * 1000));
}

}  // namespace

namespace {

constexpr ClientFunction<0x677b40, CRITICAL_SECTION&(CRITICAL_SECTION&)> constructCriticalSection;
// Kept as a plain address, unlike the single-record constructors above, because constructEach
// passes it on to be run for each element of an array.
constexpr Address constructRankInfo = 0x677cd0;

// Takes the element size and the count from the array's type, so they follow the declaration when
// an array changes its length.
template <class Element, size_t count>
void constructEach(Element (&elements)[count], Address constructor) {
    // The qualifier is needed to reach the helper that takes a size and a count; the bare name
    // would find this template.
    client::constructEach(elements, sizeof(Element), count, constructor);
}

/// An empty map, through the constructor of its type at the client address.
template <Address At, class Key, class Value>
void constructMap(ClientMap<Key, Value>& map) {
    using Layout = mapValue<Key, Value>;
    ClientFunction<At, Layout&(Layout&)>()(map.layout());
}

/// An empty vector, reserved with 0 by its type's function at the client address.
template <Address At, class T>
void reserveNothing(ClientVector<T>& vector) {
    ClientFunction<At, bool(vectorValue<T>&, uint32_t)>()(vector.layout(), 0);
}

/// A free list's words after its leading one: no map, no elements.
template <class T>
void clearAfterLeadingWord(ClientDeque<T>& deque) {
    // A null map with zero sizes is an empty deque that owns no blocks. The leading word is left
    // as it is.
    dequeValue<T>& layout = deque.layout();
    layout.map = nullptr;
    layout.mapSize = layout.offset = layout.size = 0;
}

/// The client stores 0 in the two bytes from `first` on at once.
void clearWord(void* first) {
    // Copying bytes avoids writing through a pointer of another type, and it reaches past the
    // named member when that member is one byte long.
    std::memset(first, 0, sizeof(uint16_t));
}

/// Clears the object's bytes from one offset up to another.
void clearBytes(CGameClient& game, size_t from, size_t to) {
    // The end offset is exclusive, and both offsets count from the start of the object.
    std::memset(reinterpret_cast<uint8_t*>(&game) + from, 0, to - from);
}

// Runs after the members are constructed and before the records are reset. It writes plain values
// only, so it neither allocates nor releases anything.
void setScalars(CGameClient& game) {
    game.spareFlag = 0;
    game.spareBytes[1] = 0;
    game.spareByte = 0;
    game.spareBytes[0] = 0;
    game.hasFourthSlot = false;
    game.spareFlag2 = false;
    game.crossConnect = false;
    game.spareWord = 0;
    // Two bytes are cleared from each of these members on, so whatever shares the second byte is
    // cleared too. Moving a neighbour changes what these lines reset.
    clearWord(&game.racing);
    clearWord(&game.roomOption);
    game.dateCheckMode = 0;
    game.roomFilter = 0;
    game.spareIndex = -1;
    game.spareCount = 0;
    // These ranges are 16 and 24 bytes long, and bytes 396 to 399 between them are left untouched.
    // The offsets are fixed numbers, so a change to the layout before byte 424 has to be carried
    // over here by hand.
    clearBytes(game, 380, 396);
    clearBytes(game, 400, 424);
    game.nation = game.channel = nowhere;
    game.roomNumber = 0xffff;
    // Room pages start from 1, whereas rankPage starts from 0 in constructGameClient.
    game.roomPage = 1;
    game.roomPageCount = 1;
}

}  // namespace

// Expects raw storage, so nothing may be assigned before its constructor has run. All containers
// and records are built before the resets and the pool functions, which work on the finished
// members. A member added here needs its tear-down step at the mirrored place in
// gameClientTearDown.
CGameClient& constructGameClient(CGameClient& game) {
    constructGameClientBases(game);

    constructCriticalSection(game.lock);
    constructPeerEndpoint(&game.localEndpoint);
    reserveNothing<0x50c320>(game.endpoints);
    constructLogonInfo(&game.logon);
    constructAvatarInfo(&game.avatar);
    constructRoomInfo(&game.room);

    client::constructEach(game.peers, sizeof(peerSlot), peerSlotCount, initTimedEntry);
    clearAfterLeadingWord(game.freeChannelUsers);
    clearAfterLeadingWord(game.freeItems);
    clearAfterLeadingWord(game.freeGifts);

    constructMap<0x50b5d0>(game.channelUsers);
    constructMap<0x50bdf0>(game.lobbyMembers);
    constructMap<0x50bdf0>(game.roomMembers);
    constructMap<0x50bfa0>(game.items);
    constructMap<0x50c0b0>(game.gifts);
    reserveNothing<0x50dc30>(game.avatars);
    ClientFunction<0x50c150, listValue<channelInfo>&(listValue<channelInfo>&)>()(game.channels.layout());

    constructEach(game.topRanks, constructRankInfo);
    constructEach(game.extraRanks, constructRankInfo);

    // The storage holds no valid texts yet, so each becomes an empty one before anything assigns
    // to it. city and country get their values further down.
    emptyCstring(game.city);
    emptyCstring(game.country);
    emptyCstring(game.serverHost);
    // Null means not connected: pingMs and member6dcFlag test for it. It has to be set before
    // attachNetClient, as the storage may hold anything.
    game.netClient = nullptr;

    constructGameClientProxies(game);
    setScalars(game);

    resetPeerEndpoint(&game.localEndpoint);
    resetLogonInfo(&game.logon);
    resetAvatarInfo(&game.avatar);
    resetRoomInfo(&game.room);
    crt::sprintf(game.serverText.units, "");
    resetRanks(game.topRanks);
    initPeerSlots(game);
    resetRanks(game.extraRanks);
    client::makePool(game);
    client::itemPoolInit(&game);
    client::giftPoolInit(&game);
    game.rankCount = topRankCount;
    game.rankPage = 0;
    cstringFromAnsi(game.city, "amsterdam");
    cstringFromAnsi(game.country, "Holland");
    // Comes last, so that the game client it is given is already complete.
    attachNetClient(game);
    return game;
}

namespace {

// Wraps a client address in the same pointer type as a function of this program, so that a table
// of steps can hold both kinds side by side.
CodePointer<void(void*)> clientCode(Address at) {
    CodePointer<void(void*)> code;
    code.value = at;
    return code;
}

// Gives each type's destructor the one void* signature that the steps take. For the messenger's
// containers it is the counterpart of the construct_at in constructContainers.
template <class Member>
void destroyMember(void* member) {
    std::destroy_at(static_cast<Member*>(member));
}

void releaseText(void* text) {
    cstringRelease(*static_cast<cstring*>(text));
}

// The account is the one part of a peer slot that the tear-down releases, so eachElement strides
// over whole slots but frees a single text in each.
void releasePeerAccount(void* peer) {
    cstringRelease(static_cast<peerSlot*>(peer)->account);
}

void destroyProxyBase(void* proxy) {
    tolvaProxyBaseDestroy(*static_cast<Tolva::IRmiProxy*>(proxy));
}

void destroyStubBase(void* stub) {
    eventSinkFree(*static_cast<Tolva::IRmiStub*>(stub));
}

/// The game client's tear-down, member by member in the client's order.
std::span<const TearDownStep> gameClientTearDown() {
    using enum TearDownStep::Kind;
    constexpr Address rankInfoDestructor = 0x677c70, roomInfoDestructor = 0x6770d0,
                      avatarInfoDestructor = 0x677520, logonInfoDestructor = 0x677620,
                      peerEndpointDestructor = 0x677a20, lockDestructor = 0x677b50;
    // The containers' own tear-downs, each the one of its element type.
    constexpr Address listDestructor = 0x50de70, avatarVectorTidy = 0x50dcd0, endpointVectorTidy = 0x50c3c0,
                      channelUserMapDestructor = 0x50d640, memberMapDestructor = 0x50da10,
                      itemMapDestructor = 0x50dae0, giftMapDestructor = 0x50dbb0,
                      channelUserDequeTidy = 0x50c810, itemDequeTidy = 0x50cc50, giftDequeTidy = 0x50d090;
    // From city down to lock the steps run constructGameClient's order backwards. Offsets are
    // relative to the object, so one table serves any game client. The array steps also carry the
    // element size and count, which must agree with the constructing calls.
    static const TearDownStep steps[] = {
        {deleteObject, offsetof(CGameClient, netClient), {}},
        {call, offsetof(CGameClient, serverHost), releaseText},
        {call, offsetof(CGameClient, peerProxy), destroyProxyBase},
        {call, offsetof(CGameClient, proxy), destroyProxyBase},
        {deleteObject, offsetof(CGameClient, netClient), {}},
        {call, offsetof(CGameClient, country), releaseText},
        {call, offsetof(CGameClient, city), releaseText},
        {eachElement, offsetof(CGameClient, extraRanks), clientCode(rankInfoDestructor), sizeof(rankInfo),
         extraRankCount},
        {eachElement, offsetof(CGameClient, topRanks), clientCode(rankInfoDestructor), sizeof(rankInfo),
         topRankCount},
        {call, offsetof(CGameClient, channels), clientCode(listDestructor)},
        {call, offsetof(CGameClient, avatars), clientCode(avatarVectorTidy)},
        {call, offsetof(CGameClient, gifts), clientCode(giftMapDestructor)},
        {call, offsetof(CGameClient, items), clientCode(itemMapDestructor)},
        {call, offsetof(CGameClient, roomMembers), clientCode(memberMapDestructor)},
        {call, offsetof(CGameClient, lobbyMembers), clientCode(memberMapDestructor)},
        {call, offsetof(CGameClient, channelUsers), clientCode(channelUserMapDestructor)},
        {call, offsetof(CGameClient, freeGifts), clientCode(giftDequeTidy)},
        {call, offsetof(CGameClient, freeItems), clientCode(itemDequeTidy)},
        {call, offsetof(CGameClient, freeChannelUsers), clientCode(channelUserDequeTidy)},
        {eachElement, offsetof(CGameClient, peers), releasePeerAccount, sizeof(peerSlot), peerSlotCount},
        {call, offsetof(CGameClient, room), clientCode(roomInfoDestructor)},
        {call, offsetof(CGameClient, avatar), clientCode(avatarInfoDestructor)},
        {call, offsetof(CGameClient, logon), clientCode(logonInfoDestructor)},
        {call, offsetof(CGameClient, endpoints), clientCode(endpointVectorTidy)},
        {call, offsetof(CGameClient, localEndpoint), clientCode(peerEndpointDestructor)},
        {call, offsetof(CGameClient, lock), clientCode(lockDestructor)},
        {call, offsetof(CGameClient, peerStub), destroyStubBase},
        {call, offsetof(CGameClient, stub), destroyStubBase},
    };
    return steps;
}

/// The messenger's tear-down, member by member in the client's order: from the last member down.
std::span<const TearDownStep> messengerTearDown() {
    using enum TearDownStep::Kind;
    using M = CMessengerClient;
    constexpr Address rankInfoDestructor = 0x677c70, logonInfoDestructor = 0x677620,
                      clanInfoDestructor = 0x679d60, clanBoardInfoDestructor = 0x67a2c0,
                      proxyBaseDestructor = 0x5d4fe0, stubBaseDestructor = 0x5f6d90;
    // Mirrors constructMessenger from clanEntriesBySize back to self, so each container goes
    // before those listed ahead of it in constructContainers. The two stubs come after everything
    // built there.
    static const TearDownStep steps[] = {
        {deleteObject, offsetof(M, messengerNetClient), {}},
        {call, offsetof(M, clanChatProxy), clientCode(proxyBaseDestructor)},
        {call, offsetof(M, proxy), clientCode(proxyBaseDestructor)},
        {deleteObject, offsetof(M, messengerNetClient), {}},
        {call, offsetof(M, clanEntriesBySize), destroyMember<decltype(M::clanEntriesBySize)>},
        {call, offsetof(M, clanEntries), destroyMember<decltype(M::clanEntries)>},
        {call, offsetof(M, clanEntryFree), destroyMember<decltype(M::clanEntryFree)>},
        {call, offsetof(M, joinRequests), destroyMember<decltype(M::joinRequests)>},
        {call, offsetof(M, joinRequestFree), destroyMember<decltype(M::joinRequestFree)>},
        {call, offsetof(M, boardPosts), destroyMember<decltype(M::boardPosts)>},
        {call, offsetof(M, boardFree), destroyMember<decltype(M::boardFree)>},
        {call, offsetof(M, mailOther), destroyMember<decltype(M::mailOther)>},
        {call, offsetof(M, mailKind1), destroyMember<decltype(M::mailKind1)>},
        {call, offsetof(M, mailFree), destroyMember<decltype(M::mailFree)>},
        {call, offsetof(M, clanRankMap), destroyMember<decltype(M::clanRankMap)>},
        {call, offsetof(M, clanMembersByDate), destroyMember<decltype(M::clanMembersByDate)>},
        {call, offsetof(M, clanMembersByName), destroyMember<decltype(M::clanMembersByName)>},
        {call, offsetof(M, clanMemberFree), destroyMember<decltype(M::clanMemberFree)>},
        {call, offsetof(M, friends), destroyMember<decltype(M::friends)>},
        {call, offsetof(M, friendFree), destroyMember<decltype(M::friendFree)>},
        {eachElement, offsetof(M, clanRankTable), destroyMember<clanRankRow>, sizeof(clanRankRow),
         clanRankRowCount},
        {eachElement, offsetof(M, mailPage), destroyMember<MailPageEntry>, sizeof(MailPageEntry),
         mailPageEntryCount},
        {eachElement, offsetof(M, extraRanks), clientCode(rankInfoDestructor), sizeof(rankInfo),
         extraRankCount},
        {eachElement, offsetof(M, topRanks), clientCode(rankInfoDestructor), sizeof(rankInfo), topRankCount},
        {call, offsetof(M, clanNotice), clientCode(clanBoardInfoDestructor)},
        {call, offsetof(M, clan), clientCode(clanInfoDestructor)},
        {call, offsetof(M, self), clientCode(logonInfoDestructor)},
        {unlessNull, offsetof(M, clanChatStub), clientCode(stubBaseDestructor)},
        {unlessNull, offsetof(M, stub), clientCode(stubBaseDestructor)},
    };
    // Four steps for the net client and proxies, sixteen containers, four arrays, three records
    // and two stubs make 29. Adding or dropping a step stops the build until this number is
    // changed as well.
    static_assert(std::size(steps) == 29);
    return steps;
}

}  // namespace

/// The pools' arrays stay: the shutdown clean-up gives two of them back.
void destroyGameClient(CGameClient& game) {
    installGameClientTables(game);
    destroySteps(&game, gameClientTearDown());
    destroyGameClientEvents(game);
}

namespace {

namespace messengerRecords {
// The logon and rank records' own members are those of the game client's records above.
constexpr ClientFunction<0x679de0, void*(void*)> constructClanInfo;
constexpr ClientFunction<0x67a0f0, void*(void*)> resetClanInfo;
constexpr ClientFunction<0x67a320, void*(void*)> constructClanBoardInfo;
constexpr ClientFunction<0x67a3f0, void*(void*)> resetClanBoardInfo;
}  // namespace messengerRecords

/// The constructors of the mailbox page's rows and of the clan's points table: each row's one text.
constexpr Address constructMailPageEntry = 0x528d40, constructClanRankRow = 0x528d90;

namespace messengerPools {
// Each of these takes the whole messenger, whether its parameter is a void* or a reference, and
// may run only once the containers are built.
constexpr ClientFunction<0x5293c0, bool(void*)> makeFriends;
constexpr ClientFunction<0x52b030, bool(void*)> makeClanMembers;
constexpr ClientFunction<0x52e8f0, bool(CMessengerClient&)> makeMail;
constexpr ClientFunction<0x52f850, bool(void*)> makeBoardPosts;
constexpr ClientFunction<0x530520, bool(void*)> makeJoinRequests;
constexpr ClientFunction<0x531590, bool(CMessengerClient&)> makeClanEntries;
}  // namespace messengerPools

/// The free lists and the maps, each built in place.
template <class... Containers>
void constructContainers(Containers&... containers) {
    (std::construct_at(&containers), ...);
}

// The check reads the proxy, so it has to follow the construction. Both of the messenger's proxies
// go through here.
void constructProxyChecked(auto& proxy) {
    constructProxy(proxy);
    checkProxySignature(proxy);
}

}  // namespace

// Everything is constructed before the first reset or pool function runs, because those receive a
// record or the whole messenger and expect live members. Within the second half, resets and pools
// alternate; keep that order unless the called functions are known not to depend on it.
CMessengerClient& constructMessenger(CMessengerClient& messenger) {
    using namespace messengerRecords;
    using namespace messengerPools;
    CMessengerClient& m = messenger;
    beginMessengerParts(m);

    constructLogonInfo(&m.self);
    constructClanInfo(&m.clan);
    constructClanBoardInfo(&m.clanNotice);

    constructEach(m.topRanks, constructRankInfo);
    constructEach(m.extraRanks, constructRankInfo);
    constructEach(m.mailPage, constructMailPageEntry);
    constructEach(m.clanRankTable, constructClanRankRow);

    // The fold over the comma runs from left to right, so the order of the arguments is the order
    // of construction. messengerTearDown walks the same list backwards, and the two must be
    // changed together.
    constructContainers(m.friendFree, m.friends, m.clanMemberFree, m.clanMembersByName, m.clanMembersByDate,
                        m.clanRankMap, m.mailFree, m.mailKind1, m.mailOther, m.boardFree, m.boardPosts,
                        m.joinRequestFree, m.joinRequests, m.clanEntryFree, m.clanEntries,
                        m.clanEntriesBySize);

    m.messengerNetClient = nullptr;
    constructProxyChecked(m.proxy);
    constructProxyChecked(m.clanChatProxy);

    resetLogonInfo(&m.self);
    makeFriends(&m);
    makeClanMembers(&m);

    m.hasClan = ClanStanding::None;
    m.mailSequence = 0;
    m.spareIndex = -1;
    resetClanInfo(&m.clan);
    m.spareWord = 0;
    m.p2pMember = 0;
    for (rankInfo& rank : m.topRanks)
        resetRankInfo(&rank);
    for (rankInfo& rank : m.extraRanks)
        resetRankInfo(&rank);

    makeMail(m);
    // Only the rows that the mailbox page shows at once; the last five keep what their constructor gave.
    constexpr int shownMailRows = 10;
    // The sender is assigned, not built, so the rows must already have been through
    // constructMailPageEntry.
    for (MailPageEntry& entry : std::span(m.mailPage).first(shownMailRows)) {
        entry.row = 0;
        entry.mailId = 0;
        entry.sender = {};
        entry.inUse = false;
    }
    std::ranges::fill(m.sizeKeys, 0.0f);
    resetClanBoardInfo(&m.clanNotice);
    makeBoardPosts(&m);
    makeJoinRequests(&m);
    makeClanEntries(m);
    m.ownClanRank = m.ownClanPoints = 0;

    attachMessengerNetClient(m);
    return m;
}

/// The pools' arrays stay: the shutdown clean-up gives them back.
void destroyMessenger(CMessengerClient& messenger) {
    installMessengerTables(messenger);
    destroySteps(&messenger, messengerTearDown());
    destroyMessengerEvents(messenger);
}

// Runs on raw storage. The texts come first, then the lock and the session, and the two large
// parts last; destroyMessengerClient undoes this from the other end.
GameClient& constructMessengerClient(GameClient& client) {
    constexpr Import<0x6b6474, uint32_t()> clientTimeGetTime;
    constexpr ClientFunction<0x59c130, CSessionClient&(CSessionClient&)> constructSession;
    for (cstring* text :
         {&client.spareText, &client.account, &client.password, &client.firstText, &client.secondText})
        emptyCstring(*text);
    // Both times start from one reading of the clock, so the first intervals are measured from
    // construction and not from zero.
    client.lastSignalTime = client.lastPositionTime = clientTimeGetTime();
    constructCriticalSection(client.lock);
    constructSession(client.session);
    client::constructGameClient(client.game);
    client::constructMessenger(client.messenger);
    // Set last, so the flag is true only after the session, the game client and the messenger have
    // all been built.
    client.constructed = true;
    return client;
}

void destroyMessengerClient(GameClient& client) {
    constexpr ClientFunction<0x677b50, void(CRITICAL_SECTION&)> destroyLock;
    client::destroyMessenger(client.messenger);
    destroyGameClient(client.game);
    closeNetClient(client.session);
    destroyLock(client.lock);
    // The texts are emptied in the opposite order to their construction.
    for (cstring* text :
         {&client.secondText, &client.firstText, &client.password, &client.account, &client.spareText})
        text->clear();
}

// Sets the starting values of a client that constructMessengerClient has already built; the text
// assignments rely on that. The result is that of starting the race timer alone. The practice
// rooms are allocated by then, so they need freeing whatever the answer is.
bool initMessenger(GameClient& client, HWND window) {
    client.window = window;
    client.spareWord = 0;
    client.spareFlag = 0;
    client.spareCount = 0;
    client.readyTime = 0;
    client.spareTime = 0;
    client.recommendationsLeft = recommendationsPerRun;
    client.spareText = client.account = client.password = client.firstText = client.secondText = {};
    client.logonFinished = client.sessionStarted = client.loggedOut = false;
    client.version = 0x10001;
    client.dateCheckMode = 0;
    client.memberRequestTime = client.leftRoomTime = 0;
    client.racingSignalInterval = usualSignalInterval;
    // Of each 20-byte record, bytes 0 to 18 are cleared and byte 19 is kept, which makes 152 of
    // the 160 bytes in the table.
    for (auto& record : *messengerScratch)
        std::fill_n(record.begin(), record.size() - 1, uint8_t{0});
    fillPracticeRooms();
    return startTimer(*raceTimer);
}

namespace {

/// The client's array delete of a pool: the count before the first record says whether there are records
/// to destroy, through the first one's deleting destructor, which also frees the block.
template <class Record>
void deletePoolArray(Ptr32<Record>& array) {
    // The count exists only for record types whose destructor has work to do. For any other type
    // the word before the array would not be a count, and reading it would go outside the block.
    static_assert(!std::is_trivially_destructible_v<Record>, "the array keeps its count before it");
    if (!array)
        return;
    // The block starts at the count, four bytes before the first record: an array at 0x1004
    // belongs to a block at 0x1000. That is why an empty pool is freed through the count and not
    // through the array. With no records there is also no first one to make the virtual call on.
    uint32_t* const count = reinterpret_cast<uint32_t*>(array.get()) - 1;
    if (*count != 0)
        VirtualMethod<0, void*(Record&, uint32_t)>()(*array, wholeArray | alsoFree);
    else
        clientDelete(count);
    // A later call then stops at the null check instead of freeing the block twice.
    array = nullptr;
}

/// Tidies a free list. Its former range is not erased afterwards: the tidy has freed the blocks that range
/// lay in, and the erase would read them.
template <class T>
void emptyFreeList(ClientDeque<T>& freeList) {
    freeList.clear();
}

// Join requests are deleted by calling this address directly, with the same two flags, instead of
// through the first record's virtual slot. The count before the array is not consulted on this
// path.
constexpr ClientFunction<0x530600, void*(clanJoinUser&, uint32_t)> joinRequestsDeletingDestructor;

}  // namespace

/// The maps that point into the pools are left as they are: nothing reads them after the shutdown.
void releaseRoomLists(CGameClient& game) {
    // Covers the channel users and the items. The free list of the gifts is left to
    // gameClientTearDown.
    deletePoolArray(game.channelUserArray);
    deletePoolArray(game.itemArray);
    emptyFreeList(game.freeChannelUsers);
    emptyFreeList(game.freeItems);
}

// The six arrays go first and their six free lists after them. The lists must still be constructed
// at this point, so this has to run before destroyMessenger.
void freeLists(CMessengerClient& messenger) {
    deletePoolArray(messenger.friendArray);
    deletePoolArray(messenger.clanMemberArray);
    deletePoolArray(messenger.mailArray);
    deletePoolArray(messenger.boardArray);
    // The member is cleared as the others are: a second shutdown would free the array again.
    if (clanJoinUser* const requests = std::exchange(messenger.joinRequestArray, nullptr).get())
        joinRequestsDeletingDestructor(*requests, wholeArray | alsoFree);
    deletePoolArray(messenger.clanEntryArray);
    emptyFreeList(messenger.friendFree);
    emptyFreeList(messenger.clanMemberFree);
    emptyFreeList(messenger.mailFree);
    emptyFreeList(messenger.boardFree);
    emptyFreeList(messenger.joinRequestFree);
    emptyFreeList(messenger.clanEntryFree);
}

// Must run while the client is still constructed, since destroyMessengerClient destroys the free
// lists emptied here. Pool arrays and practice texts are set to null as they are freed, so for
// those a second call does nothing.
void freeBuffersGameClient(GameClient& client) {
    freePracticeRooms();
    releaseRoomLists(client.game);
    freeLists(client.messenger);
}

// Both flags change before the notice is sent, so anything that runs in response to it already
// finds the player logged out. No net client is released here.
void leaveGame(GameClient& client) {
    *gameLoggedOn = false;
    logoutAsked = true;
    CLGS::Logout_Notify.send(client.game.proxy);
    traceConsole("<<<<<LogOut()\n");
}

// Releases the session's net client only; those of the game client and the messenger stay.
void releaseMember74(GameClient& client) {
    releaseNetClient(client.session.netClient);
}

// Ends the whole client's run, not just a clan: it marks the application as quitting and releases
// the messenger's and the session's net clients. The flag is stored first, so a disconnection
// noticed during the releases already finds the client quitting, and atomically, so that another
// thread can read it. The game client's own net client is not released here.
void clanClosed(GameClient& client) {
    std::atomic_ref(app().quitting) = true;
    releaseNetClient(client.messenger.messengerNetClient);
    releaseNetClient(client.session.netClient);
}

float serverPingMs(CGameClient& game) {
    // serverHost is the host id of the server here, not the game client's text member of that
    // name. Without a net client the result is -1.
    return pingMs(game, serverHost);
}

// Inactive slots are skipped and keep their last value, which is the 1 from initPeerSlots if they
// were never measured. For an active slot a negative reading is stored as it comes.
void racerPings(CGameClient& game) {
    for (int32_t slot = 0; slot < peerSlotCount; ++slot)
        if (game.peers[slot].active)
            racerAt(slot).ping = pingMs(game, game.peers[slot].hostId);
}

// The answer arrives through the pointer, and the preset false stands when there is no net client.
bool member6dcFlag(CGameClient& game) {
    bool direct = false;
    if (game.netClient)
        NetClientSlots::usesUdp(*game.netClient, &direct);
    return direct;
}

}  // namespace vantorel
