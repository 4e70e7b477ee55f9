// Friends, mail, invitations and gifts between two real clients.

#include "support/popup_steps.h"

#include "client/state/garage.h"

#include <algorithm>

namespace vantorel::test {
namespace {

using enum ButtonId;
using Friends = TwoPlayers;

// Screen places in the first and second row of the side list, 21 pixels apart. What the rows hold
// depends on the tab that is open.
constexpr POINT firstInSideList{420, 635};
constexpr POINT secondInSideList{420, 656};

/// Nobody, when the name is empty.
Outcome hasFriend(RunningGame& game, std::string_view name) {
    return comesTrue(game, [&] {
        // Reads the first line only, so a named friend is found only at the top of the list.
        const LobbyListRow first = game.look(theLobby)->friendLines[0];
        return name.empty() ? !first.inUse : first.inUse && first.name == name;
    });
}

TEST_F(Friends, MeetWhisperWriteInviteAndPart) {
    // Either player may be listed first in the channel, so ada looks for her own row and
    // right-clicks the other one.
    const bool adaIsFirst = ada.look(theLobby)->channelUserLines[0].name == "Ada";
    ASSERT_TRUE(pickFromMenu(ada, adaIsFirst ? secondInSideList : firstInSideList, ListAddFriend,
                             PopupKind::ConfirmAddFriend));
    ASSERT_TRUE(answer(ada, PopupKind::ConfirmAddFriend, MessageOk));
    ASSERT_TRUE(answer(jurgen, PopupKind::FriendRequestReceived, MessageOk));
    // The friendship has to show on both sides before the whisper and the mail use it.
    ASSERT_TRUE(hasFriend(ada, "Jürgen"));
    ASSERT_TRUE(hasFriend(jurgen, "Ada"));

    ada.play("key Return\nwait 600\ntext /w Jürgen psst\nkey Return");
    ASSERT_TRUE(hears(jurgen, "Ada : psst"));

    ASSERT_TRUE(open(jurgen, Messenger, PopupKind::FriendInfo));
    // Ten pixels below the top of the rows lies within the first one, which holds jurgen's only
    // friend.
    ASSERT_TRUE(
        pickFromMenu(jurgen, {340, popup::friendsTab::rows.top + 10}, MenuMessage, PopupKind::WriteMessage));
    ASSERT_TRUE(answer(jurgen, PopupKind::WriteMessage, SendMail, "Grüße aus Köln"));
    ASSERT_TRUE(closeAll(jurgen));
    // The flag has to be up before the messenger is opened: without new mail it opens on the
    // friends page, as it did for jurgen above.
    ASSERT_TRUE(comesTrue(ada, [&] { return ada.look(theApp)->newMailFlag; }));
    // New mail opens the messenger on its mail page, which its tab brings back.
    ASSERT_TRUE(open(ada, Messenger, PopupKind::Message));
    ASSERT_TRUE(open(ada, MessengerFriendsTab, PopupKind::FriendInfo));
    ASSERT_TRUE(open(ada, MessengerMailTab, PopupKind::Message));
    EXPECT_TRUE(comesTrue(ada, [&] { return ada.look(theLobby)->mailRows[0].text == "Grüße aus Köln"; }));
    ada.play(format("rclick 400 %d\nwait 200", popup::mailTab::rows.top + 10));
    // Deleting asks no question, so there is no popup to wait for and the row falling out of use
    // is the sign that it worked.
    ASSERT_TRUE(clickUntil(ada, MenuDeleteMail, [&] { return !ada.look(theLobby)->mailRows[0].inUse; }));
    ASSERT_TRUE(closeAll(ada));

    ASSERT_TRUE(createRoom(ada, "Just us"));
    // Brings the friends into the side list, so that its first row is jurgen and not somebody from
    // another list.
    ASSERT_TRUE(
        clickUntil(ada, FriendsTab, [&] { return ada.look(theLobby)->sideTab == SideList::Friends; }));
    ASSERT_TRUE(pickFromMenu(ada, firstInSideList, ListInviteGame, PopupKind::Notice));
    ASSERT_TRUE(answer(jurgen, PopupKind::GameInvitationReceived, MessageOk));
    ASSERT_TRUE(reaches(jurgen, MainMenu::WaitingRoom));
    EXPECT_EQ(jurgen.look(theLobby)->room.name.view(), "Just us");
    // Closes the notice that the invitation left on ada's screen before the list is clicked again.
    ASSERT_TRUE(closeAll(ada));
    keepPicture(jurgen, "invited");

    ASSERT_TRUE(pickFromMenu(ada, firstInSideList, ListDeleteFriend, PopupKind::ConfirmDeleteFriend));
    ASSERT_TRUE(answer(ada, PopupKind::ConfirmDeleteFriend, MessageOk));
    EXPECT_TRUE(hasFriend(ada, ""));
    // Deleting the friend in one client must empty the other's list too.
    EXPECT_TRUE(hasFriend(jurgen, ""));
}

TEST_F(Friends, AGiftIsPaidByOneAndOwnedByTheOther) {
    constexpr POINT secondCard{550, 220}, firstPrice{500, 285};
    // Adds up both currencies, so the check holds whichever of them the price is in.
    const auto wealth = [&] { return ada.look(theApp)->qiv + ada.look(theApp)->money; };
    const auto before = wealth();
    ASSERT_TRUE(clickUntil(ada, MainShop, [&] { return ada.look(theLobby)->mainMenu == MainMenu::Shop; }));
    ASSERT_TRUE(clickUntil(ada, secondCard, [&] { return shows(ada, PopupKind::Pay); }));
    ASSERT_TRUE(clickUntil(ada, firstPrice, [&] { return ada.look(theLobby)->card.cardPeriod != 0; }));
    // Taken while the card is still open, to be recognised later in jurgen's garage.
    const int32_t item = ada.look(theLobby)->card.cardItemCode;
    keepPicture(ada, "paying");
    ASSERT_TRUE(open(ada, PayAsGift, PopupKind::Gift));
    // The receiver's box is filled on its own because answer only types, without choosing a field.
    typeInto(ada, popup::newGift::receiverBox, "Jürgen");
    ASSERT_TRUE(answer(ada, PopupKind::Gift, SendGift, "Happy birthday!"));
    EXPECT_TRUE(comesTrue(ada, [&] { return wealth() < before; }));

    const auto owned = [&] {
        return std::ranges::any_of(jurgen.look(theGarage)->owned,
                                   [&](const GarageItem& own) { return own.code == item; });
    };
    ASSERT_TRUE(comesTrue(jurgen, [&] { return jurgen.look(theApp)->community.newGiftFlag; }));
    ASSERT_TRUE(closeAll(jurgen));
    // Leaving the room list is enough here, whichever page comes up.
    ASSERT_TRUE(clickUntil(jurgen, MainMyRoom,
                           [&] { return jurgen.look(theLobby)->mainMenu != MainMenu::RoomList; }));
    ASSERT_TRUE(open(jurgen, TakeGift, PopupKind::TakeGift));
    EXPECT_EQ(jurgen.look(theLobby)->giftRows[0].message.view(), "Happy birthday!");
    // Receiving the gift does not yet make it his; the item reaches his garage only once he has
    // confirmed its use.
    ASSERT_FALSE(owned());
    ASSERT_TRUE(open(jurgen, UseGift, PopupKind::ConfirmUseGift));
    ASSERT_TRUE(answer(jurgen, PopupKind::ConfirmUseGift, MessageOk));
    EXPECT_TRUE(comesTrue(jurgen, owned));
}

}  // namespace
}  // namespace vantorel::test
