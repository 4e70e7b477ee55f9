#include "client/game/community/friend_window.h"

#include "client/engine/ui/buttons.h"
#include "client/game/community/thumb_drag.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr int32_t visibleLines = 6;
constexpr int32_t linePitch = 21;
constexpr float thumbTravel = 54;
constexpr D3DCOLOR nameColour = 0xfffffea8;

constexpr Global<int32_t> selectedLine{0x9e55d4};
constexpr Global<ThumbDrag> drag{0x9e9794};
constexpr Global<HoldToRepeat> repeat{0x9e97a0};

void drawLine(Lobby& lobby, int32_t index, const RECT& box) {
    const FriendLine& line = lobby.friendLines[index];
    const bool pointedAt = box.contains(cursorPosition());
    const bool hovered = pointedAt && !lobby.friendList.menuOpen;
    if (hovered && app().clicked())
        SetWindowTextA(app().boxes.friendListBox, line.name.c_str());
    if (pointedAt && app().clicked())
        *selectedLine = index;

    if (hovered || index == *selectedLine)
        drawPicture(LobbyPicture::RowHighlight, box.left, box.top);
    drawSmallLevelIcon(static_cast<uint32_t>(line.experience), box.left + 6, box.top + 1);
    outlinedText(RECT::at(box.left + 26, box.top + 4, 164, 22), line.name.view(), nameColour);
}

}  // namespace

void drawFriendList(Lobby& lobby, int32_t x, int32_t y) {
    const int32_t lastScroll = std::max(std::min(lobby.friendList.count, friendLineCount) - visibleLines, 0);
    int32_t& scroll = lobby.friendWindowScroll;
    scroll = std::clamp(scroll, 0, lastScroll);
    for (int32_t row = 0; row < visibleLines; ++row)
        if (lobby.friendLines[scroll + row].inUse)
            drawLine(lobby, scroll + row, RECT::at(x + 22, y + 236 + linePitch * row, 148, linePitch));

    if (lastScroll > 0) {
        const float pixelsPerLine = thumbTravel / float(lastScroll);
        const RECT thumb = RECT::at(x + 173, y + 261 + int32_t(pixelsPerLine * float(scroll)), 20, 26);
        drawPicture(LobbyPicture::ScrollThumb, thumb.left, thumb.top);
        scroll += drag->step(thumb, pixelsPerLine);
    }
    scroll += repeat->step(ButtonId::FriendWindowUp, ButtonId::FriendWindowDown, 50);
    drawButtonAt(ButtonId::FriendWindowUp, float(x + 172), float(y + 239));
    drawButtonAt(ButtonId::FriendWindowDown, float(x + 172), float(y + 341));

    if (app().clicked())
        lobby.friendList.menuOpen = false;
}

void describeFriendWindow(ImageBuilder& image) {
    image.set(selectedLine, -1);
}

}  // namespace vantorel
