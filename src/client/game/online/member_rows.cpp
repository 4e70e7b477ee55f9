/*
 * Supplies small functions for the game client, the messenger, pools, strings and containers, and
 * lists them in rows that pair a client address with a function. The callers are the client's own,
 * so parameters, results and record layouts must stay as those addresses expect, down to a fixed
 * yes or no. Where a function needs more of the client, such as a constructor or a tree insert, it
 * calls that at its address. The three add functions at the end append the rows to the caller's
 * list.
 */
#include "client/game/community/lobby_lists.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/online/connection.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/peer_table.h"
#include "client/game/online/room_requests.h"
#include "client/game/online/rows.h"
#include "client/game/shop/weapon_icons.h"
#include "client/host/system.h"
#include "client/net/connections.h"
#include "client/net/tolva_support.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/support.h"
#include "client/runtime/trace.h"
#include "client/state/sample_ring.h"
#include "client/state/trophies.h"

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

// The connection container and the game client

bool never() {
    // The fixed no behind seven rows of addSmallMembers.
    return false;
}

void exitRacing(GameClient& client) {
    client.game.racing = false;
    traceConsole("ExitRacing() 실행...\n");
}

// Outside a room the option is dropped, and roomTypeByte answers 0, so neither touches a room
// record left from before.
void setRoomOption(GameClient& client, uint8_t option) {
    if (client.game.inRoom)
        client.game.roomOption = option;
}

uint8_t roomTypeByte(const GameClient& client) {
    return client.game.inRoom ? client.game.room.type : 0;
}

bool roomIsWaiting(const GameClient& client) {
    // Looks at the state alone, without asking inRoom as the two functions above do.
    return client.game.room.state == roomInfo::waiting;
}

/// The client hands both texts over, and they are let go here.
void setTwoStrings(GameClient& client, cstring first, cstring second) {
    client.firstText = first;
    client.secondText = second;
}

// Sends nothing itself: watchLogon finds this state at its next call and repeats the messenger
// logon.
bool noteDuplicateLogin() {
    *loginProgress = LoginProgress::DuplicateLogin;
    return true;
}

void initPeerSlot(peerSlot& peer) {
    peer.stamp = timeGetTime();
    // Built in place because the slot is raw memory; an assignment would first try to let go of a
    // text that is not there.
    new (&peer.account) cstring;
}

void closeOrLog(CGameClient& game, uint32_t error) {
    consolePrint("%s", error ? "서버와 연결되지 못했습니다.\n" : "서버와 연결돼었습니다.");
    // Zero means connected and is just logged; another value also releases the net client.
    if (error)
        releaseNetClient(game.netClient);
}

/// The channel, the open slots and the mission are the client's own knowledge.
void setRoomInfo(CGameClient& game, roomInfo room) {
    // `room` is a copy, so the three fields are first saved into it and then the whole record is
    // replaced. Assigned the other way round, they would be lost.
    room.channel = game.room.channel;
    room.slotOpen = game.room.slotOpen;
    room.mission = game.room.mission;
    game.room = room;
}

bool sendWithLog(GameClient& client, uint16_t room, int32_t type) {
    // `type` goes into the trace and no further; the request carries the room alone.
    traceConsole(" RoomIndex:%d, Type:%d\n", room, type);
    return client::sendEnterRoom(client, room, nullptr);
}

// The messenger

bool refreshClanMembers(GameClient& client) {
    clanMembersToLobby(client.messenger);
    return true;
}

void refreshIfConnected(GameClient& client) {
    // The flag is set once connectMessenger has started, so the page may be filled before the join
    // is complete.
    if (*messengerConnected)
        friendsPage(client.messenger);
}

/// The mailbox page's filler, reached where a replacement of it would be.
constexpr ClientFunction<0x530020, void(const CMessengerClient&)> mailPageFiller;

/// The client passes a value along, which the filler does not read.
void refreshBoard(GameClient& client, uint32_t) {
    mailPageFiller(client.messenger);
}

void deleteNetClient(CMessengerClient& messenger) {
    releaseNetClient(messenger.messengerNetClient);
}

/// A pool as the client builds one: a block of the client's operator new[] with the count before the
/// records, the records built by the client's vector-constructor iterator, then each reset and given back in
/// array order. Answers whether the array was made.
template <class Record, uint32_t Count, Address Constructor, Address Reset, class GiveBack>
bool buildPool(Ptr32<Record>& array, GiveBack giveBack) {
    // For records with a destructor the array's block begins with their count, and an array delete
    // steps back to it. A trivially destructible record has no such count, so this layout would be
    // wrong for it.
    static_assert(!std::is_trivially_destructible_v<Record>, "the array keeps its count before it");
    constexpr ClientFunction<Reset, void*(void*)> reset;
    // The 4 extra bytes hold the count: 50 records of 100 bytes ask for 5004.
    auto* const block = static_cast<uint32_t*>(clientNewArray(Count * uint32_t{sizeof(Record)} + 4));
    if (!block) {
        array = nullptr;
        return false;
    }
    block[0] = Count;
    // The array pointer lies 4 bytes into the block, so it cannot be handed to a plain free as it
    // is.
    auto* const records = reinterpret_cast<Record*>(block + 1);
    client::constructEach(records, sizeof(Record), static_cast<int32_t>(Count), Constructor);
    // Stored before the loop, so that the array is already in place while `giveBack` runs.
    array = records;
    for (uint32_t index = 0; index < Count; ++index) {
        // Reset comes before giving back, so that a record enters the free list in its cleared
        // state.
        reset(&records[index]);
        giveBack(records[index]);
    }
    return true;
}

bool makeChannelUserPool(CGameClient& game) {
    // The free list holds pointers into the array, so the array must stay where it is for as long
    // as the list is used.
    return buildPool<channelUser, channelUser::poolSize, 0x677f20, 0x677fe0>(
        game.channelUserArray, [&](channelUser& user) { game.freeChannelUsers.push_back(&user); });
}

// Both answer whether the record was taken, which the pool builders do not look at.
constexpr ClientFunction<0x52ea40, bool(CMessengerClient&, messageInfo&)> pushMail;
constexpr ClientFunction<0x5316e0, bool(CMessengerClient&, clanListEntry&)> pushClanEntry;

bool makeMailPool(CMessengerClient& messenger) {
    return buildPool<messageInfo, messageInfo::poolSize, 0x67aca0, 0x67ae50>(
        messenger.mailArray, [&](messageInfo& mail) { pushMail(messenger, mail); });
}

/// The clan list's pool answers yes whether or not its array was made.
bool makeClanEntryPool(CMessengerClient& messenger) {
    buildPool<clanListEntry, clanListEntry::poolSize, 0x67b190, 0x67b270>(
        messenger.clanEntryArray, [&](clanListEntry& entry) { pushClanEntry(messenger, entry); });
    return true;
}

// Parts of other records

template <size_t Offset>
void releaseStringAt(uint8_t* record) {
    // `Offset` counts bytes from the start of the record, hence the byte pointer. The string there
    // must already have been built.
    reinterpret_cast<cstring*>(record + Offset)->clear();
}

/// The string manager is made ready before the string takes the shared empty text.
template <size_t Offset>
void initStringAt(uint8_t* record) {
    stringManagerHandle();
    // Builds over whatever the bytes held and lets nothing go, so it is for a record whose string
    // is not yet alive.
    new (record + Offset) cstring;
}

uint8_t* copyBytes(const uint8_t* first, const uint8_t* last, uint8_t* destination) {
    // std::copy does not allow a destination that begins inside the source; copyRange is for
    // ranges that overlap. The answer is the end of what was written.
    return std::copy(first, last, destination);
}

/// The ranges may overlap.
uint8_t* copyRange(const uint8_t* first, const uint8_t* last, uint8_t* destination) {
    // `last` must not lie before `first`: the difference would turn into a huge size. For 5 bytes
    // the answer is the destination plus 5.
    const auto length = static_cast<size_t>(last - first);
    crt::memmove(destination, first, length);
    return destination + length;
}

/// A vector's copy constructor: room bought through the vector type's reserve, the elements built
/// by its uninitialised copy, a cdecl function of the client.
template <class Record, Address Buy, Address Copy>
vectorValue<Record>& copyVector(vectorValue<Record>& vector, const vectorValue<Record>& source) {
    constexpr ClientFunction<Buy, bool(vectorValue<Record>&, uint32_t count)> buy;
    constexpr ClientFunction<Copy, Record*(const Record* first, const Record* last, Record* destination)>
        copy;
    // `last` is taken from the end that the copy answers, so the vector's size follows the
    // elements built. When `buy` answers no, nothing is copied and the vector stays as `buy` left
    // it.
    if (buy(vector, source.size()))
        vector.last = cCall(copy, source.first, source.last, vector.first);
    return vector;
}

/// What the map's insert writes into its caller's 8 bytes: the key's node, and whether it was new.
struct FloatInsert {
    Ptr32<mapNode<float, uint32_t>> position;
    bool inserted;
};

/// Through the map's predecessor and node insert at their client addresses. A key that is present keeps its
/// value.
FloatInsert& treeInsertUnique(mapValue<float, uint32_t>& map, FloatInsert& result,
                              const MapEntry<float, uint32_t>& entry) {
    using Node = mapNode<float, uint32_t>;
    using Position = Ptr32<Node>;
    constexpr ClientFunction<0x53be30, Position&(mapValue<float, uint32_t>&, Position&, bool, Node*,
                                                 const MapEntry<float, uint32_t>&)>
        insertNode;
    constexpr ClientFunction<0x5402a0, void(Position&)> predecessor;

    // The head is a sentinel: its parent is the root and its left is the smallest node. In an
    // empty map both are the head itself, so the loop does not run and the first key goes in
    // through the smallest-node branch.
    Node* const head = map.head.get();
    Node* last = head;
    bool left = true;
    for (Node* node = head->parent.get(); !node->isHead;) {
        last = node;
        // An equal key goes to the right, so a node that already holds the key ends up as `last`
        // or as its predecessor. This is why one comparison after the walk is enough to find a
        // duplicate.
        left = entry.first < node->entry.first;
        node = (left ? node->left : node->right).get();
    }
    // A second position, because the predecessor call moves it in place while `last` is still
    // needed as the parent of the new node.
    Position candidate = last;
    if (left) {
        // The smallest node has no predecessor: stepping back from it would land on the head, whose key is
        // never set, and a new smallest key could be refused for it.
        if (last == head->left.get()) {
            Position inserted{};
            result = {insertNode(map, inserted, true, last, entry), true};
            return result;
        }
        predecessor(candidate);
    }
    // With keys 1, 3, 5 and root 3, key 4 ends left of 5; the predecessor 3 is smaller, so 4 goes
    // in there. Key 3 also ends left of 5, but its predecessor 3 is not smaller, so the node
    // present is answered with false.
    if (candidate->entry.first < entry.first) {
        Position inserted{};
        result = {insertNode(map, inserted, left, last, entry), true};
        return result;
    }
    result = {candidate, false};
    return result;
}

/// Change_Map, Kicked_Room and OpenSlot_Room answer yes whether or not they went out.
template <class Value, bool (*send)(GameClient&, Value)>
bool sendTrue(GameClient& client, Value value) {
    // The result of `send` is dropped.
    send(client, value);
    return true;
}

/// The letter tiles of the word game.
struct TileTable {
    // The gaps keep the client's layout: a tile takes 20 bytes and the array starts at byte 19892,
    // so tile 2 lies at 19932.
    struct Tile {
        bool shown;
        bool placed;
        Vec3 position;
        CLIENT_GAP(16, 20);
    };
    CLIENT_GAP(0, 19892);
    Tile tiles[100];
};

void placeTile(TileTable& table, Vec3 position) {
    // Takes the first tile that is not shown, whatever its placed flag says. With all hundred
    // shown, the position is dropped.
    const auto tile = std::ranges::find(table.tiles, false, &TileTable::Tile::shown);
    if (tile != std::end(table.tiles)) {
        tile->shown = tile->placed = true;
        tile->position = position;
    }
}

void clearTiles(TileTable& table) {
    // The positions stay behind; with `shown` off, placeTile can take the tiles again and write
    // new ones.
    for (TileTable::Tile& tile : table.tiles)
        tile.shown = tile.placed = false;
}

void showPlacedTiles(TileTable& table) {
    // Switches on and not off: a placed tile becomes shown, and one that is shown without being
    // placed stays so.
    for (TileTable::Tile& tile : table.tiles)
        tile.shown |= tile.placed;
}

}  // namespace

void addGameClientMembers(Rows& rows) {
    addRows(rows, {
                      row(client::gameFrameMove, hideMember<CGameClient>, "hide_member"),
                      row(client::addListKey, addListKey, "add_list_key_502850"),
                  });
}

void addChannelUserPool(Rows& rows) {
    rows.push_back(row(client::makePool, makeChannelUserPool, "make_pool"));
}

void addSmallMembers(Rows& rows) {
    rows.push_back(
        row(client::messengerFrameMove, "55 8b ec 83 ec 10", hideMember<CMessengerClient>, "hide_member"));
    // Several rows may share a function: releaseStringAt<0> stands at four addresses and copyBytes
    // at two. A change to such a function reaches all of them, so an address that needs something
    // else needs a function of its own. The template arguments belong to the address as well: the
    // offsets 8 and 12 must match between the rows that build a string and those that release it.
    addRows(rows,
            {
                row(0x526020, "55 8b ec 32 c0", never, "no_flag"),
                row(0x524b10, "55 8b ec 83 ec 0c", never, "no_flag_1"),
                row(0x524940, "55 8b ec 83 ec 20", never, "handler_zero"),
                row(0x524990, "55 8b ec 83 ec 20", never, "handler_zero"),
                row(0x5249e0, "55 8b ec 83 ec 20", never, "handler_zero"),
                row(0x524a30, "55 8b ec 83 ec 20", never, "handler_zero"),
                row(0x524a80, "55 8b ec 83 ec 20", never, "handler_zero"),
                row(0x526490, "55 8b ec 51 89 4d fc", exitRacing, "clear_flag_186"),
                row(0x526560, "55 8b ec 51 89 4d fc", setRoomOption, "set_flag_268_if_264"),
                row(0x526590, "55 8b ec 51 89 4d fc", roomTypeByte, "option_if_264"),
                row(0x525fd0, "55 8b ec 83 ec 08", hasClanType, "many_rounds"),
                row(0x54e6c0, "55 8b ec 51 89 4d fc", roomIsWaiting, "no_position"),
                row(0x526640, "55 8b ec 6a ff", setTwoStrings, "set_two_strings"),
                row(0x54b840, "55 8b ec 51 89 4d fc", noteDuplicateLogin, "set_state_4"),
                row(0x506ba0, "55 8b ec 83 ec 0c", initPeerSlot, "init_timed_entry"),
                row(0x507100, "55 8b ec 51 89 4d fc", closeOrLog, "close_or_log"),
                row(0x508310, "55 8b ec 6a ff", setRoomInfo, "set_room_info_508310"),
                row(0x524ad0, "55 8b ec 51 89 4d fc", sendWithLog, "send_with_log"),
                row(0x507180, "55 8b ec 83 ec 24", findEndpoint, "find_entry_507180"),
                row(0x508840, "55 8b ec 83 ec 14", dumpMembers, "dump_members_508840"),
                row(0x54e7a0, "55 8b ec 81 ec b4 02 00 00", localAddress, "local_address_54e7a0"),
                row(0x507210, "55 8b ec 83 ec 2c", ownedItemCode, "map_value_507210"),
                row(0x5283c0, "55 8b ec 83 ec 30", ownsItem, "has_value_5283c0"),
                row(0x54fe70, "55 8b ec 83 ec 34", myEntryValue, "my_entry_value"),
                row(0x54fed0, "55 8b ec 83 ec 34", myKartValue, "my_entry_value"),
                row(0x511720, "55 8b ec 83 ec 0c", ringInit, "ring_init"),
                row(0x5117f0, "55 8b ec 83 ec 0c", ringAverage, "ring_average"),
                row(0x522780, "55 8b ec 51 89 4d fc", refreshClanMembers, "messenger_refresh"),
                row(0x54c0c0, "55 8b ec 51 89 4d fc", refreshIfConnected, "refresh_if_connected"),
                row(0x522af0, "55 8b ec 51 89 4d fc", refreshBoard, "forward_1"),
                row(0x529330, "55 8b ec 83 ec 14", deleteNetClient, "delete_member"),
                row(0x534b50, "55 8b ec 83 ec 10", releaseNetClient, "delete_member"),
                row(0x52e8f0, "55 8b ec 6a ff", makeMailPool, "make_pool"),
                row(0x531590, "55 8b ec 6a ff", makeClanEntryPool, "make_pool"),
                row(0x528d70, "55 8b ec 83 ec 18", releaseStringAt<8>, "release_string_at"),
                row(0x528dc0, "55 8b ec 83 ec 18", releaseStringAt<12>, "release_string_at"),
                row(0x52b370, "55 8b ec 83 ec 18", releaseStringAt<0>, "release_string_at"),
                row(0x52edc0, "55 8b ec 83 ec 18", releaseStringAt<0>, "release_string_at"),
                row(0x52fb00, "55 8b ec 83 ec 18", releaseStringAt<0>, "release_string_at"),
                row(0x5307d0, "55 8b ec 83 ec 18", releaseStringAt<0>, "release_string_at"),
                row(0x528d40, "55 8b ec 83 ec 08", initStringAt<8>, "init_string_at"),
                row(0x528d90, "55 8b ec 83 ec 08", initStringAt<12>, "init_string_at"),
                row(0x5216f0, "55 8b ec 6a ff", copyBytes, "copy_bytes"),
                row(0x59ada0, "55 8b ec 6a ff", copyBytes, "copy_bytes"),
                row(0x548f10, "55 8b ec 6a ff", copyVector<messageInfo, 0x5498a0, 0x54a2f0>, "vector_copy"),
                row(0x5491d0, "55 8b ec 6a ff", copyVector<clanBoardInfo, 0x53c2b0, 0x54a4d0>, "vector_copy"),
                row(0x5217c0, "55 8b ec 51 8b 45 0c", copyRange, "copy_range"),
                row(0x525e80, "55 8b ec 83 ec 08", sendTrue<uint8_t, sendChangeMap>, "send_true"),
                row(0x5261b0, "55 8b ec 51 89 4d fc", sendTrue<uint32_t, sendKickedRoom>, "send_true"),
                row(0x526200, "55 8b ec 51 89 4d fc", sendTrue<uint32_t, sendOpenSlotRoom>, "send_true"),
                row(0x537a50, "55 8b ec 83 ec 54", treeInsertUnique, "tree_insert_unique"),
                row(0x4feef0, "55 8b ec 83 ec 20", listAppend, "list_append_4feef0"),
                row(0x503310, "55 8b ec 83 ec 08", placeTile, "add_point_503310"),
                row(0x5033a0, "55 8b ec 83 ec 08", clearTiles, "clear_pairs"),
                row(0x5033f0, "55 8b ec 83 ec 08", showPlacedTiles, "copy_pair_flags"),
            });
}

}  // namespace vantorel
