// The lists of friends and clan members, and the clan's chat.

#include "client/game/popups/contacts.h"

#include "client/game/chat/chat.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/lobby/channel_names.h"
#include "client/game/lobby/side_lists.h"
#include "client/game/online/clan_requests.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/game/shell/commands.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/racers.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

// Draws the messenger's friend and clan tabs, the friend and member lists and two small text
// dialogs, and turns clicks and keys on them into picks, menus, page turns and chat lines. The
// windows with a menu refresh the rows, draw them while recording a right-clicked row, and then
// look the pick up again to decide which menu items apply. A pick is therefore an index into a
// table that may be refilled each frame, not a pointer to a row. The friend and clan tabs share
// community.pickedRow; the member list keeps its own pick.
constexpr uint32_t offlineGrey = 0x969696;
constexpr uint32_t sameChannelYellow = 0xfffea8;
constexpr uint32_t chatLinePeriod = 400;

constexpr Global<ListMenu> friendMenu{0x9e9d44};
constexpr Global<ListMenu> clanTabMenu{0x9e9d2c};
constexpr Global<ListMenu> memberListMenu{0x9e9cc8};
constexpr Global<HoldToRepeat> friendsRepeat{0x9e9d38};
constexpr Global<HoldToRepeat> clanTabRepeat{0x9e9d20};
/// When the last chat line was taken from the box.
constexpr Global<uint32_t> lastSend{0x9e9d1c};

/// Rebuilds the clan member page from the messenger's members.
constexpr ClientFunction<0x522780, bool(GameClient&)> messengerRefresh;

// Accepts null, so the menu items can be tested with no contact picked. The online test keeps a
// channel left in an offline contact's row from counting.
bool nearby(const ContactRow* contact) {
    return contact && contact->online && contact->channel == app().channel;
}

bool canFollow(const ContactRow* contact) {
    return nearby(contact) && contact->room >= 1;
}

bool canInvite(const ContactRow* contact) {
    return nearby(contact) && lobby().mainMenu == MainMenu::WaitingRoom;
}

/// Null past the end of the table; rows out of use are there.
const ContactRow* rowAt(const ContactRow (&rows)[pageRowCount], int32_t index) {
    return index >= 0 && index < pageRowCount ? &rows[index] : nullptr;
}

/// The channel and nation, and a sign when the player is in a room.
void drawPlace(TableRow row, const Column& column, const ContactRow& contact, int32_t roomIconX) {
    constexpr const char* nationSuffixes[] = {"", "(NE)", "(DE)", "(IT)"};
    if (!contact.online)
        return;
    // The cast turns a negative nation into a huge number, so one test covers both ends: 2 gives
    // (DE), while -1 and 4 give no suffix.
    const auto nation = static_cast<size_t>(contact.nation);
    ShortText text;
    text.format("%s%s", channelName(contact.channel),
                nation < std::size(nationSuffixes) ? nationSuffixes[nation] : "");
    row.rgb = nearby(&contact) ? sameChannelYellow : white;
    row.write(column, text);
    if (contact.room >= 1)
        drawPicture(LobbyPicture::InRoomIcon, roomIconX, row.y() + 4, faded());
}

/// What picks a row of a contact list: which rows can be picked, and how the right button is read.
struct RowPick {
    int32_t left, right;
    bool rightDown;  ///< This frame.
    // When false, a right press on an empty line moves the pick there too, and the friend and clan
    // tabs then show no menu for it.
    bool usedRowsOnly;
};

/// The right button down in any way, as the friend page reads it.
bool rightButtonDown() {
    // Any nonzero result counts, so a press made and released since the last reading can also be
    // taken.
    return GetAsyncKeyState(VK_RBUTTON) != 0;
}

/// Draws a page of contacts; the right button on a row picks it. Rows past the table cannot be picked.
void drawContacts(const ContactRow (&contacts)[pageRowCount], const RowGrid& grid, int32_t page, RowPick pick,
                  POINT cursor, ContextMenu menu, int32_t& picked, auto drawRow) {
    for (int32_t line = 0; line < grid.count; ++line) {
        const int32_t index = (page - 1) * grid.count + line;
        if (index < 0 || index >= pageRowCount)
            continue;
        const ContactRow& contact = contacts[index];
        if (contact.inUse)
            drawRow(TableRow{grid, line, contact.online ? white : offlineGrey}, contact);
        if ((contact.inUse || !pick.usedRowsOnly) &&
            menu.pickedOn(grid.span(line, pick.left, pick.right), pick.rightDown, cursor)) {
            picked = index;
            popups().pickedName = contact.name.view();
        }
    }
}

/// The player gets no menu on the own row.
bool ownRow(ContextMenu menu, const ContactRow& row) {
    // Also closes the menu when the row is the player's, so callers run it before show.
    const bool own = row.name == app().account;
    if (own)
        menu.shown = false;
    return own;
}

void drawMemberFacts(const TableRow& row, const Column& name, const Column& place, const ContactRow& member,
                     int32_t roomIconX) {
    row.write(name, member.name);
    // Points and date use the clan tab's columns in both windows; only the name and place columns
    // come from the caller.
    row.write(clanTab::points, numberText(member.clanPoints));
    row.write(clanTab::date, dayText(member.date));
    drawPlace(row, place, member, roomIconX);
}

void refillFriendPage() {
    if (app().netMode)
        friendsPage(gameClient().messenger);
}

void refreshFriends() {
    // Runs in every frame of the friend windows, and also waits for the messenger's connection,
    // which the page bar's refill does not ask for.
    if (app().netMode && *messengerConnected)
        friendsPage(gameClient().messenger);
}

void refreshMembers() {
    if (app().netMode)
        messengerRefresh(gameClient());
}

void sendChatLine(std::string_view line) {
    const auto& target = chatState().messenger.whisperTarget;
    if (line.empty() || !app().netMode)
        return;
    // The %s below needs zero-terminated text, which a view does not promise, so the line is
    // copied first.
    const std::string text(line);
    if (target.empty())
        return roomText(gameClient(), format("%s : %s", app().account.c_str(), text.c_str()));
    // A whisper is also added to the player's own chat, as a line beginning with "To."; the branch
    // above adds nothing itself.
    sendWhisperUserId(gameClient(), target, line, WhisperKind::Messenger);
    addMessengerLine(chatState(), format("To. %s : %s", target.c_str(), text.c_str()), chatColour::system);
}

void runChatInput(POINT cursor) {
    const HWND box = app().boxes.chatBox;
    bool& typing = chatState().messenger.chatTyping;
    const auto setTyping = [&](bool on) {
        // Focus goes to the main window only if the player was typing, so a click outside the box
        // at other times leaves the focus where it is.
        if (on || typing)
            SetFocus(on ? box : *mainWindow);
        typing = on;
    };
    if (keyActive(VK_RETURN) && !typing)
        setTyping(true);
    // A click decides both ways, inside the box starting the typing and outside ending it. It
    // comes after Enter, so it wins when both fall in one frame.
    if (keyActive(VK_LBUTTON))
        setTyping(clanTab::chatInput.contains(cursor));
    // An Enter that has just started the typing can pass here in the same frame; an empty box then
    // sends nothing. The period is asked last, so it is tested only when a line would otherwise be
    // taken.
    if (keyHeld(VK_RETURN) && *windowActive && typing && periodElapsed(*lastSend, chatLinePeriod)) {
        auto line = rawText<256>(box);
        emptyBox(box);
        trimPathBuffer(line.units);
        sendChatLine(line);
    }
}

/// Held Up or Down steps on from a second on, and a press on the track steps towards the cursor.
void runClanTabBar(POINT cursor) {
    using clanTab::bar;
    CommunityState& state = app().community;
    if (const int32_t step = clanTabRepeat->step(ClanTabUp, ClanTabDown, repeatPeriod))
        turnClanTabPage(step);
    // Must come before the division: a single page would make the divisor 0. The held keys above
    // are handled even so.
    if (state.clanTabPages <= 1)
        return;
    // The travel is divided by one less than the number of pages: a travel of 100 and 5 pages give
    // a pitch of 25, so page 3 puts the thumb 50 below the track's top.
    const float pitch = static_cast<float>(bar.travel) / static_cast<float>(state.clanTabPages - 1);
    const int32_t thumbY =
        bar.track.top + static_cast<int32_t>(pitch * static_cast<float>(state.clanTabPage - 1));
    if (app().clicked() && bar.track.contains(cursor) && *windowActive) {
        if (cursor.y > thumbY)
            turnClanTabPage(1);
        else if (cursor.y < thumbY)
            turnClanTabPage(-1);
    }
    drawPicture(LobbyPicture::ScrollThumb, bar.track.left + 1, thumbY, faded());
}

void runClanChat() {
    const auto& target = chatState().messenger.whisperTarget;
    chatPanel(chatState());
    drawButtons({ClanChatWhisperOff});
    outlinedText(clanTab::chatLabel, target.empty() ? "Clan Chatting" : target.view(), faded(), 0xff000000,
                 DT_CENTER | DT_VCENTER);
}

/// Enter adds the typed friend once for each press, and closes the window when nothing is typed.
void takeFriendListEnter() {
    int32_t& enterHeldFrames = lobby().heldFrames;
    // The count of frames starts over on release, so each press adds at most once: held for 30
    // frames, it goes from 1 to 30 and the command runs only at 1.
    if (!keyActive(VK_RETURN)) {
        enterHeldFrames = 0;
        return;
    }
    ++enterHeldFrames;
    if (rawText<128>(app().boxes.nameBox).empty())
        takeEnter(Close);
    else if (enterHeldFrames == 1)
        uiCommand(AddTypedFriend);
}

}  // namespace

bool inPlayersRoom(std::string_view name) {
    return std::ranges::any_of(racers(),
                               [&](const RacerRecord& racer) { return racer.inUse && racer.name == name; });
}

void placeMessengerButtons(const Window& window, ButtonId up, ButtonId down) {
    placeCloseBox(window);
    drawButtons({up, down, MessengerFriendsTab, MessengerClanTab, MessengerMailTab, MessengerAddFriend,
                 MessengerWriteMail});
}

void drawFriendInfo(Popups&, POINT cursor) {
    Lobby& menus = lobby();
    int32_t& pickedRow = app().community.pickedRow;
    const Window& window = friendsTab::window;
    drawPicture(window.picture, window.x, window.y, faded());
    placeMessengerButtons(window, FriendsUp, FriendsDown);
    refreshFriends();
    drawContacts(menus.friendRows, friendsTab::rows, menus.friendPage,
                 {friendsTab::name.x, friendsTab::name.right(), rightButtonDown(), false}, cursor,
                 friendMenu->menu(), pickedRow, [](const TableRow& row, const ContactRow& contact) {
                     row.write(friendsTab::name, contact.name);
                     row.write(friendsTab::clan, contact.clanName);
                     drawPlace(row, friendsTab::place, contact, 703);
                 });
    friendMenu->menu().openOnRightPress(friendsTab::nameColumn, cursor);

    // Looked up after the rows are drawn, so a right press in this frame already counts. A row out
    // of use gives null, and the menu is then not shown.
    const ContactRow* picked = usedRow(menus.friendRows, pickedRow);
    const bool openChannel = !app().inClanRaceChannel();
    friendMenu->menu().show(picked, 24,
                            {{MenuTogether, openChannel && canFollow(picked)},
                             {MenuInviteGame, openChannel && canInvite(picked)},
                             {.button = MenuMessage, .keepsClickable = true},
                             {.button = MenuDeleteFriend, .keepsClickable = true}});
    runPageBar(friendsTab::bar, FriendsUp, FriendsDown, friendsRepeat->fields(), menus.friendPage,
               menus.friendPageCount, cursor, refillFriendPage, opaqueWhite);
    // Comes after show, so a left press on an item finds the menu still open.
    friendMenu->menu().closeOnLeftPress();
    takeEscape();
    closeOnAnswer();
}

void drawFriendList(Popups&, PopupScratch&) {
    using namespace friendList;
    drawPicture(window.picture, window.x, window.y, faded());
    drawTextBox(app().boxes.nameBox, nameBox);
    drawButtons({AddTypedFriend});

    // The window pages its ten rows itself: on the messenger's pages of fifteen, which its page buttons
    // turned, it showed the first ten friends on every page, and any friend after them never.
    const int32_t wantedPage = lobby().friendPage;
    refreshFriends();
    const auto friends = std::ranges::count(lobby().friendRows, true, &ContactRow::inUse);
    const int32_t pageCount = pagesFor(static_cast<size_t>(friends), rows.count);
    // std::clamp needs its bounds in order, so pagesFor must give at least 1 even for no friends.
    // With 3 pages, a wanted 4 becomes 3 and a wanted 0 becomes 1, and the result is stored back
    // as the current page.
    const int32_t page = lobby().friendPage = std::clamp(wantedPage, 1, pageCount);

    for (int32_t line = 0; line < rows.count; ++line)
        if (const ContactRow* contact = usedRow(lobby().friendRows, (page - 1) * rows.count + line)) {
            const TableRow row{rows, line};
            row.write(name, contact->name);
            row.write(clan, contact->clanName);
            row.write(points, numberText(contact->experience));
            row.write(date, minuteText(contact->date));
        }
    drawPageNumber(page, pageCount, pageNumber);
    placeCloseBox(window);
    drawButtons({FriendsPrevious, FriendsNext});
    takeFriendListEnter();
    takeEscape();
    closeOnAnswer();
}

void drawAddFriend(Popups&) {
    const Window& window = addFriendPrompt.window;
    drawPicture(window.picture, window.x, window.y, faded());
    drawOkCancel({540, 405}, 607);
    placeCloseBox(window);
    drawTextBox(app().boxes.nameBox, addFriendPrompt.box);
    takeEnterAndEscape();
    if (!confirmed())
        return;
    // Sent as typed: the add button of the friend list is the one that trims.
    if (const auto name = rawText<128>(app().boxes.nameBox); !name.empty() && app().netMode)
        addFriendByUserId(gameClient(), name);
}

void drawChangeComment(Popups&) {
    const Window& window = commentPrompt.window;
    drawPicture(window.picture, window.x, window.y, faded());
    drawTextBox(app().boxes.commentBox, commentPrompt.box);
    drawOkCancel({542, 412}, 609);
    placeCloseBox(window);
    takeEnterAndEscape();
    if (!confirmed())
        return;
    auto nickname = typedText<64>(app().boxes.commentBox);
    // Tested before anything is stored, so a refused text leaves playerName as it was and sends
    // nothing.
    if (refuseBadWord(nickname.units))
        return;
    // Takes effect here at once, without waiting for the server, and offline too.
    app().playerName = nickname;
    if (app().netMode)
        sendChangeComment(gameClient(), nickname);
}

void drawClanMemberInfo(Popups&, POINT cursor) {
    CommunityState& state = app().community;
    const Window& window = clanTab::window;
    drawPicture(window.picture, window.x, window.y, faded());
    refreshMembers();
    drawContacts(lobby().memberRows, clanTab::rows, state.clanTabPage,
                 {clanTab::name.x, clanTab::name.right(), keyHeld(VK_RBUTTON), false}, cursor,
                 clanTabMenu->menu(), state.pickedRow, [](const TableRow& row, const ContactRow& member) {
                     drawMemberFacts(row, clanTab::name, clanTab::place, member, 704);
                 });
    placeMessengerButtons(window, ClanTabUp, ClanTabDown);

    clanTabMenu->menu().openOnRightPress(clanTab::nameColumn, cursor);
    const ContactRow* row = rowAt(lobby().memberRows, state.pickedRow);
    // The row may be out of use, and picked is then null. The items below are evaluated even when
    // the menu is not shown, so each test has to accept a null picked.
    const ContactRow* picked = row && row->inUse ? row : nullptr;
    // The order matters: row is tested before it is dereferenced, and ownRow closes the menu on
    // the player's own row before show runs.
    clanTabMenu->menu().show(row && !ownRow(clanTabMenu->menu(), *row) && picked, 25,
                             {{MenuTogether, canFollow(picked)},
                              {MenuInviteGame, canInvite(picked)},
                              {MenuMessage},
                              {MenuWhisper, picked && picked->online},
                              {MenuAddFriend, picked && !hasNamedEntry(lobby(), picked->name)},
                              {.button = MenuExpel, .listed = app().isClanMaster}});
    runClanTabBar(cursor);
    clanTabMenu->menu().closeOnLeftPress();
    runClanChat();
    takeEscape();
    runChatInput(cursor);
    closeOnAnswer();
}

void drawClanManInfo(Popups&, PopupScratch&, POINT cursor) {
    Lobby& menus = lobby();
    refreshMembers();
    drawWindow(memberList::window);
    drawButtons({MembersUp, MembersDown});
    // Empty lines cannot be picked here, so a right press on one leaves the earlier pick.
    drawContacts(menus.memberRows, memberList::rows, menus.memberInfoPage,
                 {272, 743, keyHeld(VK_RBUTTON), true}, cursor, memberListMenu->menu(),
                 menus.memberInfoPicked, [](const TableRow& row, const ContactRow& member) {
                     drawLevel(member.experience, {273, row.y() + 5});
                     drawMemberFacts(row, memberList::name, memberList::place, member, 703);
                 });
    // Opened before ownRow runs below, so that the player's own row can close it again in the same
    // frame.
    if (app().rightClicked())
        memberListMenu->menu().shown = true;

    const ContactRow* row = rowAt(menus.memberRows, menus.memberInfoPicked);
    memberListMenu->menu().show(row && !ownRow(memberListMenu->menu(), *row), 24,
                                {{MemberMessage},
                                 {MemberAddFriend},
                                 {MenuTogether, canFollow(row)},
                                 {.button = MemberExpel, .listed = app().isClanMaster}});
    memberListMenu->menu().closeOnLeftPress();
    takeEnterAndEscape(Close);
    closeOnAnswer();
}

}  // namespace vantorel::popup
