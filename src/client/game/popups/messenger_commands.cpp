// The commands of the side lists, the messenger window and the mail.

#include "client/game/chat/chat.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/lobby/side_lists.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/command_kit.h"
#include "client/game/popups/contacts.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

// A view and not a copy: it follows the name stored by the last pick and must not be kept past a
// new one.
std::string_view pickedName() {
    return popups().pickedName;
}

// The messenger window

void openPage(MessengerPage page) {
    constexpr ButtonId tabs[] = {MessengerFriendsTab, MessengerClanTab, MessengerMailTab};
    constexpr PopupKind kinds[] = {PopupKind::FriendInfo, PopupKind::ClanMemberInfo, PopupKind::Message};
    // Indexes both tables, so Friends, Clan and Mail have to be consecutive values in that order;
    // Mail gives 2.
    const int32_t index = static_cast<int32_t>(page) - static_cast<int32_t>(MessengerPage::Friends);
    lobby().messengerPage = page;
    selectTab(tabs[index], tabs);
    if (page == MessengerPage::Mail) {
        // The mail page counts as seen from here on, as it does when the mailbox window is drawn.
        app().newMailFlag = false;
        if (app().netMode)
            sendGetMessage(gameClient(), 1);
    }
    openPopup(kinds[index]);
}

void openMessenger() {
    // The flag has to be read before openPage(), which clears it on the way to the mail page.
    openPage(app().newMailFlag ? MessengerPage::Mail : MessengerPage::Friends);
}

template <MessengerPage Page>
void switchPage() {
    // A click on the tab already shown must not open its popup a second time or ask for the mail
    // again.
    if (lobby().messengerPage == Page)
        return;
    // The page being left goes inactive at once instead of through the closing flag. The test
    // keeps slot() from being used while no popup is current.
    if (popups().current >= 0)
        slot().active = false;
    uiButton(MenuMessage).clickable = true;
    // The member rows are brought up to date before the clan page opens, since that page and its
    // commands work from them.
    if (Page == MessengerPage::Clan && app().netMode)
        clanMembersToLobby(gameClient().messenger);
    openPage(Page);
}

// The step is a template argument because the command table calls its functions without arguments.
template <int32_t Step>
void stepClanTabPage() {
    turnClanTabPage(Step);
}

template <int32_t Step>
void scrollClanChat() {
    scrollChat(chatState().messenger, Step, messengerChatLines);
}

/// The clan member page's row, in use or not; null past the table.
const ContactRow* memberRow(int32_t index) {
    return tableRow(lobby().memberRows, index);
}

void whisperToPicked() {
    // Takes the name from the row and not from pickedName(), and leaves the old target alone when
    // the row lies past the table.
    if (const ContactRow* member = memberRow(app().community.pickedRow))
        chatState().messenger.whisperTarget = member->name;
}

// What can be done with a player

/// Together in the messenger's menu: joins the picked friend's or member's room.
void commandRightButtonTogether() {
    // Somebody who is already in the player's room needs no joining, so the command then does
    // nothing.
    if (app().netMode && !inPlayersRoom(pickedName()))
        selectByEmblem(gameClient(), pickedName());
}

/// Together in the side list's menu, which does the same.
constexpr auto commandNewButtonTogether = commandRightButtonTogether;

void invitePicked(Invitee invitee) {
    // An invitation needs a waiting room to invite into and a player who is not in it yet.
    // Otherwise the button does nothing and shows no notice.
    if (inPlayersRoom(pickedName()) || lobby().mainMenu != MainMenu::WaitingRoom)
        return;
    const HeldRoom& room = lobby().room;
    showNotice(format("Invitation sent to %s.", popups().pickedName.c_str()));
    // The password travels with the room number, as the request to enter a room takes both.
    sendInvitation(gameClient(), pickedName(), static_cast<uint32_t>(room.number), room.password, invitee);
}

void inviteFromMessenger() {
    // Friends and mail share the second case: whoever is picked outside the clan page is invited
    // as a friend.
    invitePicked(lobby().messengerPage == MessengerPage::Clan ? Invitee::ClanMember : Invitee::Friend);
}

void inviteFromSideList() {
    switch (lobby().menuOwner) {
    case SideList::Friends: return invitePicked(Invitee::Friend);
    case SideList::ClanMembers: return invitePicked(Invitee::ClanMember);
    // The channel's user list ends up here, as does an owner that is neither friends nor clan
    // members.
    default: return invitePicked(Invitee::Anybody);
    }
}

void askToAddFriend(std::string_view name) {
    // The player's own name is dropped without a word, while a friend's name gets a notice. Adding
    // itself is left to the confirmation popup, which receives the name.
    if (name == app().account.view())
        return;
    if (hasNamedEntry(lobby(), name))
        showNotice(TextId::AlreadyFriend);
    else
        openPopup(PopupKind::ConfirmAddFriend, name);
}

/// The clan tab's menu offers it only for a player who is not a friend yet.
void befriendPicked() {
    // The mail menu also tests hasNamedEntry() before it places this item, so just the player's
    // own name is left to refuse here.
    if (pickedName() != app().account.view())
        openPopup(PopupKind::ConfirmAddFriend, pickedName());
}

void befriendMember() {
    // Uses the pick of the member window, which is kept apart from the pickedRow of the
    // messenger's pages.
    if (const ContactRow* member = memberRow(lobby().memberInfoPicked);
        member && member->name != app().account) {
        lobby().slotMenuOpen = false;
        askToAddFriend(member->name.view());
    }
}

/// The waiting room's menu has this button too.
void befriendFromSideList() {
    // One step reads which menu the button was pressed in and closes the room's menu. Clearing the
    // flag first would lose the answer and take the name from the wrong pick.
    const bool fromRoom = std::exchange(lobby().slotMenuOpen, false);
    askToAddFriend(fromRoom ? lobby().slotMenuName.view() : pickedName());
}

void askToDeleteFriend() {
    openPopup(PopupKind::ConfirmDeleteFriend, pickedName());
}

void askToExpel(std::string_view name) {
    // The clan master cannot be expelled, and the notice says that this user is the master. Others
    // go on to the confirmation popup.
    if (lobby().clan.masterName == name)
        showNotice("그 유저는 클랜 마스터입니다.");
    else
        openPopup(PopupKind::ConfirmKickFromClan, name);
}

void askToExpelPicked() {
    askToExpel(pickedName());
}

void askToExpelMember() {
    if (const ContactRow* member = memberRow(lobby().memberInfoPicked))
        askToExpel(member->name.view());
}

void addTypedFriend() {
    // An empty box is ignored without a notice, and so is the button while offline.
    if (const auto name = typedText<128>(app().boxes.nameBox); !name.empty() && app().netMode)
        addFriendByUserId(gameClient(), name);
}

template <int32_t Step>
void scrollSideList() {
    Lobby& menus = lobby();
    // Has to be a reference: the step below must change the lobby's own list and not a copy. A tab
    // that is neither friends nor clan members means the channel's users.
    SideListState& list = menus.sideTab == SideList::Friends       ? menus.friendList
                          : menus.sideTab == SideList::ClanMembers ? menus.clanMateList
                                                                   : menus.channelUserList;
    list.scroll += Step;
}

// Mail

constexpr auto writeNewMail = open<PopupKind::WriteMessage, &EditBoxes::commentBox, &EditBoxes::mailTextBox>;

void writeTo(const char* recipient) {
    // The recipient is filled in before the popup opens, and open gets just the text box.
    // writeNewMail names both boxes, as it starts without a recipient.
    SetWindowTextA(app().boxes.commentBox, recipient);
    open<PopupKind::WriteMessage, &EditBoxes::mailTextBox>();
}

void writeToPicked() {
    writeTo(popups().pickedName.c_str());
}

void commandNewButtonMessage() {
    const ContactRow* member = memberRow(lobby().memberInfoPicked);
    // Nobody writes to himself from the member window; null, for a pick past the table, is refused
    // as well.
    if (member && member->name != app().account)
        writeTo(member->name.c_str());
}

void commandClan12BnAnswer() {
    // The row is the one drawGetMessage() picked under the cursor. A clan message has no player
    // behind it who could be answered.
    if (const MailPageRow* mail = usedRow(lobby().mailRows, lobby().pickedMail);
        mail && mail->name != clanMessageSender)
        writeTo(mail->name.c_str());
}

void commandClan12BnSend() {
    const EditBoxes& boxes = app().boxes;
    // Both texts are taken out here because the boxes are emptied before the mail is sent.
    const auto recipient = typedText<128>(boxes.commentBox);
    auto text = typedText<256>(boxes.mailTextBox);
    if (recipient.empty())
        showNotice(TextId::RecipientMissing);
    if (text.empty())
        showNotice(TextId::MailTextMissing);
    // Returns only after both tests, so each missing part has asked for its own notice.
    if (recipient.empty() || text.empty())
        return;

    // Emptied once both parts are known to be there, so a refused mail keeps what was typed.
    emptyBox(boxes.commentBox);
    emptyBox(boxes.mailTextBox);
    // Works on the text itself, so it has to come before the sending to have an effect on the
    // mail.
    hasBadWord(chatState(),
               text.units);  // Masks the first word that is not allowed; the mail goes all the same.
    if (app().netMode)
        sendClanText(gameClient(), recipient, text);
    if (popups().current >= 0)
        slot().closing = true;  // Like its popup, the lobby's input stays off.
}

void deleteMail(int32_t row) {
    // Sends the mail's id and not its row. The row itself stays in the table here, to be changed
    // when the list is next filled.
    if (const MailPageRow* mail = tableRow(lobby().mailRows, row); mail && app().netMode)
        sendDeleteMessage(gameClient(), static_cast<int32_t>(mail->id));
}

void editNickname() {
    // The box that takes a mail's recipient serves the nickname too, so it is loaded with the
    // present name before the popup opens.
    SetWindowTextA(app().boxes.commentBox, app().playerName.c_str());
    openPopup(PopupKind::ChangeComment);
}

// Pairs a button with a function that takes no arguments; page fields and steps are bound as
// template arguments, and short commands are lambdas without captures. Buttons of different menus
// can share writeToPicked because each menu leaves its choice in the picked name.
constexpr ButtonCommand commands[] = {
    {ListUp, scrollSideList<-1>},
    {ListDown, scrollSideList<1>},
    {ListTogether, commandNewButtonTogether},
    {ListInviteGame, inviteFromSideList},
    {ListAddFriend, befriendFromSideList},
    {ListDeleteFriend, askToDeleteFriend},
    {ListExpel, askToExpelPicked},
    {ListMessage, writeToPicked},
    {ChangeComment, editNickname},

    {Messenger, openMessenger},
    {MessengerFriendsTab, switchPage<MessengerPage::Friends>},
    {MessengerClanTab, switchPage<MessengerPage::Clan>},
    {MessengerMailTab, switchPage<MessengerPage::Mail>},
    {MessengerAddFriend, open<PopupKind::AddFriend, &EditBoxes::nameBox>},
    {MessengerWriteMail, writeNewMail},
    {FriendsUp, turnPage<&Lobby::friendPage, -1, friendsPage>},
    {FriendsDown, turnPage<&Lobby::friendPage, 1, friendsPage>},
    {ClanTabUp, stepClanTabPage<-1>},
    {ClanTabDown, stepClanTabPage<1>},
    {ClanChatUp, scrollClanChat<-1>},
    {ClanChatDown, scrollClanChat<1>},
    {ClanChatWhisperOff, [] { chatState().messenger.whisperTarget.clear(); }},
    {MailUp, turnPage<&Lobby::mailPage, -1, fillListPage>},
    {MailDown, turnPage<&Lobby::mailPage, 1, fillListPage>},

    {MenuTogether, commandRightButtonTogether},
    {MenuInviteGame, inviteFromMessenger},
    {MenuMessage, writeToPicked},
    {MenuReply, writeToPicked},
    {MenuWhisper, whisperToPicked},
    {MenuAddFriend, befriendPicked},
    {MenuDeleteFriend, askToDeleteFriend},
    {MenuExpel, [] { openPopup(PopupKind::ConfirmKickFromClan, pickedName()); }},
    {MenuDeleteMail, [] { deleteMail(app().community.pickedRow); }},
    {MemberMessage, commandNewButtonMessage},
    {MemberAddFriend, befriendMember},
    {MemberExpel, askToExpelMember},
    {GiftMenuMessage, writeToPicked},

    {AddTypedFriend, addTypedFriend},
    {FriendsPrevious, step<&Lobby::friendPage, -1>},
    {FriendsNext, step<&Lobby::friendPage, 1>},
    {FriendWindowUp, step<&Lobby::friendWindowScroll, -1>},
    {FriendWindowDown, step<&Lobby::friendWindowScroll, 1>},

    {NewMail, writeNewMail},
    {AnswerMail, commandClan12BnAnswer},
    {SendMail, commandClan12BnSend},
    {DeleteMail, [] { deleteMail(lobby().pickedMail); }},
    {MailboxPrevious, turnPage<&Lobby::mailPage, -1, fillListPage>},
    {MailboxNext, turnPage<&Lobby::mailPage, 1, fillListPage>},
};

}  // namespace

void turnClanTabPage(int32_t step) {
    CommunityState& state = app().community;
    // Each way has its own bound: a clan without members has no pages, and Down then shows page 0.
    const int32_t page = state.clanTabPage + step;
    // From page 3 of 3, Down gives min(4, 3), which stays at 3; from page 1, Up gives max(0, 1),
    // which stays at 1. With no pages, Down gives min(1, 0).
    state.clanTabPage = step < 0 ? std::max(page, 1) : std::min(page, state.clanTabPages);
}

}  // namespace vantorel::popup

vantorel::ButtonCommands vantorel::communityCommands() {
    // The table is a namespace constant, so it lasts as long as the program and the caller can go
    // on using it.
    return popup::commands;
}
