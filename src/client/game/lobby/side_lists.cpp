/*
 * Draws the lists of channel players, friends and clan members beside the lobby, and keeps the
 * rows they show. The three share one path: drawList limits the scroll position, draws the rows
 * and the scroll bar, and lays the open menu on top. What differs between them, such as rows, menu
 * entries and mouse state, travels in a NameList. The clan page has a simpler list of its own. The
 * functions at the end add and release rows, which are fixed places marked as used or free.
 */
#include "client/game/lobby/side_lists.h"

#include "client/engine/ui/buttons.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/clan_fillers.h"
#include "client/game/shell/layout.h"
#include "client/game/shop/qiv_shop.h"
#include "client/state/chat.h"
#include "client/state/game_client.h"

#include <algorithm>
#include <cstdlib>

namespace vantorel {
namespace {

constexpr ClientFunction<0x529cb0, decltype(friendsToLobby)> fillFriendRows;

constexpr int32_t lineHeight = 21;
constexpr int32_t menuItemHeight = 24;
constexpr D3DCOLOR offlineColour = 0xff666666;

/// What the mouse is doing with a list.
struct ListInput {
    // The channel list's input lies at 0x9e96cc and the friends' at 0x9e96f4, 40 bytes further.
    // That is just the size of this struct, so another field would reach into the next list's.
    POINT lastCursor;
    bool dragging;
    HoldToRepeat scrolling;
    int32_t cellY, cellX;  ///< Of the row whose menu is open.
    int32_t menuY, menuX;
};
CLIENT_OFFSET(ListInput, menuX, 36);

/// The visible cells, which are filled column by column.
struct Grid {
    // Read anew for each list drawn, so the cells follow the present layout.
    Stretch extra = stretch(Zone::SideList);
    int32_t lines = listRows();
    int32_t columns = listColumns();

    int32_t cells() const { return lines * columns; }
    RECT cell(int32_t index) const {
        const int32_t width = (148 + extra.dx) / columns;
        return RECT::at(350 + index / lines * width, 625 + index % lines * lineHeight, width, lineHeight);
    }
};

struct NameList {
    SideList kind;
    std::span<const LobbyListRow> rows;
    SideListState& state;
    ListInput& input;
    std::span<const ButtonId> menu;

    /// The count includes rows that found no place.
    int32_t length() const { return std::clamp(state.count, 0, int32_t(rows.size())); }
};

int32_t clampScroll(int32_t scroll, int32_t most) {
    // The lower limit is applied last. With fewer rows than cells the upper one is negative, and
    // the position must still come out as 0.
    return std::max(std::min(scroll, most), 0);
}

D3DCOLOR colourOf(const LobbyListRow& row, SideList kind) {
    if (kind == SideList::ChannelPlayers)
        return nameColour(row.name, 0xffb3e2ff);
    // The channel counts only for a player who is online; offline rows are grey wherever the
    // player was last.
    return !row.online ? offlineColour : row.channel == app().channel ? 0xfffffea8 : opaqueWhite;
}

/// One column reaches past the cell, up to the scroll bar.
RECT nameBox(SideList kind, const Grid& grid, const RECT& cell) {
    const int32_t left = cell.left + (kind == SideList::ClanMembers ? 44 : 42);
    const int32_t top = cell.top + (kind == SideList::ChannelPlayers ? 2 : 4);
    const int32_t right = grid.columns == 1 ? 540 + grid.extra.dx : cell.right - 2;
    return {left, top, right, top + 22};
}

void drawHighlight(int32_t x, int32_t y) {
    drawPicture(LobbyPicture::RowHighlight, x, y);
}

void drawName(const NameList& list, const Grid& grid, const LobbyListRow& row, const RECT& cell) {
    if (list.kind == SideList::ClanMembers)
        drawOwnEmblem(cell.left + 5, cell.top + 1, 18);
    else
        drawClanEmblem(row.clanName, cell.left + 5, cell.top + 1, 18, row.emblemFront, row.emblemBack);
    drawSmallLevelIcon(uint32_t(row.experience), cell.left + 24, cell.top + 1);
    outlinedText(nameBox(list.kind, grid, cell), row.name.view(), colourOf(row, list.kind));
}

void openMenu(const NameList& list, const Grid& grid, int32_t index, POINT cursor) {
    const RECT cell = grid.cell(index);
    lobby().menuOwner = list.kind;
    // Kept as a place among the rows, not among the cells, so the menu still means the same row
    // after the list has scrolled.
    list.state.menuRow = list.state.scroll + index;
    list.state.menuOpen = true;
    popups().pickedName = list.rows[size_t(list.state.menuRow)].name.view();

    // The channel list's menu opens beside the row, the others at the cursor. A menu of four
    // entries is lifted from the fourth cell on, by 4 times 24, or 96 pixels. Shorter ones are
    // lifted in the last two lines of a column.
    POINT at = list.kind == SideList::ChannelPlayers ? POINT{cell.left + 50, cell.top} : cursor;
    // Near the bottom it would leave the screen.
    if (list.menu.size() == 4 ? index > 2 : index % grid.lines >= grid.lines - 2)
        at.y -= int32_t(list.menu.size()) * menuItemHeight;
    list.input.cellX = cell.left;
    list.input.cellY = cell.top;
    list.input.menuX = at.x;
    list.input.menuY = at.y;
}

/// A click on a friend who is online, or on a clan member, addresses the chat to that player.
void clickRow(const NameList& list, const LobbyListRow& row, POINT cursor) {
    const bool open = list.state.menuOpen;
    // A click inside the menu picks an entry and must not change whom the chat addresses. For
    // friends a click elsewhere still does so while the menu is open; for clan members it does
    // not.
    const bool onMenu = open && RECT::at(list.input.menuX, list.input.menuY, 84, 96).contains(cursor);
    if (list.kind == SideList::Friends ? row.online && !onMenu : list.kind == SideList::ClanMembers && !open)
        chatState().main.whisperTarget = row.name.view();
}

void drawRows(const NameList& list, const Grid& grid, POINT cursor) {
    // Keeps the index inside the rows when the list ends before the cells do: 30 rows at scroll
    // position 25 leave 5 to draw.
    const int32_t shown = std::min(grid.cells(), int32_t(list.rows.size()) - list.state.scroll);
    for (int32_t index = 0; index < shown; ++index) {
        const LobbyListRow& row = list.rows[size_t(list.state.scroll + index)];
        // A free row leaves its cell blank, and the rows after it do not move up.
        if (!row.inUse)
            continue;
        const RECT cell = grid.cell(index);
        if (cell.contains(cursor)) {
            if (app().clicked())
                clickRow(list, row, cursor);
            if (!list.state.menuOpen)
                drawHighlight(cell.left, cell.top);
            if (app().rightClicked())
                openMenu(list, grid, index, cursor);
        }
        // Comes after the clicks, so a menu opened in this frame has its highlight at once, and
        // before the name, which is drawn over it.
        if (list.state.menuOpen && list.state.menuRow == list.state.scroll + index)
            drawHighlight(list.input.cellX, list.input.cellY);
        drawName(list, grid, row, cell);
    }
}

/// With no more rows than cells there is no thumb, and no scale to move the list by.
void drawScrollBar(const NameList& list, const Grid& grid, POINT cursor) {
    ListInput& input = list.input;
    const Stretch extra = grid.extra;
    const int32_t mostScroll = list.length() - grid.cells();
    // Pixels of thumb travel per row. With 27 rows to scroll and no stretch it is 2, so position
    // 10 puts the thumb at y 668. With nothing to scroll it is 0, which avoids a division by zero
    // here; the drag below is guarded by the same test.
    const long double ratio = mostScroll > 0 ? static_cast<long double>(54 + extra.dy) / mostScroll : 0;
    const RECT thumb =
        RECT::at(501 + extra.dx, 648 + static_cast<int32_t>(ratio * list.state.scroll), 20, 26);
    // This and the drag may leave the position outside the list. drawList brings it back before
    // the rows are read in the next frame.
    list.state.scroll += input.scrolling.step(ButtonId::ListUp, ButtonId::ListDown, 50);
    if (mostScroll > 0 && app().clicked() && thumb.contains(cursor))
        input.dragging = true;
    if (mostScroll > 0 && input.dragging) {
        const int32_t moved = cursor.y - input.lastCursor.y;
        // Counts whole rows and drops the rest, alike in both directions: at 2 pixels a row, 5
        // pixels are 2 rows up or down.
        const auto rows = static_cast<int32_t>(std::abs(moved) / ratio);
        list.state.scroll += moved < 0 ? -rows : rows;
    }
    // Does not depend on there being anything to scroll, so a drag also ends if the list has
    // shrunk in the meantime.
    if (app().released())
        input.dragging = false;
    input.lastCursor = cursor;
    if (mostScroll > 0)
        drawPicture(LobbyPicture::ScrollThumb, thumb.left, thumb.top);
    drawButtonAt(ButtonId::ListUp, float(500 + extra.dx), 626);
    drawButtonAt(ButtonId::ListDown, float(500 + extra.dx), float(728 + extra.dy));
}

/// Each list sets the entries that its own menu holds, and no other.
void enableMenuItems(SideList kind, const LobbyListRow& row) {
    // The lists share these buttons, so a state set for one list would show in another's menu.
    // Each is therefore set just before its menu is drawn.
    const App& game = app();
    const bool waitingRoom = lobby().mainMenu == MainMenu::WaitingRoom;
    const bool sameChannel = row.channel == game.channel;
    switch (kind) {
    case SideList::ChannelPlayers:
        uiButton(ButtonId::ListInviteGame).clickable = waitingRoom && !game.inClanRaceChannel();
        break;
    case SideList::Friends:
        // A player can be joined only when in a room, and only within the same channel.
        uiButton(ButtonId::ListTogether).clickable =
            row.room >= 1 && sameChannel && !game.inClanRaceChannel();
        uiButton(ButtonId::ListInviteGame).clickable =
            waitingRoom && sameChannel && !game.inClanRaceChannel();
        break;
    case SideList::ClanMembers:
        uiButton(ButtonId::ListTogether).clickable = row.room > 0 && sameChannel && row.online;
        uiButton(ButtonId::ListInviteGame).clickable = waitingRoom && sameChannel && row.online;
        // Looks through the friend rows, so a clan member who is already a friend cannot be added
        // twice.
        uiButton(ButtonId::ListAddFriend).clickable = !hasNamedEntry(lobby(), row.name);
        break;
    case SideList::WaitingRoom: break;
    }
}

void drawMenu(const NameList& list) {
    // Worked out in each frame, because the player may change room or channel while the menu is
    // open.
    enableMenuItems(list.kind, list.rows[size_t(list.state.menuRow)]);
    int32_t y = list.input.menuY;
    for (ButtonId item : list.menu) {
        drawButtonAt(item, float(list.input.menuX), float(y));
        y += menuItemHeight;
    }
    // Left as a clan member who is already a friend set it, the add-friend entry of the channel list's and
    // the waiting room's menus would stay dead for every other player.
    uiButton(ButtonId::ListAddFriend).clickable = true;
    // Any click closes the menu, on an entry or beside it, but only after the buttons have been
    // drawn for this frame.
    if (app().clicked())
        list.state.menuOpen = false;
}

void drawList(const NameList& list) {
    const Grid grid;
    const POINT cursor = importedScreenCursor();
    // Needed before any row is read: the last frame may have scrolled too far, and the count may
    // have dropped since.
    list.state.scroll = clampScroll(list.state.scroll, list.length() - grid.cells());
    drawRows(list, grid, cursor);
    drawScrollBar(list, grid, cursor);
    if (list.state.menuOpen)
        drawMenu(list);
}

std::span<LobbyListRow> friendLines(Lobby& lobby) {
    return std::span(lobby.friendLines).first(friendLineCount);
}

/// Null when the list is full.
LobbyListRow* addRow(std::span<LobbyListRow> rows, std::string_view name, bool online, int32_t experience) {
    // Takes the first free place, so a new player can appear between older rows. Fields not set
    // here keep what the last user of the row left in them, and the caller has to fill those its
    // list shows.
    const auto row = std::ranges::find(rows, false, &LobbyListRow::inUse);
    if (row == rows.end())
        return nullptr;
    row->inUse = true;
    row->online = online;
    row->name = name;
    row->experience = experience;
    return &*row;
}

/// A row of a list whose players may be in a room of a channel.
LobbyListRow* addPlacedRow(std::span<LobbyListRow> rows, std::string_view name, bool online,
                           int32_t experience, int32_t room, int32_t channel) {
    LobbyListRow* row = addRow(rows, name, online, experience);
    if (row) {
        row->room = room;
        row->channel = channel;
    }
    return row;
}

// Only the mark is cleared. Names and numbers stay in the row until it is used again, so readers
// must test inUse first. Counts are left to the caller.
void release(auto&& rows) {
    for (auto& row : rows)
        row.inUse = false;
}

}  // namespace

void drawChannelPlayers(Lobby& lobby) {
    constexpr Global<ListInput> input{0x9e96cc};
    constexpr ButtonId menu[] = {ButtonId::ListInviteGame, ButtonId::ListMessage, ButtonId::ListAddFriend};
    drawList({SideList::ChannelPlayers, lobby.channelUserLines, lobby.channelUserList, *input, menu});
}

void drawLobbyFriends(Lobby& lobby) {
    constexpr Global<ListInput> input{0x9e96f4};
    constexpr ButtonId menu[] = {ButtonId::ListTogether, ButtonId::ListInviteGame,
                                 ButtonId::ListDeleteFriend};
    // The rows are refreshed before they are drawn. In practice mode they stay as they are.
    if (app().netMode)
        fillFriendRows(gameClient().messenger);
    drawList({SideList::Friends, friendLines(lobby), lobby.friendList, *input, menu});
}

void drawClanMembers(Lobby& lobby) {
    constexpr Global<ListInput> input{0x9e97bc};
    constexpr ButtonId menu[] = {ButtonId::ListTogether, ButtonId::ListInviteGame, ButtonId::ListAddFriend,
                                 ButtonId::ListExpel};
    if (app().netMode)
        client::fillClanMemberPoints(gameClient());
    // Only the clan master gets the fourth entry, the one to expel. The length of the menu also
    // decides in openMenu when it is lifted.
    drawList({SideList::ClanMembers, lobby.clanMateLines, lobby.clanMateList, *input,
              std::span(menu).first(app().isClanMaster ? 4 : 3)});
}

void drawPlayerList(Lobby& lobby) {
    constexpr int32_t lines = 8;
    // The list itself has no hover; its buttons read the cursor again.
    importedScreenCursor();
    // The page lists one more than the clan mates counted. With a count of 11 there are 12
    // members, so the position goes up to 4 and the eight lines show rows 4 to 11.
    const int32_t members = std::min(lobby.clanMateList.count + 1, listRowCount);
    lobby.clanPageScroll = clampScroll(lobby.clanPageScroll, members - lines);
    for (int32_t line = 0; line < lines; ++line) {
        const LobbyListRow& row = lobby.clanMemberLines[lobby.clanPageScroll + line];
        const int32_t y = 339 + lineHeight * line;
        if (!row.inUse)
            continue;
        drawSmallLevelIcon(uint32_t(row.experience), 308, y + 1);
        outlinedText({328, y + 4, 492, y + 26}, row.name.view(), row.online ? opaqueWhite : offlineColour);
    }
    drawButtonAt(ButtonId::ClanPageUp, 452, 342);
    drawButtonAt(ButtonId::ClanPageDown, 452, 488);
}

void addFriendListRow(Lobby& lobby, std::string_view name, std::string_view clanName, bool online,
                      int32_t experience, int32_t room, int32_t channel, int32_t emblemFront,
                      int32_t emblemBack) {
    ++lobby.friendList.count;
    if (LobbyListRow* row = addPlacedRow(friendLines(lobby), name, online, experience, room, channel)) {
        row->marked = false;
        // The clan and its emblem have to be set for each friend, as drawName reads them from the
        // row. An empty name also replaces that of the row's last user.
        row->clanName = clanName;
        row->emblemFront = emblemFront;
        row->emblemBack = emblemBack;
    }
}

void addOtherClanMemberRow(Lobby& lobby, std::string_view name, bool online, int32_t experience, int32_t room,
                           int32_t channel) {
    ++lobby.clanMateList.count;
    // No clan or emblem is stored, because this list draws the player's own emblem for each row.
    addPlacedRow(lobby.clanMateLines, name, online, experience, room, channel);
}

void addClanMemberRow(Lobby& lobby, std::string_view name, bool online, int32_t experience) {
    // Raises no count: drawPlayerList takes its length from the clan mates' list.
    addRow(lobby.clanMemberLines, name, online, experience);
}

void clearClanMemberLines(Lobby& lobby) {
    release(lobby.clanMemberLines);
}

void clearChannelUserLines(Lobby& lobby) {
    // The count goes with the rows; otherwise the list could still be scrolled over empty cells.
    lobby.channelUserList.count = 0;
    release(lobby.channelUserLines);
}

void clearGiftRows(Lobby& lobby) {
    release(lobby.giftRows);
}

bool hasNamedEntry(Lobby& lobby, std::string_view name) {
    // The test of inUse is needed because released rows keep their names, and a friend who was
    // removed would still be found.
    return std::ranges::any_of(friendLines(lobby),
                               [&](const LobbyListRow& row) { return row.inUse && row.name == name; });
}

}  // namespace vantorel
