/*
 * Checks the tables that tie client addresses to host functions, and some of those functions
 * called through their addresses. The first tests build the tables and compare sizes, order, names
 * and first bytes with fixed numbers, so adding or moving a row means changing them here too. The
 * member tests then pass pointers to the fixture's client or to local containers through callAt
 * and look at the memory afterwards. The last test runs a list of tear-down steps on a plain
 * buffer.
 */
#include "client/containers/client_map.h"
#include "client/containers/client_vector.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/rows.h"
#include "client/game/online/tear_down.h"
#include "client/game/popups/popup_layer.h"
#include "online_fixture.h"

#include <set>
#include <string_view>

namespace vantorel::test {
namespace {

/// Calls by client address, with references passed as pointers.
template <class Result = void, class... Args>
Result callAt(Address address, Args... args) {
    // The pointer type is built from the arguments as written, and nothing compares it with the
    // function behind the address. Callers therefore have to spell out exact types, such as
    // uint8_t{1} or 3u.
    return reinterpret_cast<Result (*)(Args...)>(codeAddress(address))(args...);
}

TEST(OnlineRows, TheTableHoldsEachOfItsAddressesOnceWithTheClientsFirstBytes) {
    Rows rows;
    addGameGameclient(rows);
    ASSERT_EQ(rows.size(), 164u);
    std::set<uint64_t> addresses;
    for (const Row& entry : rows) {
        // The insertion reports false for an address that is already in the set, which is how a
        // duplicate row is found.
        EXPECT_TRUE(addresses.insert(entry.address).second) << std::hex << entry.address;
        EXPECT_NE(std::string_view(entry.prologue), usualPrologue) << entry.name;
    }
    // Meant for addresses known to be in the table, since the iterator found is dereferenced
    // without a comparison with the end.
    const auto at = [&](uint64_t address) { return *std::ranges::find(rows, address, &Row::address); };
    EXPECT_EQ(std::string_view(at(0x5217c0).prologue), "55 8b ec 51 8b 45 0c");
    EXPECT_EQ(std::string_view(at(0x50c210).name), "guid_static_50c210");
    // Different client addresses may share one host function, as these two pairs do.
    EXPECT_EQ(at(0x50af50).host, at(0x50b010).host);
    EXPECT_EQ(at(0x52b370).host, at(0x5307d0).host);
}

TEST(OnlineRows, HandlersGoInTheirOrderUnderTheirMessagesNames) {
    const Rows rows = handlerRows();
    ASSERT_EQ(rows.size(), 129u);
    const auto nameAt = [&](size_t index) { return std::string_view(rows[index].name); };
    EXPECT_EQ(nameAt(0), "Create_Avatar");
    EXPECT_EQ(nameAt(58), "User_Logon_SSCL");
    EXPECT_EQ(nameAt(59), "Change_Nation_SSCL");
    EXPECT_EQ(nameAt(61), "User_Logon");
    EXPECT_EQ(nameAt(124), "UDP_Chat");
    EXPECT_EQ(nameAt(128), "UDP_ItemAttack");
    // Names are not unique in this table: three rows are called Forced_Close, so a row cannot be
    // identified by its name.
    EXPECT_EQ(std::ranges::count(rows, std::string_view("Forced_Close"),
                                 [](const Row& entry) { return std::string_view(entry.name); }),
              3);
}

TEST(OnlineRows, TheMessengerAndPopupBlocksAreTheSameOnEveryCall) {
    Rows first, second;
    addGameMessenger(first);
    addGameMessenger(second);
    ASSERT_EQ(first.size(), 53u);
    // The loop indexes both lists by the size of the first, so the test has to stop here if they
    // differ.
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].host, second[i].host) << first[i].name;
    EXPECT_EQ(std::string_view(first.front().name), "notify_16bc");
    EXPECT_EQ(std::string_view(first.back().name), "copy_rankings_507c90");
    // One date parser under two addresses; two engine rows come from here too.
    const auto at = [&](uint64_t address) { return *std::ranges::find(first, address, &Row::address); };
    EXPECT_EQ(at(0x532720).host, at(0x59eab0).host);
    EXPECT_EQ(std::string_view(at(0x5a3650).prologue), "55 8b ec 83 ec 0c");
    EXPECT_EQ(std::string_view(at(0x5334d0).prologue), "55 8b ec 6a ff");

    Rows popups;
    addGamePopups(popups);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(std::string_view(popups[1].name), "shop_card_4f2790");
}

// Adds nothing to Online; it gives these tests a suite name of their own.
class OnlineMembers : public Online {};

TEST_F(OnlineMembers, OneValueSendersAnswerAsTheirKindSays) {
    // Nothing is connected, so nothing goes out.
    EXPECT_FALSE(callAt<bool>(0x5266c0, &client, uint8_t{1}));
    // These senders answer true although no message can leave, so their result says nothing about
    // delivery. The one called before them answers false in the same situation.
    for (const Address sendTrue : {0x525e80, 0x5261b0, 0x526200})
        EXPECT_TRUE(callAt<bool>(sendTrue, &client, 3u)) << std::hex << sendTrue;
    EXPECT_TRUE(callAt<bool>(0x531590, &client.messenger));
}

TEST_F(OnlineMembers, TheRoomListSettersStoreTheirValueWhereTheClientKeepsIt) {
    callAt(0x524290, &client, uint16_t{3});
    callAt(0x5242b0, &client, uint16_t{7});
    // Set to another value first, so that the setter's change to waiting can be seen.
    client.game.room.state = roomInfo::racing;
    callAt(0x5084e0, &client.game, roomInfo::waiting);
    EXPECT_EQ(client.game.roomFilter, 3);
    EXPECT_EQ(client.game.roomPage, 7u);
    EXPECT_EQ(client.game.room.state, roomInfo::waiting);
}

TEST_F(OnlineMembers, AVectorCopyIsBuiltByItsTypesReserveAndRangeCopy) {
    const cstring text = u"Hi";
    ClientVector<messageInfo> source, copy, emptyCopy;
    source.push_back({.text = text});
    source.push_back({.text = text});
    callAt(0x548f10, &copy.layout(), &source.layout());
    EXPECT_EQ(copy.size(), 2u);
    // The local text, two records in the source and two in the copy make five owners.
    EXPECT_EQ(text.referenceCount(), 5);
    const ClientVector<messageInfo> empty;
    callAt(0x548f10, &emptyCopy.layout(), &empty);
    // Copying an empty vector allocates nothing, so its first pointer stays 0.
    EXPECT_EQ(emptyCopy.layout().first.value(), 0u);
}

TEST_F(OnlineMembers, AFloatKeyThatIsPresentAnswersItsNodeAndKeepsItsValue) {
    // Laid out like the result of the insertion, a node address of 32 bits and a flag. The caller
    // passes a pointer to this space as the second argument and gets the same pointer back.
    struct Answer {
        Ptr32<mapNode<float, uint32_t>> position;
        bool inserted;
    } first{}, second{};
    ClientMap<float, uint32_t> map;
    // The same key with two values: the second insertion must answer with the node of the first
    // and keep the 7.
    const MapEntry<float, uint32_t> seven{1.5f, 7}, nine{1.5f, 9};
    EXPECT_EQ(callAt<Answer*>(0x537a50, &map, &first, &seven), &first);
    callAt(0x537a50, &map, &second, &nine);
    EXPECT_TRUE(first.inserted);
    EXPECT_FALSE(second.inserted);
    EXPECT_EQ(second.position.get(), first.position.get());
    EXPECT_EQ(map.lookup(1.5f), 7u);

    // Smaller, larger and in-between keys each find their place, the smallest one too.
    for (const MapEntry<float, uint32_t> entry :
         {MapEntry<float, uint32_t>{3.0f, 30}, {0.5f, 5}, {2.0f, 20}, {0.25f, 2}, {0.5f, 6}})
        callAt(0x537a50, &map, &second, &entry);
    std::vector<float> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    // The walk gives the keys in rising order, whatever the order of insertion, and 0.5 appears
    // once although it was inserted twice.
    EXPECT_EQ(keys, (std::vector{0.25f, 0.5f, 1.5f, 2.0f, 3.0f}));
    EXPECT_EQ(map.lookup(0.5f), 5u);
    // The loop ended with the second 0.5, so this is the answer to a key already present; its
    // first value, 5, was kept.
    EXPECT_FALSE(second.inserted);
}

TEST_F(OnlineMembers, TheGameClientsTearDownLetsGoOfItsTextsAndDeletesTheNetClientOnce) {
    CGameClient& connection = client.game;
    const cstring text = u"10.0.0.1";
    connection.serverHost = connection.peers[3].account = connection.topRanks[2].name = text;
    // The local text and three fields in different parts of the client share one buffer. After the
    // tear-down the count must be back to 1, so no share is kept and none is given back twice.
    ASSERT_EQ(text.referenceCount(), 4);
    ASSERT_TRUE(connection.netClient);
    callAt(0x506ce0, &connection);
    // The pointer has to read as null afterwards, since an old value left here could be deleted a
    // second time.
    EXPECT_FALSE(connection.netClient);
    EXPECT_EQ(text.referenceCount(), 1);
    // The event base's destructor ran last.
    EXPECT_EQ(connection.events.table, 0x6c18c0u);
}

// A step holds a plain function pointer, which cannot carry state, so the calls are counted in a
// global that the test resets first.
int tearDownCalls = 0;
// The argument must stay untouched, because for the null object there is no memory behind it.
void countTearDownCall(void*) {
    ++tearDownCalls;
}

TEST(OnlineTearDown, AStepForAMemberOfANullObjectIsSkippedOnlyWhereItSaysSo) {
    const TearDownStep steps[] = {{TearDownStep::unlessNull, 8, countTearDownCall},
                                  {TearDownStep::call, 8, countTearDownCall}};
    uint8_t object[16]{};
    tearDownCalls = 0;
    destroySteps(object, steps);
    // With a real object both steps run. With null the unlessNull step is skipped and the call
    // step still runs, so the count goes from 2 to 3.
    EXPECT_EQ(tearDownCalls, 2);
    destroySteps(nullptr, steps);
    EXPECT_EQ(tearDownCalls, 3);
}

}  // namespace
}  // namespace vantorel::test
