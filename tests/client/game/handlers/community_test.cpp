/*
 * Plays friends, mail, clans and clan races between the client under test, logged in as ann, and
 * visitors that talk to the same server in raw messages. Ann acts through the client's own send
 * functions or typed text, and her results are read from the client's lobby, popups and stores, in
 * places also from the server's accounts and world. Because messages cross connections, checks
 * come after settle() or after(ben), and a step that depends on another player first awaits that
 * player's message. Several tests begin with an answer to a question nobody asked, which must
 * change nothing.
 */
#include "client/game/community/messenger_stores.h"
#include "client/net/rmi/peers.h"
#include "served_fixture.h"

namespace vantorel::test {
namespace {

TEST_F(Served, FriendsNeedBothSidesAndFollowEachOther) {
    logInToChannel();
    Visitor& ben = visitor(u"ben");
    // Ben says yes to a request that ann never made. That alone must not make them friends, so her
    // list stays empty and she only gets the popup for his real request.
    ben.send(CLMS::Agree_Friend_Answer, u"ann", true);
    ben.send(CLMS::Add_Friend_UserID, 0, u"ann");
    after(ben);
    EXPECT_TRUE(client.messenger.friends.empty());
    ASSERT_TRUE(openPopupOf(PopupKind::FriendRequestReceived));
    EXPECT_EQ(openPopupOf(PopupKind::FriendRequestReceived)->text, "ben");

    sendAgreeFriendAnswer(client, "ben", true);
    EXPECT_TRUE(std::get<3>(ben.await(MSCL::Agree_Friend_Result)));
    ben.send(CLGS::Create_Room, {.laps = 1, .password = u"sesame"});
    // The room is made by a CLGS message and the position is told by a CLMS one, so ben catches up
    // in between rather than leave their order to chance.
    ben.catchUp();
    ben.send(CLMS::Change_Position, 1, 0, 1);
    ben.send(CLMS::Whisper_UserID, u"ann", u"psst", 1);
    ben.send(CLMS::Invitation, u"ann", 1, u"sesame");
    after(ben);
    EXPECT_EQ(lobby().friendLines[0].room, 1);
    EXPECT_EQ(chatTexts(), Texts{"From. ben : psst"}) << "the friend's answers and moves add no line";
    ASSERT_TRUE(openPopupOf(PopupKind::GameInvitationReceived));
    EXPECT_EQ(openPopupOf(PopupKind::GameInvitationReceived)->extra, "sesame");

    ben.dropConnections();
    // Ben is offline before ann removes him, so the deletion has to reach his stored account as
    // well as her list.
    runUntil([] { return !lobby().friendLines[0].online; });
    sendDelFriendUserId(client, "ben");
    settle();
    EXPECT_EQ(lobby().friendList.count, 0);
    EXPECT_TRUE(account(u"ben").friends.empty());
}

TEST_F(Served, MailIsKeptUntilDeletedAndAFullBoxRefuses) {
    // A short visit leaves an account behind that can receive mail while ann is away.
    visitor(u"ann").dropConnections();
    Visitor& ben = visitor(u"ben");
    // The loop runs once more than the box has places: sends 0 to poolSize - 1 are accepted, and
    // the one numbered poolSize is refused.
    for (uint32_t sent = 0; sent <= messageInfo::poolSize; ++sent) {
        ben.send(CLMS::Send_Message_Id, u"ann", std::u16string(400, u'm'));
        EXPECT_EQ(ben.outcomeOf(MSCL::Send_Message),
                  sent < messageInfo::poolSize ? result::ok : result::storeFull);
    }
    logIn();
    ASSERT_EQ(client.messenger.mailOther.size(), messageInfo::poolSize);
    sendDeleteMessage(client, int32_t(lobby().mailRows[0].id));
    // The deletion must be done before ben writes again, or his mail could still meet a full box.
    settle();
    ben.send(CLMS::Send_Message_Id, u"ann", u"Fresh");
    after(ben);
    EXPECT_TRUE(std::ranges::any_of(client.messenger.mailOther,
                                    [](const auto& entry) { return entry.second->text == u"Fresh"; }));
    EXPECT_TRUE(app().newMailFlag);
}

struct Veteran : Served {
    Veteran() : Served({.experience = 20000}) {}
};

TEST_F(Veteran, FoundsAClanHandsItOverAndSeesItEnd) {
    logInToChannel();
    // Set by hand, so that the move to the clan page can only come from the founding.
    lobby().mainMenu = MainMenu::NoClan;
    sendCreateClan(client, "Owls", "We hoot", 2, 3);
    settle();
    EXPECT_EQ(lobby().mainMenu, MainMenu::ClanPage);
    EXPECT_TRUE(app().isClanMaster);
    EXPECT_EQ(app().qiv, 700);

    Visitor& ben = visitor(u"ben");
    // The name is new but the emblem is not: 3, 2 here meets the one ann took through
    // sendCreateClan's 2, 3.
    ben.send(CLMS::Create_Clan, 3, 2, u"Copycats", {}, 0, {});
    EXPECT_EQ(ben.outcomeOf(MSCL::Create_Clan), result::emblemTaken);
    ben.send(CLMS::Join_Clan_Name, u"Owls", u"Take me");
    // Ben approves his own request. It must stay an open request that ann still sees in her list.
    ben.send(CLMS::Clan_Answer, u"ben", true);
    after(ben);
    EXPECT_TRUE(app().newRequestFlag);
    EXPECT_EQ(lobby().requestRows[0].text, "Take me");

    messengerTextValue<CLMS::Clan_Answer>(client, "ben", true);
    ben.await(MSCL::Add_ClanMembers);
    ben.send(CLMS::Clan_Board, u"Hello all");
    // Ben is a plain member now, so this must not end the clan; the member count of 2 below shows
    // that it did not.
    ben.send(CLMS::Dissolve_Clan, {});
    after(ben);
    EXPECT_EQ(lobby().clan.clanMemberCount, 2);
    EXPECT_TRUE(lobby().topMembers[1].inUse);
    EXPECT_EQ(lobby().clan.board[1].text, "Hello all");
    EXPECT_EQ(chatTexts(), (Texts{"New trophy: Star Player", "New trophy: Not Alone"}))
        << "a new member adds no line of his own";

    clanTransfer(client, "ben");
    ben.await(MSCL::Clan_Mandate_Select);
    ben.send(CLMS::Clan_Mandate_Selected, 0, 0, true);
    after(ben);
    EXPECT_FALSE(app().isClanMaster);
    EXPECT_EQ(lobby().clan.masterName, "ben");
    // Reading chatTexts() does not empty it, so 2 means that just the two trophy lines from before
    // are there.
    EXPECT_EQ(chatTexts().size(), 2u) << "nor does the new master";

    // The message that did nothing for ben as a member ends the clan now that he is master, and
    // its text reaches ann as mail.
    ben.send(CLMS::Dissolve_Clan, u"Goodbye");
    after(ben);
    EXPECT_FALSE(app().hasClan);
    EXPECT_TRUE(lobby().clan.clanName.empty());
    EXPECT_EQ(lobby().mainMenu, MainMenu::NoClan);
    EXPECT_EQ(lobby().mailRows[0].text, "Goodbye");
    EXPECT_TRUE(local.world.clans.empty());
}

TEST_F(Served, AppliesWithdrawsIsInvitedAndIsExpelled) {
    logInToChannel();
    Visitor& ben = visitor(u"ben");
    ben.send(CLMS::Create_Clan, 0, 0, u"Owls", {}, 0, {});
    after(ben);
    // No invitation is open yet, so this yes must not bring ann in; her request afterwards is
    // still pending. The same answer works further down, once ben has invited her.
    messengerTextValue<CLMS::Clan_To_User_Invitation_Answer>(client, "Owls", true);
    sendJoinClanName(client, u"Owls", "Please");
    settle();
    EXPECT_EQ(app().community.clanState, ClanState::RequestPending);
    // For someone with a pending request, seceding withdraws it, which ben sees as
    // Delete_JoinUser.
    sendSecedeClan(client);
    ben.await(MSCL::Delete_JoinUser);

    ben.send(CLMS::Clan_To_User_Invitation, u"ann");
    after(ben);
    EXPECT_TRUE(openPopupOf(PopupKind::ClanInvitationReceived));
    messengerTextValue<CLMS::Clan_To_User_Invitation_Answer>(client, "Owls", true);
    settle();
    EXPECT_EQ(lobby().clan.clanName, "Owls");
    roomText(client, "Hoot");
    ben.await(CLPE2::UDP_ClanChat);

    ben.send(CLMS::Clan_Kick_Out, u"ann");
    after(ben);
    EXPECT_EQ(app().community.clanState, ClanState::None);
    EXPECT_TRUE(client.messenger.clanMembersByName.empty());
}

TEST_F(Served, ClanRaceSeatsTwoClansOnTheirOwnSides) {
    const auto founder = [&](const cstring& name) -> Visitor& {
        Visitor& player = visitor(name, clanRaceChannel);
        // Emblem 0, 0 may be shared: owls and bats both found their clans with it. The catch-up
        // lets the clan exist before its founder turns to rooms.
        player.send(CLMS::Create_Clan, 0, 0, name, {}, 0, {});
        player.catchUp();
        return player;
    };
    const auto entry = [](Visitor& player) {
        player.send(CLGS::Enter_Room, 1, {});
        return player.outcomeOf(GSCL::Enter_Room);
    };
    Visitor& host = founder(u"owls");
    host.send(CLGS::Create_Room, {.capacity = 4, .type = uint8_t(RoomType::ClanItem), .laps = 1});
    host.catchUp();
    EXPECT_EQ(entry(visitor(u"loner", clanRaceChannel)), result::needsClan);
    EXPECT_EQ(entry(founder(u"bats")), result::ok);
    EXPECT_EQ(std::get<1>(host.await(GSCL::Room_Add_User_Avatar)).team, 1);
    // Two of the four seats are still free, so it is the third clan that is refused and not a full
    // room.
    EXPECT_EQ(entry(founder(u"cats")), result::otherClans);
}

}  // namespace
}  // namespace vantorel::test
