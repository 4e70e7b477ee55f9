/*
 * Checks what the client owns and pays for: purchases, deletions, expiry, gifts and name colours,
 * and the game heap's use under growing messages. Requests go out through the client or a visitor,
 * the server decides, and the tests compare the client's items and balances with the server's
 * accounts. A new account's 10000 money and 1000 qiv are the base of the sums. Reading notices()
 * also empties it, so a call whose result is dropped marks a fresh start.
 */
#include "client/host/heap.h"
#include "os/clock.h"
#include "served_fixture.h"

namespace vantorel::test {
namespace {

// Searches by item code, since the map is keyed by serial, and returns null when there is no such
// item, which the tests use as their sign of a refusal or removal. The client keeps ownership, so
// the tests look the item up again after a change instead of holding on to the pointer.
const itemInfo* ownedItem(uint32_t code) {
    for (const auto& [serial, item] : gameClient().game.items)
        if (item->code == code)
            return item.get();
    return nullptr;
}

// What a server sends that grows with every message, at the longest a message may be.
TEST_F(Served, GrowingAvatarListsAndChatLinesHoldLittleMemory) {
    logInToChannel();
    constexpr uint64_t slack = 2 << 20;
    const uint64_t room = gameHeapRoom();
    constexpr uint32_t longest = 700;
    // Sends 35 lists of 20, 40 and so on up to 700 avatars, 12600 entries in all. Each list
    // replaces the one before, so 700 remain at the end.
    for (uint32_t count = 20; count <= longest; count += 20) {
        ClientVector<avatarInfo> avatars;
        avatars.resize(count, {.character = {1, 1}});
        forge(GSCL::Add_Avatars, avatars);
        settle();
    }
    EXPECT_EQ(client.game.avatars.size(), longest);
    EXPECT_LT(room - gameHeapRoom(), slack);

    const uint64_t chatRoom = gameHeapRoom();
    // One round is 496000 characters, or 992000 bytes at two bytes each, which would fit in the 2
    // MiB of slack even if all were kept. Three rounds come to 2976000 bytes and would not.
    for (int round = 0; round < 3; ++round) {
        for (size_t length = 1000; length <= 31000; length += 1000) {
            forge(GSCL::Lobby_Chat, 5, cstring(std::u16string(length, u'x')));
            settle();
        }
    }
    EXPECT_LT(chatRoom - gameHeapRoom(), slack);
}

TEST_F(Served, BoughtItemIsPaidForAndSeenByTheRoom) {
    logInToChannel();
    openRoom();
    Visitor& ben = guest(u"ben");
    sendBuyItemRequest(client, 1002, 15, 750, 0);
    // The same item bought twice, once for money and once for qiv, becomes one item whose times
    // add up: 15 + 15 = 30 days. Each purse pays once, 10000 - 750 and 1000 - 75.
    sendBuyItemRequest(client, 1002, 15, 0, 75);
    settle();
    ASSERT_TRUE(ownedItem(1002));
    EXPECT_NEAR(ownedItem(1002)->secondsLeft / 86400, 30, 0.1);
    EXPECT_EQ(std::pair(app().money, app().qiv), std::pair(9250, 925));

    notices();
    // One qiv more than the 925 left; the request after it names item code 0. Neither may cost
    // anything.
    sendBuyItemRequest(client, 1003, 15, 0, 926);
    sendBuyItemRequest(client, 0, 360, 0, 300);
    settle();
    EXPECT_EQ(app().qiv, 925);
    EXPECT_FALSE(ownedItem(1003));
    EXPECT_TRUE(notices().empty()) << "neither a purchase nor a refusal opens a notice";

    ben.catchUp();
    racerAt(avatarSlot).outfit.codes[kartSlot] = 1002;
    racerAt(avatarSlot).outfit.serials[kartSlot] = int32_t(ownedItem(1002)->serial);
    sendAvatar(client.game);
    EXPECT_EQ(std::get<0>(ben.await(GSCL::Room_UpDataAvatar)).car.item, 1002);

    // Ben claims the kart by ann's own serial, so the server has to check the owner and not just
    // that the item exists.
    ben.send(CLGS::Update_Avatar, {.car = {int32_t(ownedItem(1002)->serial), 1002}});
    after(ben);
    EXPECT_EQ(racerAt(1).outfit.codes[kartSlot], 1001) << "it is not his";

    sendDeleteItemRequest(client, int32_t(ownedItem(1002)->serial));
    // The starting kart cannot be deleted. It is also what the racer falls back to when the kart
    // he wears, 1002, is gone.
    sendDeleteItemRequest(client, int32_t(ownedItem(1001)->serial));
    settle();
    EXPECT_FALSE(ownedItem(1002));
    EXPECT_TRUE(ownedItem(1001));
    EXPECT_EQ(localRacer().outfit.codes[kartSlot], 1001);
}

TEST_F(Served, FourthKeyComesAndGoesWithItsItem) {
    logIn();
    sendBuyItemRequest(client, specialItem::fourthKeySlot, 15, 0, 120);
    // The key is set and sent without waiting for the purchase, so the server must handle the two
    // requests in the order they were sent.
    app().keySlots[3] = 5;
    sendUpdateAsdKey(client);
    settle();
    EXPECT_TRUE(app().fourthSlotOpen);
    EXPECT_EQ(account(u"ann").profile.keySlots[3], 5);

    sendDeleteItemRequest(client, int32_t(ownedItem(specialItem::fourthKeySlot)->serial));
    settle();
    EXPECT_FALSE(app().fourthSlotOpen);
    EXPECT_EQ(account(u"ann").profile.keySlots[3], emptySlot);
}

TEST_F(Served, ItemThatRanOutWhileAwayIsTakenAtLogon) {
    visitor(u"ann").dropConnections();
    // Days apart from now, so that the dates decide whatever the hour: the server writes the twelfth hour of
    // either half of the day as 12, which the client reads as later than any other hour of that half.
    constexpr int64_t twoDays = 2 * 24 * 3600;
    // Written straight into the server's account while ann is away, so the logon is the first
    // moment at which the client can learn of either item.
    account(u"ann").items[900] = {2001, os::unixTime() - twoDays};
    account(u"ann").items[901] = {3001, os::unixTime() + twoDays};
    logIn();
    EXPECT_FALSE(ownedItem(2001));
    EXPECT_TRUE(ownedItem(3001)->usable);
    EXPECT_EQ(notices().size(), 1u);
}

TEST_F(Served, GiftsWaitForTheirAnswer) {
    visitor(u"ann").dropConnections();
    Visitor& ben = visitor(u"ben");
    ben.send(CLGS::Gift_Item_Request, u"ann", u"For you", 2001, 15, 550, 0);
    ben.send(CLGS::Gift_Item_Request, u"ann", u"And this", 3003, 15, 600, 0);
    // Both gifts have to be stored before ann logs in, as the test is about gifts that were
    // waiting.
    ben.catchUp();
    logIn();
    ASSERT_EQ(client.game.gifts.size(), 2u);
    // The first gift, 2001, is used and the last, 3003, deleted, so just the first may turn up
    // among the items.
    sendAnswerGift(client, 1, client.game.gifts.begin()->second->key, uint16_t(GiftAnswer::Use));
    sendAnswerGift(client, 1, client.game.gifts.rbegin()->second->key, uint16_t(GiftAnswer::Delete));
    sendGiftItemRequest(client, "nobody", "", 2001, 15, 550, 0);
    sendGiftItemRequest(client, "ben", "Thanks", 2001, 15, 550, 0);
    EXPECT_EQ(std::get<0>(ben.await(GSCL::Add_Gifts))[0].message, u"Thanks");
    settle();
    EXPECT_TRUE(ownedItem(2001));
    EXPECT_FALSE(ownedItem(3003));
    EXPECT_TRUE(client.game.gifts.empty());
    // 10000 - 550: the gift to ben was paid for, the one to an unknown name was not.
    EXPECT_EQ(app().money, 9450);
    EXPECT_FALSE(app().community.newGiftFlag);
    EXPECT_TRUE(chatTexts().empty()) << "a gift is followed by its flag and the gift box";
    EXPECT_TRUE(notices().empty()) << "and a sent one by the money";
}

TEST_F(Served, NameColoursCostWhatTheServerSays) {
    Visitor& ben = visitor(u"ben");
    // Returns the outcome and the qiv left. Waiting for the answer keeps the calls in order, which
    // matters because each expectation builds on the balance before it.
    const auto ask = [&](uint8_t kind, uint32_t colour) {
        ben.sendExtension(servers::extension::nameColourRequest,
                          ByteWriter().write(kind).write(colour).write(uint32_t{1}).bytes());
        const Bytes answer = ben.awaitBody(servers::extension::nameColourAnswer);
        ByteReader reader(answer);
        reader.skip(5);
        const auto outcome = reader.read<uint16_t>();
        return std::pair<int, uint32_t>(outcome, reader.read<uint32_t>());
    };
    // Kind 2 picks a colour that must be owned already, kind 1 buys it. Colour 1 costs 500 and
    // colour 9 costs 400, so 1000 falls to 100, too little for colour 2. Picking colour 1 then
    // succeeds and costs nothing.
    EXPECT_EQ(ask(2, 1), std::pair(int{result::notOwned}, 1000u));
    EXPECT_EQ(ask(1, 1), std::pair(0, 500u));
    EXPECT_EQ(ask(1, 9), std::pair(0, 100u));
    EXPECT_EQ(ask(1, 2), std::pair(4, 100u));
    EXPECT_EQ(ask(2, 1), std::pair(0, 100u));
    EXPECT_EQ(rawVisitor(u"cat", u"secret").awaitBody(servers::extension::nameColourList),
              (Bytes{1, 0, 1, 0, 0, 0, 1, 2, 1, 3, 'b', 0, 'e', 0, 'n', 0}));
}

}  // namespace
}  // namespace vantorel::test
