/*
 * Draws the friend window and handles its mouse input in the same call, once for each frame drawn.
 * The scroll is brought into range first, then the rows are drawn, and then the arrows and the
 * thumb change the scroll for the next call. The selected line, the grabbed thumb and the last
 * cursor position live in globals, because they must outlast a call.
 */
#include "client/game/community/friend_window.h"

#include "client/engine/ui/buttons.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/level.h"
#include "client/state/shell_globals.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr int32_t visibleLines = 6;
constexpr int32_t linePitch = 21;
constexpr long double thumbTravel = 54.0L;
constexpr D3DCOLOR nameColour = 0xfffffea8;

constexpr Global<int32_t> selectedLine{0x9e55d4};
constexpr Global<POINT> previousCursor{0x9e9794};
constexpr Global<bool> thumbGrabbed{0x9e979c};
constexpr Global<HoldToRepeat> repeat{0x9e97a0};

/// Each picture of the window goes through the lobby's own sprite.
void drawPicture(Lobby& lobby, LobbyPicture picture, const RECT& source, int32_t x, int32_t y) {
    lobby.sprite->Begin(D3DXSPRITE_ALPHABLEND);
    lobby.sprite->draw(lobby.picture(picture), source, float(x), float(y));
    lobby.sprite->End();
}

void drawLine(Lobby& lobby, int32_t index, int32_t x, int32_t y, POINT cursor) {
    const FriendLine& line = lobby.friendLines[index];
    const RECT box{x, y, x + 148, y + linePitch};
    const RECT highlight{0, 0, 148, 22};
    const bool dragging = lobby.friendList.menuOpen;
    if (box.contains(cursor)) {
        // While the friend list's menu is open a click still selects the line, but the name in the
        // edit box stays as it is.
        if (app().clicked() && !dragging)
            SetWindowTextA(app().boxes.friendListBox, line.name.c_str());
        if (!dragging)
            drawPicture(lobby, LobbyPicture::RowHighlight, highlight, x, y);
        if (app().clicked())
            *selectedLine = index;
    }
    if (index == *selectedLine)
        drawPicture(lobby, LobbyPicture::RowHighlight, highlight, x, y);
    const Level level = levelOf(line.experience);
    drawPicture(lobby, LobbyPicture::Grade18, cellOf({18, 18}, level.grade, level.tier), x + 6, y + 1);
    outlinedText({x + 26, y + 4, x + 190, y + 26}, line.name.view(), nameColour, opaqueBlack, 0);
}

}  // namespace

void drawFriendList(Lobby& lobby, int32_t x, int32_t y) {
    POINT cursor{};
    GetCursorPos(cursor);
    ScreenToClient(*mainWindow, cursor);

    // The count goes on past the table's rows when there are more friends than rows: only the rows are
    // scrolled through, or the window would read past them.
    const int32_t lines = std::min(lobby.friendList.count, friendLineCount);
    int32_t& scroll = lobby.friendWindowScroll;
    // The outer max wins for short lists: 4 lines give an upper limit of -2, and the scroll
    // becomes 0. The rows that are left over are skipped by their inUse flag.
    if (scroll < 0 || scroll > lines - visibleLines)
        scroll = std::max(0, std::min(scroll, lines - visibleLines));
    for (int32_t row = 0; row < visibleLines; ++row)
        if (lobby.friendLines[scroll + row].inUse)
            drawLine(lobby, scroll + row, x + 22, y + 236 + linePitch * row, cursor);

    // With exactly six lines nothing scrolls; the thumb stays at the top.
    const long double pixelsPerLine = lines == visibleLines ? 0 : thumbTravel / (lines - visibleLines);
    // Twelve lines give 54 / 6 = 9 pixels a line, so a scroll of 2 puts the thumb 18 pixels down.
    // Below six lines the ratio is negative, but the scroll is 0 there, and so is the offset.
    const int32_t thumbOffset = static_cast<int32_t>(pixelsPerLine * scroll);

    // From here on the scroll may leave its range. The check at the top of the next call corrects
    // it before a row is read, so that check has to stay ahead of the row loop.
    scroll += repeat->step(ButtonId::FriendWindowUp, ButtonId::FriendWindowDown, 50);

    const RECT thumb{x + 173, y + 261 + thumbOffset, x + 193, y + 287 + thumbOffset};
    if (app().clicked() && thumb.contains(cursor))
        *thumbGrabbed = true;
    if (*thumbGrabbed) {
        const int32_t moved = cursor.y - previousCursor->y;
        // At 9 pixels a line, a move of 20 pixels since the last call makes 2 steps. The test for
        // 0 avoids a division by zero when exactly six lines are listed.
        const auto steps = pixelsPerLine == 0 ? 0 : static_cast<int32_t>(std::abs(moved) / pixelsPerLine);
        if (moved < 0 && steps > 0)
            scroll -= steps;
        if (moved > 0 && steps > 0)
            scroll += steps;
        if (app().released())
            *thumbGrabbed = false;
    }
    *previousCursor = cursor;

    if (lines > visibleLines)
        drawPicture(lobby, LobbyPicture::ScrollThumb, {0, 0, 20, 26}, x + 173, y + 261 + thumbOffset);
    drawButtonAt(ButtonId::FriendWindowUp, float(x + 172), float(y + 239));
    drawButtonAt(ButtonId::FriendWindowDown, float(x + 172), float(y + 341));

    // Closed after the rows are drawn, so that they still see the menu open during the click that
    // closes it and leave the edit box alone.
    if (lobby.friendList.menuOpen && app().clicked())
        lobby.friendList.menuOpen = false;
}

void describeFriendWindow(ImageBuilder& image) {
    // No row has index -1, so nothing is highlighted until the first click; 0 would mark the first
    // friend.
    image.set(selectedLine, -1);
}

}  // namespace vantorel
