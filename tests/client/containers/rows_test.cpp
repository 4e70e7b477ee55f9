/*
 * Calls the replaced container functions by their client addresses and checks that they work on
 * the same objects as the C++ classes do. A test typically builds an object through the classes or
 * as raw bytes, changes it through callAt, then reads it back through the classes or at fixed
 * offsets. Reference counts of shared texts show how many copies are alive, and heap block counts
 * show whether the memory was returned. Other tests compare the registration rows themselves:
 * unique addresses, recorded first bytes and host functions shared between element types.
 */
#include "client/containers/client_list.h"
#include "client/containers/client_map.h"
#include "client/containers/client_vector.h"
#include "client/containers/object_pool.h"
#include "client/containers/records/records.h"
#include "client/containers/registration.h"
#include "client/containers/string_map.h"
#include "client/host/heap.h"
#include "client/host/patches.h"
#include "client/net/message.h"
#include "client/runtime/support_rows.h"
#include "support/client.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace vantorel {
namespace {

/// Calls by client address, with references passed as pointers.
template <class Result = void, class... Args>
Result callAt(Address address, Args... args) {
    // The signature is deduced from the arguments at the call, so their types must match the
    // function exactly: a size needs 8u rather than 8, and an object goes in as a pointer in first
    // place. The compiler can't catch a mismatch behind the cast.
    return reinterpret_cast<Result (*)(Args...)>(codeAddress(address))(args...);
}

TEST(ContainerRows, AllAreRegisteredOnce) {
    std::set<uint64_t> addresses;
    // Inserting into a set reports false for a second row with the same address, which names the
    // duplicate in the failure.
    for (const Row& entry : containerRows())
        EXPECT_TRUE(addresses.insert(entry.address).second) << std::hex << entry.address;
    const std::string log = test::logText();
    // Both numbers have to agree in the log line; a row that was registered but not put in place
    // would lower the first one.
    EXPECT_NE(log.find("1023 of 1023 STL functions replaced"), log.npos);
    EXPECT_NE(log.find("106 of 106 struct functions replaced"), log.npos);
}

TEST(ContainerRows, AMapIsTheSameByAddressAndByName) {
    using Node = mapNode<cstring, uint32_t>;
    // Taken before the inner scope, whose end destroys the map and the keys, so the comparison
    // after it sees only leaked blocks.
    const size_t blocks = gameHeapUse().blocks;
    {
        ClientMap<cstring, uint32_t> map;
        std::map<cstring, uint32_t> model;
        std::mt19937 random(3);
        for (uint32_t step = 0; step < 3000; ++step) {
            const MapEntry<cstring, uint32_t> entry{wideString(std::to_string(random() % 100)), step};
            // Mirrors what the insert writes through its result pointer: a 32-bit node position
            // followed by the flag for a new entry.
            struct {
                Ptr32<Node> position;
                bool inserted;
            } result{};
            callAt(0x533870, &map, &result, &entry);
            ASSERT_EQ(result.inserted, model.emplace(entry.first, step).second);
            // A key that is already there is looked up and erased instead, so the 100 possible
            // keys keep entering and leaving the tree.
            if (!result.inserted) {
                callAt(0x5340a0, &map, &result.position, &entry.first);
                // The node to erase is read from the result before the call, so the same variable
                // can receive the position that follows it.
                callAt(0x533a90, &map, &result.position, result.position.get());
                model.erase(entry.first);
            }
            ASSERT_EQ(map.size(), model.size());
        }
        for (const auto& [key, value] : model)
            EXPECT_EQ(map.lookup(key), value);
        // Frees the nodes and the head. The map's own destructor runs afterwards on the zeroed
        // layout and must find nothing left to free.
        callAt(0x528e00, &map);
        EXPECT_EQ(map.layout().head.value(), 0u);
        EXPECT_EQ(map.layout().size, 0u);
    }
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(ContainerRows, AMapIsBuiltAsTheClientBuildsIt) {
    using Node = mapNode<int32_t, uint32_t>;
    // The marker in the comparator must survive the set-up, which fills in only the head and the
    // size.
    mapValue<int32_t, uint32_t> map{.comparator = 0xfeedbeef};
    callAt(0x50e3e0, &map);
    Node* head = map.head.get();
    EXPECT_EQ(map.comparator, 0xfeedbeefu);
    EXPECT_EQ(map.size, 0u);
    EXPECT_TRUE(head->isHead);
    EXPECT_EQ(head->colour, NodeColour::black);
    // In an empty map the head is its own left, parent and right, so begin and end meet there.
    EXPECT_TRUE(head->left.get() == head && head->parent.get() == head && head->right.get() == head);

    // A named node takes a reference of its own to the key's text.
    using NamedNode = mapNode<cstring, uint32_t>;
    const MapEntry<cstring, uint32_t> entry{u"Mina", 7};
    mapValue<cstring, uint32_t> named{};
    auto* node = callAt<NamedNode*>(0x53c750, &named, nullptr, nullptr, nullptr, &entry, NodeColour::red);
    // One reference belongs to the entry and one to the node; the next check shows that both point
    // at the same characters rather than at a copy.
    EXPECT_EQ(entry.first.referenceCount(), 2);
    EXPECT_EQ(node->entry.first.c_str(), entry.first.c_str());
    EXPECT_EQ(node->entry.second, 7u);
    EXPECT_EQ(node->colour, NodeColour::red);
    EXPECT_FALSE(node->isHead);
    // This node belongs to no map, so its key is destroyed by hand before the raw block goes back;
    // freeing alone would leave the text's count at 2.
    std::destroy_at(&node->entry.first);
    operatorDelete(node);
    EXPECT_EQ(entry.first.referenceCount(), 1);

    // Full at one below max_size.
    const MapEntry<int32_t, uint32_t> value{1, 2};
    Ptr32<Node> result;
    // The count is forced up to reach the limit without half a billion nodes. One more insert is
    // accepted and brings it to 536870910; the next must fail.
    map.size = 536870909;
    callAt(0x50d190, &map, &result, false, head, &value);
    EXPECT_EQ(map.size, 536870910u);
    // The failing calls run in child processes, so the map here keeps its one real node and its
    // forced count.
    EXPECT_EXIT(callAt(0x50d190, &map, &result, false, result.get(), &value), testing::ExitedWithCode(3),
                "length_error");
    EXPECT_EXIT(callAt(0x50b780, &map, &result, head), testing::ExitedWithCode(3), "out_of_range");
    EXPECT_EXIT(callAt(0x51ffe0, &map), testing::ExitedWithCode(3), "length_error");
    EXPECT_EXIT(callAt(0x50e060, &map), testing::ExitedWithCode(3), "length_error");
    EXPECT_EXIT(callAt(0x67bc25), testing::ExitedWithCode(3), "out_of_range");
    // Puts the count back to the single node that the tree really holds before the map is
    // destroyed.
    map.size = 1;
    callAt(0x50d640, &map);
    EXPECT_EQ(map.head.value(), 0u);
}

TEST(ContainerRows, StringMembersAndArgumentTextsGoThroughTheClientsStrings) {
    struct Holder {
        uint32_t first;
        cstring name;
        cstring empty;
    } holder{0, u"Mina", {}};
    cstring copy;
    callAt(0x5219d0, &holder, &copy);
    EXPECT_EQ(copy.view(), u"Mina");
    // The holder and the copy share one text, so its count is 2. The empty member below shows a
    // count of 0 because an empty text isn't counted.
    EXPECT_EQ(holder.name.referenceCount(), 2);
    cstring none;
    callAt(0x511040, &holder, &none);
    EXPECT_EQ(none.referenceCount(), 0);
    EXPECT_TRUE(none.empty());

    cstring text = u"(";
    ClientVector<itemInfo> items;
    // The opening bracket shows that the calls append. A vector contributes its element count
    // alone, 0 here and 3 after the resize, and none of its elements.
    callAt(0x5874b0, &text, &items);
    items.resize(3);
    callAt(0x5874b0, &text, &items);
    callAt(0x5617a0, &text);
    EXPECT_EQ(text.view(), u"(<Array 0><Array 3>RealTime_Racing_Packet");
}

TEST(ContainerRows, ArrayDeletingDestructorsDestroyTheWholeArrayAndFreeItsBlock) {
    const cstring name = u"Rocket";
    const size_t blocks = gameHeapUse().blocks;
    const auto makeItems = [&] {
        // An array block starts with a 4-byte element count and the records follow it. The
        // deleting destructor gets the address of the first record and finds the count just before
        // it.
        auto* block = static_cast<uint32_t*>(operatorNew(3 * sizeof(itemInfo) + 4));
        block[0] = 3;
        auto* items = reinterpret_cast<itemInfo*>(block + 1);
        for (int i = 0; i < 3; ++i) {
            callAt(0x678190, items + i);
            items[i].name = name;
        }
        return items;
    };
    itemInfo* items = makeItems();
    // The local name holds one reference and the three items one each; after the destructor only
    // the local one may be left.
    EXPECT_EQ(name.referenceCount(), 4);
    // The result is the start of the block, one word before the items. Here that block is already
    // freed, so the pointer is only compared and not read.
    EXPECT_EQ(callAt<void*>(0x507730, items, uint32_t(wholeArray | alsoFree)),
              reinterpret_cast<uint32_t*>(items) - 1);
    EXPECT_EQ(name.referenceCount(), 1);
    EXPECT_EQ(gameHeapUse().blocks, blocks);

    items = makeItems();
    EXPECT_EQ(callAt<void*>(0x507730, items, uint32_t(wholeArray)), reinterpret_cast<uint32_t*>(items) - 1);
    EXPECT_EQ(name.referenceCount(), 1);
    // Without the free flag the items are destroyed but their block stays, so the test returns it
    // from the address of the count word.
    operatorDelete(reinterpret_cast<uint32_t*>(items) - 1);
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(ContainerRows, RoomMembersAreErasedByKeyBetweenTheirBounds) {
    using Node = mapNode<int32_t, roomMember>;
    ClientMap<int32_t, roomMember> members;
    for (const int32_t key : {3, 1, 5, 3})
        members.insertEqual(key, roomMember{});
    auto& layout = members.layout();
    const int32_t three = 3, four = 4, five = 5;
    // Returns the first node above the key. For 5 there is none, so the answer is the head, which
    // is also the end of the map.
    EXPECT_EQ(callAt<Node*>(0x520ba0, &layout, &five), layout.head.get()) << "no key is above the largest";
    EXPECT_EQ(callAt<Node*>(0x520ba0, &layout, &three)->entry.first, 5);
    // Erasing by key returns how many entries went: none for 4, which isn't in the map, and both
    // entries of the equal key 3.
    EXPECT_EQ(callAt<uint32_t>(0x51d200, &layout, &four), 0u);
    EXPECT_EQ(callAt<uint32_t>(0x51d200, &layout, &three), 2u);
    std::vector<int32_t> left;
    for (const auto& [key, member] : members)
        left.push_back(key);
    EXPECT_EQ(left, (std::vector<int32_t>{1, 5}));
}

TEST(ContainerRows, MapsReleaseTheirEntriesThroughTheValueDestructorsAtTheirAddresses) {
    // By address: the room entries' erase of one node, then their destroy, whose subtree free goes through
    // the member call; the same for the string entries.
    const size_t blocks = gameHeapUse().blocks;
    {
        // The names and clan names are texts of their own, so an erase that frees a node without
        // destroying its value shows up in the block count at the end.
        ClientMap<int32_t, roomMember> members;
        for (const int32_t key : {3, 1, 5})
            members.insert(key, roomMember{.name = wideString("racer"), .clanName = wideString("clan")});
        Ptr32<mapNode<int32_t, roomMember>> next;
        callAt(0x50ef70, &members.layout(), &next, members.find(3).node());
        // The erase hands back the following node, which is 5 once 3 has left 1, 3, 5.
        EXPECT_EQ(next->entry.first, 5);
        callAt(0x50da10, &members.layout());
        EXPECT_EQ(members.layout().head.value(), 0u);
    }
    {
        StringMap strings;
        // One key is too long for the string's inline room and the other fits, so the destroy must
        // handle strings with and without a block of their own.
        for (const char* key : {"first key, longer than the inline room", "second"})
            strings.insert(stdStringValue(key),
                           threeStrings{.value = stdStringValue("a value longer than sixteen")});
        callAt(0x5c4bd0, &strings.layout());
        EXPECT_EQ(strings.layout().head.value(), 0u);
    }
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(ContainerRows, VectorTypesShareTheirPlainStepsAndKeepTheClientsFirstBytes) {
    const Rows rows = containerRows();
    // The address must belong to one of the rows, because the search result is dereferenced
    // without a check against the end.
    const auto at = [&](uint64_t address) { return *std::ranges::find(rows, address, &Row::address); };
    const std::pair<Address, std::string_view> prologues[] = {
        {0x591030, "55 8b ec 83 ec 48"}, {0x592c50, "55 8b ec 83 ec 38"}, {0x5b5260, "55 8b ec 51 8b 45 0c"},
        {0x5b0a30, "55 8b ec 83 ec 44"}, {0x51fb70, "55 8b ec 83 ec 10"}, {0x51ee80, "55 8b ec 83 ec 28"}};
    for (const auto& [address, prologue] : prologues)
        EXPECT_EQ(at(address).prologue, prologue) << std::hex << address;
    const std::pair<Address, Address> shared[] = {{0x5b1280, 0x51fb70}, {0x5b1280, 0x5c4d00},
                                                  {0x5b5260, 0x5bbed0}, {0x51ee80, 0x549bf0},
                                                  {0x51efe0, 0x549940}, {0x51f810, 0x549670}};
    // The client has separate functions for these vector types, yet one host function serves both
    // addresses of a pair. That works only while the two element types agree in what the function
    // depends on, such as their size.
    for (const auto& [one, other] : shared)
        EXPECT_EQ(at(one).host, at(other).host) << std::hex << one << " " << other;
    EXPECT_NE(at(0x51ee80).host, at(0x51f130).host) << "28 and 40 bytes";
}

TEST(ContainerRows, KeepTheClientsFirstBytes) {
    Rows rows = containerRows();
    addContainerSupport(rows);
    // The support group's rows that this folder's functions serve.
    using namespace supportRows;
    // Several addresses in the table below, such as 0x5c4350 and 0x59bde0, come from these rows;
    // without them the lookup by address would find nothing.
    addRows(rows, {initIgnoring2Row, copyThreeStringsRow, stringLookup5c2c00Row, treeDecrement81Row,
                   copyObjects14At59af60Row, copyObjects14At59bde0Row, listInitRow, listEraseAt5bb4b0Row,
                   listEraseAt5c4350Row, listClearFreeRow, listInsertRange473200Row, listCopy471da0Row});
    const auto at = [&](uint64_t address) { return *std::ranges::find(rows, address, &Row::address); };
    const std::pair<Address, std::string_view> prologues[] = {
        {0x50d190, "558bec6aff"},
        {0x51e6e0, "55 8bec 6aff"},
        {0x50e660, "55 8bec 83ec08"},
        {0x50e3e0, "558bec83ec08"},
        {0x5c6d70, "55 8bec 83ec08"},
        {0x510530, "55 8bec 83ec0c"},
        {0x533870, "558bec83ec60"},
        {0x506c00, "558bec83ec4c"},
        {0x51e5e0, "558bec83ec10"},
        {0x50b0d0, "558bec83ec28"},
        {0x50b0f0, "558bec83ec1c"},
        {0x677210, "56 8b f1 e8 b8 fe ff ff"},
        {0x472650, "558bec51894dfc"},
        {0x5c0670, "55 8bec 51 894dfc"},
        {0x67bc25, "b8 38 f9 6a 00"},
        {0x5be230, "558bec83ec4c"},
        // Lists, with the value destructors of the preview lines and the curse words.
        {0x51ed80, "55 8bec 83ec10"},
        {0x4722b0, "558bec83ec10"},
        {0x5c4dd0, "55 8bec 6aff"},
        {0x4724c0, "55 8bec 6aff"},
        {0x417300, "55 8bec 83ec14"},
        {0x50eca0, "558bec83ec14"},
        {0x472310, "558bec83ec1c"},
        {0x4175a0, "55 8bec 83ec1c"},
        {0x4174d0, "55 8bec 83ec18"},
        {0x471da0, "55 8b ec 6a ff 68 80 5e 69 00"},
        {0x5c4350, "55 8b ec 83 ec 14"},
        // Deques and pools.
        {0x53e9d0, "55 8bec 83ec0c"},
        {0x5336d0, "55 8bec 83ec08"},
        {0x53d8c0, "55 8bec 83ec0c"},
        {0x537110, "55 8bec 83ec7c"},
        {0x50c480, "55 8bec 81eca4000000"},
        {0x53add0, "558bec83ec1c"},
        {0x510d40, "558bec83ec1c"},
        {0x530520, "55 8bec 6aff"},
        // String members, argument texts and record copies.
        {0x540cc0, "558bec83ec38"},
        {0x5617a0, "55 8bec 6aff"},
        {0x5874b0, "55 8bec 6aff"},
        {0x59bde0, "55 8b ec 6a ff"},
    };
    // The table is a sample, not the full list of rows: it pins the recorded first bytes of those
    // addresses only.
    for (const auto& [address, prologue] : prologues)
        EXPECT_EQ(at(address).prologue, prologue) << std::hex << address;
}

TEST(ContainerRows, JoinRequestsGrowThroughTheRuntimesCopies) {
    const cstring name = u"Mina";
    ClientVector<clanJoinUser> requests;
    const clanJoinUser request{.name = name};
    callAt(0x58cb90, &requests, &request);
    callAt(0x58c8c0, &requests, 6u);  // The reserve's copy.
    EXPECT_EQ(requests.capacity(), 6u);
    // Seven more elements make 8, beyond the capacity of 6, so the insert has to copy the existing
    // request into the new block.
    callAt(0x596f50, &requests, requests.begin(), 7u, &request);  // The insert's copy, into a new block.
    EXPECT_EQ(requests.size(), 8u);
    // Ten references: the local name, the request that is passed in and the eight elements.
    EXPECT_EQ(name.referenceCount(), 10);
    EXPECT_EQ(requests.back().name, name);
}

TEST(ContainerRows, RecordVectorsMoveTheirElementsThroughTheRecordsFunctions) {
    const size_t blocks = gameHeapUse().blocks;
    {
        const cstring a = u"A", b = u"B", c = u"C", d = u"D", x = u"X";
        ClientVector<roomMember> members;
        const auto names = [&] {
            std::vector<std::u16string_view> seen;
            for (const roomMember& member : members) {
                // Checked for each member on every call of names, so inserts, erases and growth
                // must leave the elements with their table address set.
                EXPECT_EQ(member.table.address, 0x9bb6c4u);
                seen.push_back(member.name.view());
            }
            return seen;
        };
        // Room for 8 lets the first insert, from 4 to 6 elements, shift the tail within the block
        // instead of moving to a new one.
        callAt(0x58b140, &members, 8u);
        for (const cstring* name : {&a, &b, &c, &d}) {
            const roomMember member{.name = *name};
            callAt(0x58b400, &members, &member);
        }
        const roomMember value{.name = x};
        callAt(0x5936a0, &members, members.begin() + 1, 2u, &value);
        EXPECT_EQ(names(), (std::vector<std::u16string_view>{u"A", u"X", u"X", u"B", u"C", u"D"}));
        EXPECT_EQ(members.capacity(), 8u);
        // X is held by the local text, the value and the two inserted copies. B has one element
        // and its local text, so the shift left no extra reference behind.
        EXPECT_EQ(x.referenceCount(), 4);
        EXPECT_EQ(b.referenceCount(), 2);

        Ptr32<roomMember> result;
        // The erase writes its result through the second argument and returns that pointer. The
        // position is the element after the erased range, here the new first one.
        EXPECT_EQ(
            callAt<Ptr32<roomMember>*>(0x5935c0, &members, &result, members.begin(), members.begin() + 2)
                ->get(),
            members.begin());
        EXPECT_EQ(names(), (std::vector<std::u16string_view>{u"X", u"B", u"C", u"D"}));
        // Erasing A and one X drops one reference each: A returns to its local text and X goes
        // from 4 to 3.
        EXPECT_EQ(a.referenceCount(), 1);
        EXPECT_EQ(x.referenceCount(), 3);

        // The value may be an element that moves: its copy is taken first, also when the block grows.
        roomMember handedOver = value;
        callAt(0x58e630, &members, 4u, &handedOver);  // Resize to the size: only the value goes.
        callAt(0x5936a0, &members, members.begin(), 5u, &members.back());
        EXPECT_EQ(names(),
                  (std::vector<std::u16string_view>{u"D", u"D", u"D", u"D", u"D", u"X", u"B", u"C", u"D"}));
        // Four elements plus five need 9, more than the capacity of 8, so the block grows by half
        // to 12.
        EXPECT_EQ(members.capacity(), 12u);
        // D now has six elements, five new and the one that was there, plus the local text.
        EXPECT_EQ(d.referenceCount(), 7);
        callAt(0x51dda0, &members);
        EXPECT_EQ(d.referenceCount(), 1);
        // The elements are gone, so X is left with the local text and the value; the copy that was
        // handed to the resize no longer counts.
        EXPECT_EQ(x.referenceCount(), 2);
    }
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(ContainerRows, WordVectorsInsertWhatTheValueWasBeforeTheMove) {
    ClientVector<uint32_t> words;
    for (const uint32_t word : {1u, 2u, 3u})
        callAt(0x5b0a30, &words, &word);
    EXPECT_EQ(words.capacity(), 3u);
    // The vector is full at 3 and the value is its own last element, so the 3 has to be read
    // before the old block is given up.
    callAt(0x5b1fa0, &words, words.begin(), 1u, &words.back());
    EXPECT_EQ(std::vector<uint32_t>(words.begin(), words.end()), (std::vector<uint32_t>{3, 1, 2, 3}));
    Ptr32<uint32_t> inserted;
    const uint32_t nine = 9;
    callAt(0x5b1130, &words, &inserted, words.end(), &nine);
    // The vector is full again at 4 elements, so this insert moves to a new block as well; the
    // returned position must point into that one and not into the old.
    EXPECT_EQ(inserted.get(), words.end() - 1);
    callAt(0x5b1280, &words);
    EXPECT_EQ(words.layout().first.value(), 0u);
}

TEST(ContainerRows, RecordVectorsAndListsKeepTheirTextsCounted) {
    const cstring text = u"Hello";
    ClientVector<messageInfo> mail;
    messageInfo value{.text = text};
    for (int i = 0; i < 5; ++i)
        callAt(0x58cf10, &mail, &value);
    EXPECT_EQ(text.referenceCount(), 7);
    // The resize takes its value over and destroys it. Of the 7 references three elements and the
    // value go, which leaves two elements and the local text.
    callAt(0x58f600, &mail, 2u, &value);
    EXPECT_EQ(mail.size(), 2u);
    EXPECT_EQ(text.referenceCount(), 3);
    callAt(0x549050, &mail);
    EXPECT_EQ(text.referenceCount(), 1);

    ClientList<stdStringValue> words;
    // Long enough to need a block of its own, so the list node has to copy the characters and not
    // just the string's fields.
    const stdStringValue word = "longer than fifteen characters";
    callAt(0x4a6430, &words, words.end().node(), &word);
    EXPECT_EQ(words.front(), word);
    callAt(0x417270, &words);
    EXPECT_TRUE(words.empty());
}

TEST(ContainerRows, AnItemCopyCountsItsTextsAndLeavesThePaddingWords) {
    const cstring name = u"Kart";
    // Both texts of the source share one string, which makes three references with the local one;
    // a copy adds two more.
    itemInfo source{.code = 1003, .serial = 7, .name = name, .ownerName = name};
    // The source gets a different table address on purpose: the copy must carry the table of its
    // own type and not take over the source's.
    source.table = VirtualTable{0x6c2000};
    source.tablePadding = source.secondsPadding = source.endPadding = 1;
    for (const Address function : {Address{0x51a2d0}, Address{0x599510}}) {
        itemInfo* item = gameNewArray<itemInfo>(1);
        // The target's padding holds 9 and the source's 1, so a copy of the whole block of bytes
        // would be noticed.
        item->tablePadding = item->secondsPadding = item->endPadding = 9;
        EXPECT_EQ(callAt<itemInfo*>(function, item, &source), item);
        EXPECT_EQ(item->table, itemInfo().table);
        EXPECT_EQ(std::tuple(item->code, item->serial, item->name.view()),
                  std::tuple(1003u, 7u, name.view()));
        EXPECT_EQ(std::tuple(item->tablePadding, item->secondsPadding, item->endPadding),
                  std::tuple(9u, 9u, 9u));
        EXPECT_EQ(name.referenceCount(), 5);
        gameDeleteArray(item);
        EXPECT_EQ(name.referenceCount(), 3);
    }
}

TEST(ContainerRows, ARecordArrayIsDeletedThroughItsTable) {
    const cstring name = u"Kart";
    const size_t blocks = gameHeapUse().blocks;
    itemInfo* items = gameNewArray<itemInfo>(3);
    // The first and the last record hold the text, so the count returns to 1 only if the deletion
    // reaches both ends of the array.
    items[0].name = items[2].ownerName = name;
    constexpr VirtualMethod<0, void*(itemInfo&, uint32_t)> deleteItems;
    // Slot 0 of the record's table holds the deleting destructor; called on the first record with
    // both flags, it takes the whole array.
    deleteItems(*items, wholeArray | alsoFree);
    EXPECT_EQ(name.referenceCount(), 1);
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(ContainerRows, ADequesMapGrowsAroundItsRing) {
    using Deque = dequeValue<uint32_t>;
    const size_t blocks = gameHeapUse().blocks;
    // A block holds 4 words, so position 24 lies in slot 6. The 28 elements fill seven blocks,
    // which wrap through slots 6, 7 and 0 to 4 and leave slot 5 null.
    Deque deque{.mapSize = 8, .offset = 24, .size = 28};
    auto* map = static_cast<Ptr32<uint32_t>*>(operatorNew(8 * 4));
    std::fill_n(map, 8, nullptr);
    for (const uint32_t slot : {6, 7, 0, 1, 2, 3, 4})
        map[slot] = static_cast<uint32_t*>(operatorNew(16));
    deque.map = map;
    const auto at = [&](uint32_t position) -> uint32_t& {
        const dequeIterator<uint32_t> where{&deque, position};
        // The element is found through the client's own function, from the deque and a position.
        // Position 32, for example, is block 8, which is slot 0 in a map of 8.
        return *callAt<uint32_t*>(0x50edf0, &where);
    };
    for (uint32_t position = 24; position < 52; ++position)
        at(position) = position;
    std::vector<uint32_t> blocksBefore;
    for (const uint32_t slot : {6, 7, 0, 1, 2, 3, 4})
        blocksBefore.push_back(map[slot].value());

    // One more slot is asked for, but the map grows from 8 to 16.
    callAt(0x50c480, &deque, 1u);
    ASSERT_EQ(deque.mapSize, 16u);
    for (uint32_t slot = 0; slot < 16; ++slot) {
        // The offset stays 24, so slots 6 and 7 keep their blocks and those of slots 0 to 4 move
        // to 8 to 12, where positions 32 to 51 now look for them.
        const bool held = slot >= 6 && slot <= 12;
        EXPECT_EQ(deque.map.get()[slot].value(), held ? blocksBefore[slot - 6] : 0u) << slot;
    }
    for (uint32_t position = 24; position < 52; ++position)
        EXPECT_EQ(at(position), position);

    callAt(0x50c810, &deque);
    EXPECT_EQ(deque.map.value(), 0u);
    EXPECT_EQ(deque.mapSize, 0u);
    EXPECT_EQ(deque.size, 0u);
    EXPECT_EQ(gameHeapUse().blocks, blocks);

    // The first element in slot 30 of 40: the map grows by 20, more than the 30 slots before it.
    Deque wide{.mapSize = 40, .offset = 120, .size = 40 * 4 - 3};
    auto* slots = static_cast<Ptr32<uint32_t>*>(operatorNew(40 * 4));
    // The slots hold made-up addresses that can be told apart. They are only moved and compared,
    // so they must not be read or freed as blocks.
    for (uint32_t slot = 0; slot < 40; ++slot)
        slots[slot] = Ptr32<uint32_t>::fromValue(0x1000 + slot);
    wide.map = slots;
    callAt(0x50c480, &wide, 1u);
    ASSERT_EQ(wide.mapSize, 60u);
    for (uint32_t slot = 0; slot < 60; ++slot) {
        // Old slots 30 to 39 stay. Old 0 to 19 follow them into 40 to 59, and old 20 to 29 wrap
        // round to 0 to 9, which leaves 10 to 29 null. New slot 45, for example, holds the address
        // of old slot 5.
        const uint32_t expected = slot < 10 ? 0x1000 + 20 + slot : slot < 30 ? 0 : 0x1000 + slot % 40;
        EXPECT_EQ(wide.map.get()[slot].value(), expected) << slot;
    }
    // Only the map itself is a real block, so it is freed directly instead of through the call
    // that destroys a deque.
    operatorDelete(wide.map.get());
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(ContainerRows, AnItemPoolIsMadeInOneBlockAndFreeInArrayOrder) {
    struct GameClient {
        CLIENT_GAP(0, 444);
        Ptr32<itemInfo> array;
        CLIENT_GAP(448, 1184);
        ClientDeque<Ptr32<itemInfo>> freeList;
        CLIENT_GAP(1204, 1260);
        ClientMap<int32_t, Ptr32<itemInfo>> inUse;
    };
    // The client functions reach these members by fixed offsets, so the gaps must place the array
    // at 444, the free list at 1184 and the map at 1260.
    static_assert(offsetof(GameClient, inUse) == 1260);
    auto* owner = gameNew<GameClient>();
    callAt(0x507650, owner);
    itemInfo* records = owner->array.get();
    // The records are one array block, so the word before the first one holds the count of 100.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(records)[-1], 100u);
    const auto& freeList = owner->freeList.layout();
    EXPECT_EQ(freeList.offset, 0u);
    ASSERT_EQ(freeList.size, 100u);
    for (uint32_t index = 0; index < 100; ++index)
        EXPECT_EQ(owner->freeList[index].get(), records + index);

    // The pool works on the owner's own members, so it sees what the calls by address change, and
    // they see what it takes.
    objectPool pool(owner->array, owner->freeList);
    itemInfo* first = pool.take();
    EXPECT_EQ(first, records);
    callAt(0x5077a0, owner, first);
    // A returned record goes to the back of the free list, while take hands out the front.
    EXPECT_EQ(owner->freeList.back().get(), records);
    callAt(0x507840, owner);
    EXPECT_EQ(pool.freeCount(), 100u);
    // The reset lists the records in array order again, so the first record is back in front
    // although it had been returned last.
    EXPECT_EQ(pool.take(), records);

    // A pool whose set-up failed has no array, and its reset leaves it empty.
    owner->array = nullptr;
    callAt(0x507840, owner);
    EXPECT_EQ(owner->freeList.layout().size, 0u);
    // The release needs the array pointer to free the records' block, so it is put back first.
    owner->array = records;
    pool.release();
    gameDelete(owner);
}

TEST(ContainerRows, JoinRequestsAreNeverFreedSingly) {
    struct Messenger {
        CLIENT_GAP(0, joinRequestStore::arrayAt);
        Ptr32<clanJoinUser> array;
        CLIENT_GAP(508, joinRequestStore::freeListAt);
        ClientDeque<Ptr32<clanJoinUser>> freeList;
        joinRequestStore::Map inUse;
    };
    static_assert(offsetof(Messenger, inUse) == joinRequestStore::mapAt);
    const size_t blocks = gameHeapUse().blocks;
    auto* messenger = gameNew<Messenger>();
    objectPool pool(messenger->array, messenger->freeList);
    callAt(0x530520, messenger);
    clanJoinUser* request = pool.take();
    request->name = u"Mina";
    request->userIndex = 7;
    messenger->inUse.insert(u"0000000007", request);

    using Position = dequeIterator<Ptr32<clanJoinUser>>;
    auto& freeList = messenger->freeList.layout();
    // The taken request is in the in-use map and not in the free list, so its name is emptied only
    // if the pass over the map reaches it.
    callAt(0x540790, messenger->inUse.begin().node(), messenger->inUse.end().node(), 0u);
    callAt(0x5406f0, Position{&freeList, freeList.offset},
           Position{&freeList, freeList.offset + freeList.size}, 0);
    EXPECT_TRUE(request->name.empty());

    Ptr32<clanJoinUser> old = messenger->array;
    callAt(0x530a60, messenger);
    EXPECT_TRUE(messenger->inUse.empty());
    EXPECT_EQ(pool.freeCount(), 20u);
    // The reset makes a new array and leaves the old one allocated, so the two addresses must
    // differ. The old array is then the test's to delete.
    EXPECT_NE(messenger->array, old);
    // The pool refers to the messenger's array pointer, so it hands out records of the new array
    // without being set up again.
    EXPECT_EQ(pool.take(), messenger->array.get());
    pool.release();
    gameDeleteArray(old);
    gameDelete(messenger);
    EXPECT_EQ(gameHeapUse().blocks, blocks);
    EXPECT_EQ(test::logText().find("arena: free of"), std::string::npos);
}

TEST(ContainerRows, ARoomIsBuiltAndResetToItsPresets) {
    roomInfo room;
    // A fill of 0x55 marks the bytes, so a field that the constructor leaves out can't pass for a
    // zero it has written.
    std::memset(static_cast<void*>(&room), 0x55, sizeof room);
    callAt(0x677130, &room);
    const Bytes expected{0x98, 0xb6, 0x9b, 0, 0, 0, 9, 0, 0, 0, 0, 8, 0, 0, 0xff, 0};
    EXPECT_EQ(std::memcmp(&room, expected.data(), expected.size()), 0);
    room.number = 4;
    room.title = u"Fast";
    room.slotOpen[7] = 0;
    callAt(0x677360, &room);
    EXPECT_TRUE(room.number == 4 && room.capacity == 0 && room.title.empty() && room.slotOpen[7] == 1);
}

TEST(ContainerRows, SmallMembersClearFreeAndNameWithinTheirFields) {
    const size_t blocks = gameHeapUse().blocks;
    auto* object = gameNewArray<uint8_t>(600);
    const auto word = [&](size_t offset) -> uint32_t& {
        return *reinterpret_cast<uint32_t*>(object + offset);
    };

    // A flag clearer with no count, or a negative one, writes nothing.
    for (const int32_t count : {0, -3}) {
        std::fill_n(object, 600, 0x55);
        word(0xc) = uint32_t(count);
        callAt(0x43b720, object);
        EXPECT_EQ(object[0x10], 0x55) << count;
    }
    word(0xc) = 2;
    callAt(0x43b720, object);
    // With a count of 2 the flags at 0x10 and 280 bytes further on are cleared; the third, another
    // 280 bytes on, must keep its fill.
    EXPECT_TRUE(object[0x10] == 0 && object[0x10 + 280] == 0 && object[0x10 + 560] == 0x55);

    // With a null word in the field the call must leave it null.
    word(0x24) = 0;
    callAt(0x59c460, object);
    EXPECT_EQ(word(0x24), 0u);

    std::fill_n(object, 600, 0x55);
    word(532) = 0;
    callAt(0x4ac440, object);
    EXPECT_EQ(word(524), 0u);
    EXPECT_EQ(word(540), 0x55555555u);

    const std::string longName(600, 'n');
    std::fill_n(object, 600, 0x55);
    callAt(0x4aa5a0, object, longName.c_str());
    // The name field is 512 bytes from offset 4, so 600 characters are cut to 511 and a
    // terminator. The next field starts at 516.
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(object + 4)), std::string(511, 'n'));
    EXPECT_TRUE(word(516) == 0 && word(520) == 0 && word(524) == 0 && word(532) == 0 && object[536] == 1);
    // The word at 528 lies between fields that are reset but must keep its fill.
    EXPECT_EQ(word(528), 0x55555555u);

    // Without a browser the page's text is only built and let go.
    callAt(0x471b10, nullptr, "http://127.0.0.1/news");
    gameDeleteArray(object);
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(ContainerRows, AResizeAppendsCopiesOrDestroysTheTailAndAlwaysDestroysTheValue) {
    const size_t blocks = gameHeapUse().blocks;
    {
        const cstring title = u"Fast";
        roomInfo model;
        model.title = title;
        vectorValue<roomInfo> rooms;
        const auto resize = [&](uint32_t count) {
            // The value lives in raw storage because the resize destroys it; a roomInfo variable
            // would be destroyed a second time at the end of the scope.
            alignas(roomInfo) std::array<uint8_t, sizeof(roomInfo)> value;
            callAt(0x677230, value.data(), &model);
            callAt(0x58ea50, &rooms, count, value.data());
        };
        resize(0);
        // A resize of an empty vector to 0 allocates nothing, but it still destroys the value: the
        // count stays at the local title and the model.
        EXPECT_EQ(rooms.first.value(), 0u);
        EXPECT_EQ(title.referenceCount(), 2);
        resize(5);
        EXPECT_EQ(rooms.size(), 5u);
        EXPECT_EQ(title.referenceCount(), 7);
        resize(5);
        EXPECT_EQ(title.referenceCount(), 7);
        const uint32_t capacity = rooms.capacity();
        resize(2);
        EXPECT_EQ(rooms.size(), 2u);
        // Shrinking destroys the last three rooms and keeps the block, so the title's count falls
        // from 7 to 4 while the capacity stays.
        EXPECT_EQ(rooms.capacity(), capacity);
        EXPECT_EQ(title.referenceCount(), 4);
        EXPECT_EQ(rooms.first.get()[1].title, u"Fast");
        resize(0);
        EXPECT_EQ(title.referenceCount(), 2);
        // A vectorValue doesn't free its block by itself. The rooms are already destroyed, so only
        // the block is left to return.
        clientDelete(rooms.first.get());
    }
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(ContainerRows, RecordMembersShareTextsChainTheirStepsAndTakeSocketAddresses) {
    roomInfo source;
    source.title = u"Fast";
    alignas(roomInfo) std::array<uint8_t, sizeof(roomInfo)> copy;
    copy.fill(0x55);
    callAt(0x677230, copy.data(), &source);
    auto& copied = *reinterpret_cast<roomInfo*>(copy.data());
    EXPECT_EQ(copied.title, u"Fast");
    EXPECT_EQ(source.title.referenceCount(), 2);
    callAt(0x6770d0, copy.data());
    EXPECT_EQ(source.title.referenceCount(), 1);
    // The destroyed copy can still be read: its texts are left empty instead of pointing at what
    // they released.
    EXPECT_TRUE(copied.title.empty() && copied.masterName.empty());

    // The constructor makes the texts empty and then runs the reset, which leaves the padding alone.
    alignas(logonInfo) std::array<uint8_t, sizeof(logonInfo)> logon;
    logon.fill(0x55);
    callAt(0x6778c0, logon.data());
    const auto word = [&logon](size_t offset) {
        uint32_t value = 0;
        std::memcpy(&value, &logon[offset], sizeof value);
        return value;
    };
    EXPECT_EQ(word(0), 0x9bb6a0u);
    for (const size_t text : {8, 64, 68})
        EXPECT_TRUE(reinterpret_cast<const cstring*>(&logon[text])->empty()) << text;
    for (const size_t field : {4, 16, 56, 76})
        EXPECT_EQ(word(field), 0u) << field;
    // Bytes 14 and 73 are padding and must keep the fill, which a constructor that cleared the
    // whole record would wipe out.
    EXPECT_EQ(logon[14], 0x55);
    EXPECT_EQ(logon[73], 0x55);
    callAt(0x677620, logon.data());
    // After the destructor the text fields hold the shared empty value and not zero.
    for (const size_t text : {8, 64, 68})
        EXPECT_EQ(word(text), cstring::sharedEmpty) << text;

    peerEndpoint endpoint;
    const std::array<uint8_t, 8> socketAddress{2, 0, 0x12, 0x34, 10, 0, 0, 1};
    callAt(0x677a70, &endpoint, socketAddress.data());
    EXPECT_EQ(endpoint.publicAddress.family, 2);
    // The port and the address are stored as they arrive, in network byte order: the bytes 12 34
    // read as 0x3412 on a little-endian machine.
    EXPECT_EQ(endpoint.publicAddress.port, 0x3412);
    EXPECT_EQ(endpoint.publicAddress.address, 0x0100000au);
}

TEST(ContainerRows, AByteBlockTakesWhatTheMessageHoldsAndIsRefusedBeyondItsBuffer) {
    struct Case {
        const char* content;
        int32_t length;
        uint8_t stored;
    };
    // The first four bytes are a little-endian count. A count of 200 exceeds the 16-byte buffer,
    // so nothing is stored and the length becomes 0. A count of 8 with only 7 bytes behind it
    // keeps the length 8 and stores 7. A count of -1 is kept as the length and stores nothing.
    for (const Case test : {
             Case{"10000000 abababababababababababababababab", 16, 16},
             {"c8000000 abababab", 0, 0},
             {"08000000 ababababababab", 8, 7},
             {"ffffffff abab", -1, 0},
             // Without a count the length stays, and the bytes there are read into it.
             {"abab", 3, 2},
         }) {
        Tolva::CMessage message(hex(test.content));
        // The length starts at 3, so a case that leaves it alone can be told from one that writes
        // 0.
        byteBuffer buffer{.length = 3, .data = gameNewArray<uint8_t>(16)};
        callAt(0x55eb80, &message, &buffer);
        EXPECT_EQ(buffer.length, test.length) << test.content;
        EXPECT_EQ(std::count(buffer.data.get(), buffer.data + 16, 0xab), test.stored) << test.content;
        gameDeleteArray(buffer.data);
    }
}

TEST(ContainerRows, LookupListsOnePartAtOneFrameAtFullLength) {
    const std::string longValue(600, 'x');
    StringMap map;
    map.insert("b", {1, "wing", "Scale", longValue});
    map.insert("a", {1, "wing", "Alpha", "255"});
    map.insert("c", {2, "wing", "Alpha", "0"});
    map.insert("d", {1, "tail", "Alpha", "9"});
    // The entry of key c differs in its number and that of d in its part, so both are left out.
    // The others come in key order, a before b, although b was inserted first, and the value of
    // 600 characters isn't cut.
    EXPECT_EQ(stringLookup(map, "wing", 1).view(), "Alpha 255\r\nScale " + longValue + "\r\n");
}

}  // namespace
}  // namespace vantorel
