// Paying for an item, sending it as a gift, and the gifts received.

#include "client/game/popups/purchases.h"

#include "client/game/community/lobby_lists.h"
#include "client/game/community/thumb_drag.h"
#include "client/game/online/item_requests.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/racers.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

constexpr Global<GiftMenu> giftMenu{0x9e9ca0};
constexpr Global<ThumbDrag> receiverDrag{0x9e9cac};
constexpr Global<HoldToRepeat> receiverRepeat{0x9e9cb8};

bool friendsListed() {
    return app().community.giftTab == GiftTab::Friends;
}

int32_t refreshReceivers() {
    if (app().netMode)
        (friendsListed() ? friendsToLobby : clanListsToLobby)(gameClient().messenger);
    return friendsListed() ? std::min(lobby().friendList.count, friendLineCount)
                           : std::min(lobby().clanMateList.count, listRowCount);
}

void drawReceiver(int32_t line, const LobbyListRow& player) {
    const RECT area = newGift::rows.span(line, newGift::left, newGift::right);
    if (area.contains(cursorPosition()) && *windowActive) {
        drawPicture(LobbyPicture::RowHighlight, {0, 0, 146, area.height()}, area.left, area.top, faded());
        if (app().clicked() || keyHeld(VK_LBUTTON))
            SetWindowTextA(app().boxes.receiverBox, player.name.c_str());
    }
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
void runReceiverBar() {
    constexpr float thumbTravel = 38;
    const CommunityState& state = app().community;
    const int32_t lastScroll = state.giftRowCount - newGift::rows.count;
    const float pixelsPerRow = lastScroll > 0 ? thumbTravel / float(lastScroll) : 0;
    const RECT thumb = RECT::at(409, 355 + int32_t(float(state.giftFirstRow) * pixelsPerRow), 20, 26);
    scrollReceivers(receiverRepeat->step(GiftListUp, GiftListDown, repeatPeriod));
    if (lastScroll <= 0)
        return;
    scrollReceivers(receiverDrag->step(thumb, pixelsPerRow));
    drawPicture(LobbyPicture::ScrollThumb, thumb.left, thumb.top, faded());
}

void drawGiftRow(int32_t line, int32_t index, const GiftRow& gift) {
    using namespace giftBox;
    const TableRow row{rows, line};
    if (row.cell(use).contains(cursorPosition()))
        lobby().pickedGift = index;
    place(UseGift, {use.x + 1, row.y() + 2});
    row.write(item, gift.itemName);
    row.write(days, numberText(gift.period));
    row.write(sender, gift.sender);
    row.write(message, gift.message);
}

}  // namespace

void scrollReceivers(int32_t rows) {
    CommunityState& state = app().community;
    state.giftFirstRow =
        std::clamp(state.giftFirstRow + rows, 0, std::max(state.giftRowCount - newGift::rows.count, 0));
}

void drawPay() {
    const Window& window = payment::window;
    drawPicture(window.picture, window.x, window.y, faded());
    shopCard(popups(), window.x, window.y);
    drawButtons({PayDecision, PayAsGift});
    placeCloseBox(window);
    takeEnterAndEscape(PayDecision);
    // Takes off what the player only tried on.
    if (closeOnAnswer() == Answer::No && app().netMode)
        racerAt(avatarSlot).outfit = lobby().wornSetBackup;
}

void drawGift() {
    CommunityState& state = app().community;
    drawWindow(newGift::window);
    drawButtons({GiftFriendsTab, GiftClanTab});
    state.giftRowCount = refreshReceivers();
    const auto& players = friendsListed() ? lobby().friendLines : lobby().clanMateLines;
    for (int32_t line = 0; line < newGift::rows.count; ++line)
        if (const LobbyListRow* player = usedRow(players, state.giftFirstRow + line))
            drawReceiver(line, *player);
    drawButtons({GiftListUp, GiftListDown, SendGift});
    drawTextBox(app().boxes.receiverBox, newGift::receiverBox);
    drawTextBox(app().boxes.giftMessageBox, newGift::messageBox);
    runReceiverBar();
    takeEscape();
    closeOnAnswer();
}

void drawTakeGift() {
    Lobby& menus = lobby();
    if (app().netMode)
        fillGiftList(gameClient());
    const int32_t pageCount = std::max(menus.giftPageCount, 1);
    menus.giftPage = std::clamp(menus.giftPage, 1, pageCount);

    drawWindow(giftBox::window);
    for (int32_t line = 0; line < giftBox::rows.count; ++line) {
        const int32_t index = (menus.giftPage - 1) * giftBox::rows.count + line;
        const GiftRow* gift = usedRow(menus.giftRows, index);
        if (gift)
            drawGiftRow(line, index, *gift);
        if (giftMenu->menu().picks(giftBox::rows.span(line, giftBox::item.x, giftBox::message.right()))) {
            app().community.pickedRow = index;
            popups().pickedName = gift ? gift->sender.view() : "";
        }
    }
    drawPageNumber(menus.giftPage, pageCount, giftBox::pageNumber);
    drawButtons({GiftsPrevious, GiftsNext});
    giftMenu->menu().run(usedRow(menus.giftRows, app().community.pickedRow), 25,
                         {{GiftMenuMessage}, {GiftMenuDelete}});
    takeEscape();
    closeOnAnswer();
}

}  // namespace vantorel::popup
