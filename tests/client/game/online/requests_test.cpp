/*
 * Checks which messages the client's channel, room, item, clan and messenger calls send, and which
 * calls are refused without one. A test registers the messages it expects, sets up client state,
 * makes the calls and compares the recorded texts, which hold a message's name and arguments.
 * Reading those texts with sent() also empties the record, so every comparison covers what was
 * sent since the last one. Refusals show up as an absent text, a notice or a cleared pending flag.
 */
#include "client/game/chat/slash_commands.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/lobby/room_list.h"
#include "client/game/online/clan_requests.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/online/room_requests.h"
#include "client/game/shop/garage_setup.h"
#include "client/net/rmi/peers.h"
#include "client/runtime/code_page.h"
#include "client/state/chat.h"
#include "client/state/racers.h"
#include "online_fixture.h"

namespace vantorel::test {
namespace {

// GoogleTest builds a new fixture for each test, so join() has run before a test body starts.
class Requests : public Online {
protected:
    Requests() { join(); }

    // Takes a record from the client's item pool and enters its address in the item map under the
    // serial, so that later changes through the returned reference reach the record the client
    // looks up. The pool must have a free record, since the result of take() is dereferenced at
    // once.
    itemInfo& own(uint32_t serial, uint32_t code) {
        itemInfo& item = *client.game.itemPool().take();
        item.serial = serial;
        item.code = code;
        client.game.items.insert(static_cast<int32_t>(serial), &item);
        return item;
    }
};

TEST_F(Requests, ChannelGradeDecidesAndNoRefusalBlocksTheNextClick) {
    note(game, CLGS::Enter_Channel);
    // A channel's number equals its grade here, so the first column of the cases stands for both;
    // channel 5 is not listed at all.
    for (uint8_t grade = 0; grade <= 4; ++grade)
        client.game.channels.push_back({.number = grade, .grade = grade});
    // Grade 0 admits up to 10000 experience, grade 1 starts at 10001 and grade 2 at 124001, while
    // grade 3 takes a player with none. Grade 4 and the unlisted channel send nothing and give no
    // notice.
    const struct {
        int32_t channel, experience;
        bool enters, told;
    } cases[] = {{0, 10000, true, false}, {0, 10001, false, true},  {1, 10000, false, true},
                 {1, 10001, true, false}, {2, 124000, false, true}, {2, 124001, true, false},
                 {3, 0, true, false},     {4, 0, false, false},     {5, 0, false, false}};
    for (const auto [channel, experience, enters, told] : cases) {
        SCOPED_TRACE(format("channel %d with %d", channel, experience));
        client.game.logon.experience = experience;
        // Set beforehand so that a refusal has something to clear; an entry left pending would be
        // what blocks the next click.
        app().pending.channelEntry = true;
        enterChannel(client, channel);
        // The bool counts as 0 or 1, so an admitted player sends exactly one request.
        EXPECT_EQ(sent().size(), enters);
        EXPECT_EQ(app().pending.channelEntry, enters);
        EXPECT_EQ(notices().size(), told);
    }
}

TEST_F(Requests, ARefusedChannelChangeSendsNothingButEmptiesTheRoomList) {
    note(game, CLGS::Change_Channel);
    client.game.channels.push_back({.number = 1, .grade = 2});
    client.game.logon.experience = 0;
    app().channel = 0;
    // One row is marked as used so that the emptying can be seen. It happens although the change
    // is refused and the player stays in channel 0.
    roomRows::row(0).inUse = true;
    changeChannel(client, 1);
    EXPECT_EQ(sent(), Texts{});
    EXPECT_FALSE(roomRows::row(0).inUse);
    EXPECT_FALSE(app().pending.channelChange);
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_EQ(app().channel, 0);

    changeChannel(client, 7);  // Unlisted: asked for all the same, and the player stays where he is.
    EXPECT_EQ(sent(), Texts{"Change_Channel 7"});
    EXPECT_EQ(app().channel, 0);
}

TEST_F(Requests, AChannelListedTwiceIsEnteredUntilARecordRefusesAndRoomRequestsKeepWhatTheySend) {
    note(game, CLGS::Enter_Channel, CLGS::Room_List, CLGS::Change_Type, CLGS::Ready_Game);
    // Both records carry number 1, and the search does not stop at the first match. Grade 3 admits
    // the player and sends the request; then grade 0, which ends at 10000, refuses 20000, gives
    // the notice and clears the pending flag.
    client.game.channels.push_back({.number = 1, .grade = 3});
    client.game.channels.push_back({.number = 1, .grade = 0});
    client.game.logon.experience = 20000;
    app().pending.channelEntry = true;
    enterChannel(client, 1);
    EXPECT_EQ(sent(), Texts{"Enter_Channel 1"});
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_FALSE(app().pending.channelEntry);

    client.game.roomFilter = 2;
    // Page 0 is raised to 1, both in the stored page and in the message.
    client.game.roomPage = 0;
    requestRoomPage(client);
    EXPECT_EQ(client.game.roomPage, 1);
    // Under the clan race rule, room type 3 is sent as 13 and also kept as 13 in the client's own
    // room.
    app().rules.clanRace = true;
    EXPECT_TRUE(sendItem(client, static_cast<RoomType>(3)));
    EXPECT_EQ(client.game.room.type, 13);
    // Room 500 is the last number for which a ready message goes out; 501 returns false and leaves
    // no text below.
    client.game.roomNumber = 501;
    EXPECT_FALSE(sendReadyGame(client, true));
    client.game.roomNumber = 500;
    EXPECT_TRUE(sendReadyGame(client, true));
    EXPECT_EQ(sent(), (Texts{"Room_List 2 1", "Change_Type 13", "Ready_Game 1"}));
}

TEST_F(Requests, NewRoomsSizeDependsOnTheChannel) {
    game.on(CLGS::Create_Room, [&](HostId, const roomInfo& room) {
        heard.push_back(
            format("%d %d %d %s", room.capacity, room.limit, room.hasPassword, room.title.utf8().c_str()));
    });
    // Size choice 3 gives a capacity of 8 here and choice 4 is refused. In the clan race channel
    // choice 0 gives 4 and choice 3 is already too large. A refused room sends no message, so two
    // of the four calls are heard.
    createRoom(client, RoomType::ItemTeam, 3, 2, 0, 1000, "open", "");
    createRoom(client, RoomType::ItemTeam, 4, 0, 0, 1000, "too large", "");
    app().channel = clanRaceChannel;
    createRoom(client, RoomType::ClanItem, 0, 0, 0, 1000, "locked", "key");
    createRoom(client, RoomType::ClanItem, 3, 0, 0, 1000, "too large", "");
    EXPECT_EQ(sent(), (Texts{"8 20 0 open", "4 10 1 locked"}));
}

TEST_F(Requests, AvatarFallsBackOnTheFirstItemsOrOnNothing) {
    game.on(CLGS::Update_Avatar, [&](HostId, const avatarInfo& worn) {
        heard.push_back(format("%d/%d %d/%d %d/%d", worn.character.serial, worn.character.item,
                               worn.car.serial, worn.car.item, worn.accessories[0].serial,
                               worn.accessories[0].item));
    });
    // The outfit is written anew before each check, so that whatever one check leaves in it cannot
    // decide the next.
    const auto check = [&] {
        racerAt(avatarSlot).outfit = {.codes = {3, 1005, 5001}, .serials = {90, 91, 92}};
        checkAvatar(client);
    };
    check();
    own(100, 0);
    check();
    own(101, 1001);
    check();
    // The worn items are owned from here on and win over the fallbacks 100 and 101, which are
    // still in the map.
    own(91, 1005), own(92, 5001), own(90, 3);
    check();
    // A part with neither its worn item nor a fallback is sent as -666 in both fields. Item 100
    // fills in for the character and 101 for the car, while the accessory stays empty until 92
    // itself is owned.
    EXPECT_EQ(sent(), (Texts{"-666/-666 -666/-666 -666/-666", "100/0 -666/-666 -666/-666",
                             "100/0 101/1001 -666/-666", "90/3 91/1005 92/5001"}));
    // An unknown serial answers 0, which is also the code item 100 was given above, so the code
    // alone does not tell whether an item is owned.
    EXPECT_EQ(ownedItemCode(client.game, 555), 0u);
}

TEST_F(Requests, ItemsThatRunOutAreReported) {
    note(game, CLGS::DuraCheck_Item_Request);
    // A counted item with one use left is not reported by the first call, but it is by the second.
    itemInfo& counted = own(1, 8001);
    counted.counted = 1;
    counted.usesLeft = 1;
    // This date has passed, so the item is reported at once and again by the next call.
    own(2, 1002).expiryDate = u"2007-02-04 오후 3:30:00";
    own(3, 1003).expiryDate = u"2999-02-04 오후 3:30:00";

    sendDuraCheckItemRequest(client);
    EXPECT_EQ(sent(), Texts{"DuraCheck_Item_Request 2"});
    sendDuraCheckItemRequest(client);
    EXPECT_EQ(sent(), (Texts{"DuraCheck_Item_Request 1", "DuraCheck_Item_Request 2"}));
    // Three items were owned, so one has left the map by now. The pool count agrees, which shows
    // that its record was given back too.
    EXPECT_EQ(client.game.items.size(), 2u);
    EXPECT_EQ(client.game.itemPool().freeCount(), itemInfo::poolSize - 2);
}

TEST_F(Requests, EachItemThatWantsItsExpiryNoticeOpensOneNarrowPopup) {
    // The popup text is made of the item's name, a space and this text.
    setLanguageText(TextId::ItemExpired, "has expired.");
    own(1, 1001).name = u"Kart \u00e9";
    own(2, 1002).name = u"Wheel";
    own(3, 1003).name = u"Cap";
    // Items 1 and 3 ask for the notice and item 2 does not, so Wheel must not appear among the
    // popups.
    client.game.items.lookup(1)->expiryNoticeWanted = true;
    client.game.items.lookup(3)->expiryNoticeWanted = true;
    expiredNotice(client);
    EXPECT_EQ(notices(), (Texts{"Kart \u00e9 has expired.", "Cap has expired."}));
    EXPECT_FALSE(popups().slots[0].wide);
    expiredNotice(client);
    EXPECT_EQ(notices().size(), 2u);
}

TEST_F(Requests, MyRoomShowsTheDaysOfARentalRoundedUp) {
    forwardToView(garage());
    // A full day counts as 1 and one second more as 2, but 0.005 seconds stays 0. Minus three days
    // gives -2, because rounding up moves towards larger numbers, and a huge value ends at 1000000
    // instead of overflowing the integer.
    const std::pair<double, int32_t> rentals[] = {{86400, 1}, {86401, 2},       {0.005, 0},
                                                  {0, 0},     {-86400 * 3, -2}, {1e300, 1000000}};
    for (uint32_t serial = 0; const auto& [seconds, days] : rentals) {
        itemInfo& item = own(++serial, 2001);
        // The date is the same for all six rentals, so the differing day counts come from
        // secondsLeft.
        item.expiryDate = u"2999-02-04 오후 3:30:00";
        item.secondsLeft = seconds;
    }
    checkDurationsGameClient(client);
    // Serials start at 1, so entry 0 belongs to serial 1. The comparison relies on the garage
    // listing the items in the order of their serials.
    for (size_t entry = 0; entry < std::size(rentals); ++entry)
        EXPECT_EQ(garage().owned[entry].daysLeft, rentals[entry].second) << rentals[entry].first;
}

TEST_F(Requests, GiftNeedsTheMoneyAndItsRowsAreCutToFit) {
    note(game, CLGS::Gift_Item_Request);
    client.game.logon.money = 100;
    // A price of 101 is more than the 100 the player has and gives a notice; the next call costs
    // exactly 100 and goes through.
    sendGiftItemRequest(client, "bob", "hi", 1001, 15, 101, 0);
    sendGiftItemRequest(client, "bob", "hi", 1001, 15, 100, 0);
    EXPECT_EQ(sent(), Texts{R"(Gift_Item_Request "bob" "hi" 1001 15 100 0)"});
    EXPECT_EQ(notices().size(), 1u);

    // Eleven gifts need a second page, and the last one lands in row 10, which leaves row 11
    // unused.
    for (int32_t key = 0; key < 11; ++key) {
        giftInfo* gift = client.game.giftPool().take();
        // The text of 1000 letters is longer than either field: the sender is cut to 127 and the
        // message to 527.
        gift->senderName = gift->message = std::u16string(1000, u'x');
        client.game.gifts.insert(key, gift);
    }
    fillGiftList(client);
    EXPECT_EQ(lobby().giftPageCount, 2);
    EXPECT_EQ(lobby().giftRows[10].sender.size(), 127u);
    EXPECT_EQ(lobby().giftRows[10].message.size(), 527u);
    EXPECT_FALSE(lobby().giftRows[11].inUse);
}

TEST_F(Requests, AClanMarkIsFoundByTheNameInTheClientsCodePage) {
    // Two clans are called Zeta. The lookup must answer with the first, index 3 and emblem 7, and
    // not with index 8 and emblem 11.
    for (const auto& [index, name, front] :
         {std::tuple{3u, u"Zeta", 7}, {5u, u"\u00c9lan", 9}, {8u, u"Zeta", 11}}) {
        clanListEntry entry;
        entry.clanIndex = index;
        entry.name = cstring::fromUtf8(toUtf8(name));
        entry.emblemFront = static_cast<int16_t>(front);
        entry.emblemBack = static_cast<int16_t>(front + 1);
        addClanListEntry(client.messenger, entry);
    }
    const struct {
        std::string_view name;
        int32_t front, back;
    } cases[] = {
        {"", -1, -1}, {"Nobody", 100, 200}, {"Zeta", 7, 8}, {"\u00c9lan", 9, 10}, {"zeta", 100, 200}};
    for (const auto& [name, front, back] : cases) {
        // These values belong to no clan above, so finding them afterwards shows that the call
        // left its arguments alone. That is the rule for an unknown name, and for one in the wrong
        // case; an empty name sets both to -1.
        int32_t shownFront = 100, shownBack = 200;
        clanMarkOf(client.messenger, name, shownFront, shownBack);
        EXPECT_EQ(std::pair(shownFront, shownBack), std::pair(front, back)) << name;
    }
}

TEST_F(Requests, ClanGoesOnlyToAnExperiencedMember) {
    note(messenger, CLMS::Clan_Mandate);
    setLanguageText(TextId::NoSuchMember, "who?");
    setLanguageText(TextId::ClanMasterLevelTooLow, "too new");
    setLanguageText(TextId::MastershipOffered1, "%s asked");
    // The doubled sign is a format escape and is shown as a single %. Both offer texts take the
    // member's name and are joined by a line break into one notice.
    setLanguageText(TextId::MastershipOffered2, "100%% %s");
    // With 10000 points a member is still too new; 10001 is enough.
    addClanMember(client.messenger, {.userIndex = 5, .name = u"new", .points = 10000});
    addClanMember(client.messenger, {.userIndex = 6, .name = u"old", .points = 10001});
    for (const char* name : {"stranger", "new", "old"})
        clanTransfer(client, name);
    EXPECT_EQ(sent(), Texts{"Clan_Mandate 6"});
    EXPECT_EQ(notices(), (Texts{"who?", "too new", "old asked\n100% old"}));
}

TEST_F(Requests, ClanSettingsGoThroughTheClientsNineArguments) {
    constexpr ClientFunction<0x522b30, void(GameClient&, std::string_view, int32_t, int32_t, uint32_t,
                                            uint32_t, uint32_t, uint32_t, uint32_t, std::string_view)>
        saveSettings;
    Texts saved;
    messenger.on(CLMS::Update_Clan_Info, [&](HostId, const clanInfo& clan) {
        saved.push_back(format("%s %d %d %d%d%d %s", clan.introduction.utf8().c_str(), clan.emblemBack,
                               clan.emblemFront, clan.optionA, clan.optionB, clan.optionC,
                               clan.welcomeText.utf8().c_str()));
    });
    // The settings are sent only while the user is the clan's master, so both indices are made
    // equal. The second call below finds 4 against 3 and sends nothing.
    client.messenger.clan.masterIndex = client.game.logon.userIndex = 3;
    // Three of the five numbers in the middle become options A, B and C, and 0x102 is cut to its
    // low byte, 2, which gives the 201 in the result. 0xdead and 0xbeef are marks for two
    // arguments that must not turn up in the message.
    saveSettings(client, "intro", 11, 12, 0xdead, 0x102, 0, 1, 0xbeef, "hello");
    client.messenger.clan.masterIndex = 4;
    saveSettings(client, "ignored", 1, 2, 0, false, false, false, 0, "");
    // Called for its effect and not its result: the handler above fills saved once the message is
    // delivered.
    sent();
    EXPECT_EQ(saved, Texts{"intro 11 12 201 hello"});
}

TEST_F(Requests, TheClanRecordIsCopiedButForWhatOnlyTheServerSets) {
    constexpr ClientFunction<0x52d0b0, uint8_t(const CMessengerClient&, clanInfo&)> clanRecord;
    clanInfo& own = client.messenger.clan;
    own.clanIndex = 7;
    own.rank = 3;
    own.previousRank = 4;
    own.itemRaces = {1, 2, 3};
    own.speedRaces = {4, 5, 6};
    own.clanRaceLosses = 9;
    own.welcomeText = u"hi";
    own.optionC = 1;
    own.state = 5;
    own.grade = 6;
    clanInfo copy;
    // The target starts with values of its own, so a field that is reset can be told from one that
    // is left alone.
    copy.grade = copy.optionA = 8;
    // The answer is the clan's state. In the record, previousRank comes out as 0 and not 4, and
    // grade as 0 and neither 6 nor the 8 from before, while rank, optionC and the welcome text are
    // copied.
    EXPECT_EQ(clanRecord(client.messenger, copy), 5);
    EXPECT_EQ(format("%u %d %d %d %d %d %s %d%d %d", copy.clanIndex, copy.rank, copy.previousRank,
                     copy.itemRaces.losses, copy.speedRaces.points, copy.clanRaceLosses,
                     copy.welcomeText.utf8().c_str(), copy.optionA, copy.optionC, copy.grade),
              "7 3 0 3 0 9 hi 01 0");
}

TEST_F(Requests, FriendsAndMail) {
    note(messenger, CLMS::Add_Friend_UserID, CLMS::Invitation, CLMS::Send_Message_Id,
         CLMS::Clan_To_ClanMaster_Message);
    client.game.logon = {.userIndex = 9, .name = u"ann"};
    client.game.nation = client.game.channel = 1;
    addFriend(client.messenger, {.userIndex = 1, .name = u"near", .nation = 1, .channel = 1});
    addFriend(client.messenger, {.userIndex = 2, .name = u"far", .nation = 1, .channel = 2});
    // The own name gets neither message. The friend in the same channel can be invited but not
    // added again, the friend in channel 2 gets nothing, and bob, who is no friend yet, can be
    // added but not invited.
    for (const char* name : {"ann", "near", "far", "bob"}) {
        addFriendByUserId(client, name);
        sendInvitation(client, name, 4, "key", Invitee::Friend);
    }
    EXPECT_TRUE(sendInvitation(client, "near", 4, "key", Invitee{5}));  // No such kind: nothing goes.
    sendClanText(client, "bob", "");
    // The name ClanMaster selects the message to the master, which carries the text alone. The
    // empty text to bob before it sends nothing.
    sendClanText(client, "ClanMaster", "hello");
    EXPECT_EQ(sent(), (Texts{R"(Invitation "near" 4 "key")", R"(Add_Friend_UserID 9 "bob")",
                             R"(Clan_To_ClanMaster_Message "hello")"}));
}

TEST_F(Requests, FriendRequestsAskTheConnectionFirstAndAnEmptyClanSearchSendsNothing) {
    note(messenger, CLMS::Add_Friend_Nick, CLMS::Del_Friend, CLMS::Find_User_Clan);
    client.game.logon = {.userIndex = 9, .name = u"ann"};
    addFriend(client.messenger, {.userIndex = 2, .name = u"near"});
    *messengerConnected = false;
    // Both calls would succeed when connected, as the same calls show further down, so the
    // connection alone makes them fail.
    EXPECT_FALSE(sendAddFriendNick(client, "bob"));
    EXPECT_FALSE(sendDelFriend(client, 2));
    *messengerConnected = true;
    // The own name and the name of an existing friend are refused; so is the removal of user 3,
    // who is not on the list.
    EXPECT_FALSE(sendAddFriendNick(client, "ann"));
    EXPECT_FALSE(sendAddFriendNick(client, "near"));
    EXPECT_TRUE(sendAddFriendNick(client, "bob"));
    EXPECT_FALSE(sendDelFriend(client, 3));
    EXPECT_TRUE(sendDelFriend(client, 2));
    const cstring name = u"bob";
    sendFindUserClan(client, {});
    sendFindUserClan(client, ClientVector<cstring>{name});
    // The temporary vector and the sending code have given back their shares of the text, so one
    // owner is left.
    EXPECT_EQ(name.referenceCount(), 1);
    EXPECT_EQ(sent(), (Texts{R"(Add_Friend_Nick 9 "bob")", "Del_Friend 9 2", R"(Find_User_Clan ["bob"])"}));
}

TEST_F(Requests, TheOwnNameIsReadInTheClientsCodePage) {
    note(messenger, CLMS::Add_Friend_Nick);
    const uint32_t before = codePageFunction->value;
    // The unary plus turns the lambda into a plain function pointer, whose address takes the place
    // of the client's code page function. In code page 1252 the byte 0xeb is the ë of the own
    // name, so the first request counts as adding oneself and is refused.
    codePageFunction->value = arenaAddress(reinterpret_cast<void*>(+[]() -> uint32_t { return 1252; }));
    client.game.logon = {.userIndex = 9, .name = u"Zo\u00eb"};
    *messengerConnected = true;
    EXPECT_FALSE(sendAddFriendNick(client, "Zo\xeb"));
    EXPECT_TRUE(sendAddFriendNick(client, "Zoe"));
    // Put back for the tests that follow. The checks above are EXPECT and not ASSERT, so a failure
    // among them does not skip this line.
    codePageFunction->value = before;
    EXPECT_EQ(sent(), Texts{R"(Add_Friend_Nick 9 "Zoe")"});
}

TEST_F(Requests, AClanIsJoinedOnlyWithoutOneAndWithoutAskingTheConnection) {
    note(messenger, CLMS::Join_Clan);
    *messengerConnected = false;
    client.messenger.hasClan = ClanStanding::Member;
    sendJoinClan(client, 7, "first");
    client.messenger.hasClan = ClanStanding::None;
    // Goes out although the messenger is marked as not connected, unlike the friend requests,
    // which look at that mark first.
    sendJoinClan(client, 7, "hi");
    EXPECT_EQ(sent(), Texts{R"(Join_Clan 7 "hi")"});
}

TEST_F(Requests, EnteringARoomLeavesTheCurrentOneByItsNumber) {
    note(game, CLGS::Enter_Room, CLGS::Leave_Room);
    *messengerConnected = true;
    client.game.nation = client.game.channel = 1;
    addFriend(client.messenger, {.room = 7, .userIndex = 1, .name = u"near", .nation = 1, .channel = 1});
    addFriend(client.messenger, {.userIndex = 2, .name = u"idle", .nation = 1, .channel = 1});
    // The two fields contradict each other on purpose: room 3 with inRoom 0 must leave, and room 0
    // with inRoom 1 must not. That shows the room number decides.
    const struct {
        uint16_t room;
        uint32_t inRoom;
        Texts leave;
    } cases[] = {{3, 0, {"Leave_Room"}}, {0, 1, {}}};
    for (const auto& [room, inRoom, leave] : cases) {
        SCOPED_TRACE(room);
        client.game.roomNumber = room;
        client.game.inRoom = inRoom;
        sendEnterRoomPassword(client, 5, "pw");
        EXPECT_TRUE(selectByEmblem(client, "near"));
        EXPECT_FALSE(selectByEmblem(client, "idle"));
        Texts expected = leave;
        expected.push_back(R"(Enter_Room 5 "pw")");
        // Nothing here resets roomNumber after the first entry, so following a friend leaves room
        // 3 a second time. The friend named idle has no room and adds no message.
        expected.insert(expected.end(), leave.begin(), leave.end());
        expected.push_back(R"(Enter_Room 7 "")");
        EXPECT_EQ(sent(), expected);
    }
}

TEST_F(Requests, ClanChatIsShownOnlyFromTheClansGroupOrTheServer) {
    const HostId group = messenger.server().createGroup();
    messenger.server().joinGroup(group, idAtMessenger);
    // Membership of the group arrives over the connection, so the test waits for it before any
    // clan text is sent.
    runUntil([&] { return client.messenger.p2pMember != 0; });
    // The stub answers true, so the call counts as handled, yet the text from this foreign host
    // must not be shown. The first messenger line checked below holds ann's text instead.
    EXPECT_TRUE(showText(client.messenger.clanChatStub, idAtMessenger + 100, Tolva::RmiContext{}, u"forged"));
    client.messenger.hasClan = ClanStanding::Member;
    roomText(client, "ann : hello");
    const ChatLine& first = chatState().messenger.lines[0];
    runUntil([&] { return first.pending; });
    EXPECT_EQ(first.text.view(), "ann : hello");
}

TEST_F(Requests, TypedLines) {
    note(game, CLGS::Lobby_Chat, CLGS::Change_Comment, CLGS::Room_QuickJoin);
    note(messenger, CLMS::Whisper_UserID);
    app().account = "ann";
    // The cases run in order on one client, and the order matters: the first valid /QuickJoin 3
    // sends its request and the same line typed again sends nothing. Commands are matched with
    // their case, a slash inside a line is plain chat, and the double space in the whisper is
    // kept.
    const std::pair<const char*, Texts> cases[] = {
        {"hi /w all", {R"(Lobby_Chat "ann: hi /w all")"}},
        {"/w bob see you  there", {R"(Whisper_UserID "bob" "see you  there" 1)"}},
        {"/c Speedy Ann", {R"(Change_Comment "Speedy Ann")"}},
        {"/quickjoin 3", {}},
        {"/QuickJoin 11", {}},
        {"/QuickJoin 3", {"Room_QuickJoin 3"}},
        {"/QuickJoin 3", {}},
        {"/RelayOn 8", {}},
        {"/", {}},
    };
    for (const auto& [line, requests] : cases) {
        chatInputGameClient(client, line);
        EXPECT_EQ(sent(), requests) << line;
    }
    // A word longer than any field is read whole and matches no command.
    chatInputGameClient(client, "/" + std::string(600, 'w') + " bob");
    EXPECT_EQ(sent(), Texts{});
    EXPECT_EQ(chatState().main.lines[0].text.view(), "To. bob : see you  there");
    // One line was shown in all this, the copy of the whisper; unknown and refused commands leave
    // no text in the chat.
    EXPECT_FALSE(chatState().main.lines[1].pending);

    chatInputGameClient(client, "/Speed 5");
    // The interval is one second divided by the given rate, 1 / 5 = 0.2, so a rate of 0 has no
    // interval and must leave the old one in place.
    chatInputGameClient(client, "/Speed 0");
    EXPECT_EQ(client.racingSignalInterval, 0.2f);
}

TEST_F(Requests, AFriendIsFoundByNameWithANullNameForTheEmptyOne) {
    constexpr ClientFunction<0x529710, friendInfo*(const CMessengerClient&, cstring)> findByName;
    addFriend(client.messenger, {.userIndex = 2, .name = u"ann"});
    EXPECT_EQ(findByName(client.messenger, cstring(u"bob")), nullptr);
    friendInfo* nameless = addFriend(client.messenger, {.userIndex = 1});
    // A null text counts as the empty name and finds the friend stored without one.
    EXPECT_EQ(findByName(client.messenger, cstring(nullptr)), nameless);
    EXPECT_EQ(findByName(client.messenger, cstring(u"ann"))->userIndex, 2u);
}

}  // namespace
}  // namespace vantorel::test
