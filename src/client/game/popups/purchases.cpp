// Paying for an item, sending it as a gift, and the gifts received.

#include "client/game/popups/purchases.h"

#include "client/game/community/lobby_lists.h"
#include "client/game/community/thumb_drag.h"
#include "client/game/online/clan_fillers.h"
#include "client/game/online/item_requests.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/racers.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

// These three stand at fixed addresses and carry their state from one frame to the next, which an
// open menu, a drag and a held button depend on.
constexpr Global<GiftMenu> giftMenu{0x9e9ca0};
constexpr Global<ThumbDrag> receiverDrag{0x9e9cac};
constexpr Global<HoldToRepeat> receiverRepeat{0x9e9cb8};

bool friendsListed() {
    return app().community.giftTab == GiftTab::Friends;
}

/// The count goes on past the lines when a list is full: only the lines are listed, or the rows past them
/// would be read from beyond the table.
int32_t refreshReceivers() {
    if (!friendsListed()) {
        if (app().netMode)
            client::fillClanMemberPoints(gameClient());
        return std::min(lobby().clanMateList.count, listRowCount);
    }
    if (app().netMode)
        friendsToLobby(gameClient().messenger);
    return std::min(lobby().friendList.count, friendLineCount);
}

/// A row is lit under the cursor, and the left button takes its name, whether or not it is in use.
void drawReceiver(int32_t line, const LobbyListRow& player, POINT cursor) {
    const RECT area = newGift::rows.span(line, newGift::left, newGift::right);
    if (area.contains(cursor)) {
        drawPicture(LobbyPicture::RowHighlight, {0, 0, 146, area.height()}, area.left, area.top, faded());
        // Any non-zero result counts, so a click pressed and let go since the last query can be
        // taken as well as a button still down. The name replaces whatever was typed in the box.
        if (GetAsyncKeyState(VK_LBUTTON) != 0)
            SetWindowTextA(app().boxes.receiverBox, player.name.c_str());
    }
    if (!player.inUse)
        return;
    // Clan mates share the player's own clan, so their rows show the emblem of the clan page. A
    // friend's row carries its own two emblem parts, and whether that friend's clan bears the same
    // name as the player's is passed along.
    const ClanPage& ownClan = lobby().clan;
    const POINT corner{area.left, area.top};
    if (friendsListed())
        drawEmblemAt(corner, 18, player.emblemFront, player.emblemBack, player.clanName == ownClan.clanName);
    else
        drawEmblemAt(corner, 18, ownClan.clanFront, ownClan.clanBack);
    drawLevel(player.experience, {area.left + 19, area.top});
    drawLine(player.name, {area.left + 37, area.top, area.right, area.bottom}, DT_LEFT);
}

/// The thumb stands where the first row was before this frame's steps.
void runReceiverBar(POINT cursor) {
    constexpr float thumbTravel = 38;
    const CommunityState& state = app().community;
    // The highest first row that still fills the list; zero or less when everything fits. With 19
    // rows to scroll, a row is worth 38 / 19 = 2 pixels, so first row 5 puts the thumb at 355 + 10
    // = 365, and first row 19 puts it at 393.
    const int32_t lastScroll = state.giftRowCount - newGift::rows.count;
    const float pixelsPerRow = lastScroll > 0 ? thumbTravel / float(lastScroll) : 0;
    const RECT thumb = RECT::at(409, 355 + int32_t(float(state.giftFirstRow) * pixelsPerRow), 20, 26);
    scrollReceivers(receiverRepeat->step(GiftListUp, GiftListDown, repeatPeriod));
    // With nothing to scroll no thumb is drawn, though the drag is still given the cursor. Past
    // this point pixelsPerRow is above zero.
    if (lastScroll <= 0) {
        receiverDrag->follow(cursor);
        return;
    }
    scrollReceivers(receiverDrag->step(thumb, pixelsPerRow, cursor));
    drawPicture(LobbyPicture::ScrollThumb, thumb.left, thumb.top, faded());
}

void drawGiftRow(int32_t line, int32_t index, const GiftRow& gift, POINT cursor) {
    using namespace giftBox;
    const TableRow row{rows, line};
    // The one UseGift button is placed on the used rows in turn. The row whose button cell is
    // under the cursor becomes pickedGift, as an index into the whole table and not a line of the
    // page, and that ties a click to its gift.
    place(UseGift, {use.x + 1, row.y() + 2});
    if (row.cell(use).contains(cursor))
        lobby().pickedGift = index;
    row.write(item, gift.itemName);
    row.write(days, numberText(gift.period));
    row.write(sender, gift.sender);
    row.write(message, gift.message);
}

}  // namespace

void scrollReceivers(int32_t rows) {
    CommunityState& state = app().community;
    for (; rows < 0; ++rows)
        state.giftFirstRow = std::max(state.giftFirstRow - 1, 0);
    // The outer max holds a short list at its top: with three rows fewer than the window shows,
    // min(0 + 1, -3) is -3, and the first row stays 0.
    for (; rows > 0; --rows)
        state.giftFirstRow =
            std::max(std::min(state.giftFirstRow + 1, state.giftRowCount - newGift::rows.count), 0);
}

void drawPay(Popups& popups) {
    const Window& window = payment::window;
    drawPicture(window.picture, window.x, window.y, faded());
    // Besides drawing, this refreshes the period, currency and price in the lobby's card, which
    // the commands of the two buttons check before they go on.
    shopCard(popups, window.x, window.y);
    drawButtons({PayDecision, PayAsGift});
    placeCloseBox(window);
    takeEnterAndEscape(PayDecision);
    const Answers given = answers();
    if (given.yes)
        closePopup();
    if (given.no) {
        closePopup();
        // Takes off what the player only tried on.
        if (app().netMode)
            racerAt(avatarSlot).outfit = lobby().wornSetBackup;
    }
}

void drawGift(Popups&, PopupScratch&, POINT cursor) {
    CommunityState& state = app().community;
    drawWindow(newGift::window);
    drawButtons({GiftFriendsTab, GiftClanTab});
    // Stored before anything scrolls in this frame, because scrollReceivers clamps to this count,
    // also when the commands of the arrow buttons call it.
    state.giftRowCount = refreshReceivers();
    const auto& players = friendsListed() ? lobby().friendLines : lobby().clanMateLines;
    for (int32_t line = 0; line < newGift::rows.count; ++line)
        if (const LobbyListRow* player = tableRow(players, state.giftFirstRow + line))
            drawReceiver(line, *player, cursor);
    drawButtons({GiftListUp, GiftListDown, SendGift});
    drawTextBox(app().boxes.receiverBox, newGift::receiverBox);
    drawTextBox(app().boxes.giftMessageBox, newGift::messageBox);
    runReceiverBar(cursor);
    takeEscape();
    closeOnAnswer();
}

void drawTakeGift(Popups& popups, POINT cursor) {
    Lobby& menus = lobby();
    if (app().netMode)
        fillGiftList(gameClient());
    drawWindow(giftBox::window);
    // A page past the rows, left by a gift box that has since shrunk, shows empty rows.
    for (int32_t line = 0; line < giftBox::rows.count; ++line) {
        const int32_t index = (menus.giftPage - 1) * giftBox::rows.count + line;
        const GiftRow* gift = tableRow(menus.giftRows, index);
        if (gift && gift->inUse)
            drawGiftRow(line, index, *gift, cursor);
        // Rows without a gift can be picked too; past the end of the table the name is emptied, so
        // that no earlier sender stays behind. The delete command later copies pickedRow to
        // pickedGift.
        if (giftMenu->menu().pickedOn(giftBox::rows.span(line, giftBox::item.x, giftBox::message.right()),
                                      GetAsyncKeyState(VK_RBUTTON) != 0, cursor)) {
            popups.pickedName = gift ? gift->sender.view() : "";
            app().community.pickedRow = index;
        }
    }
    giftMenu->menu().openOnRightPress(giftBox::list, cursor);
    giftMenu->menu().show(usedRow(menus.giftRows, app().community.pickedRow), 25,
                          {{.button = GiftMenuMessage, .keepsClickable = true},
                           {.button = GiftMenuDelete, .keepsClickable = true}});
    giftMenu->menu().closeOnLeftPress();
    drawPageNumber(menus.giftPage, menus.giftPageCount, giftBox::pageNumber);
    drawButtons({GiftsPrevious, GiftsNext});
    takeEscape();
    closeOnAnswer();
}

}  // namespace vantorel::popup
