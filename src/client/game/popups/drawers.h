#pragma once

// One function for each kind of popup. It draws the popup, takes its input and acts on the answer.

#include "client/game/popups/layouts.h"
#include "client/game/popups/popup_layer.h"
#include "client/host/image.h"
#include "client/state/popups.h"

namespace vantorel::popup {

// notices.cpp
void drawNotice(Popups& popups);
/// Hosts the window that creates a room.
void drawKind3(Popups& popups);
void drawLevelUp(Popups& popups);
void drawGameInvitationReceived(Popups& popups);
void drawEnterRoomPassword(Popups& popups);
void describeNotices(ImageBuilder& image);

// confirmations.cpp
void drawConfirmExitToWindows(Popups& popups);
void drawConfirmExitToWindows2(Popups& popups);
void drawConfirmSelected(Popups& popups);
void drawConfirmKickFromRoom(Popups& popups);
void drawConfirmUseDefaultItems(Popups& popups);
void drawConfirmDeleteItem(Popups& popups);
void drawConfirmUseSelectedItem(Popups& popups);
void drawConfirmDeleteItem2(Popups& popups);
void drawConfirmAddFriend(Popups& popups);
void drawConfirmDeleteFriend(Popups& popups);
void drawFriendRequestReceived(Popups& popups, PopupScratch& scratch);
void drawConfirmDisbandClan(Popups& popups);
void drawConfirmWithdrawFromClan(Popups& popups);
void drawConfirmKickFromClan(Popups& popups);
void drawConfirmClanJoinRequest(Popups& popups);
void drawConfirmClanMastership(Popups& popups, PopupScratch& scratch);
void drawConfirmCancelClanRequest(Popups& popups);
void drawClanInvitationReceived(Popups& popups, PopupScratch& scratch);

// contacts.cpp
void drawFriendInfo(Popups& popups, POINT cursor);
void drawFriendList(Popups& popups, PopupScratch& scratch);
void drawAddFriend(Popups& popups);
void drawChangeComment(Popups& popups);
void drawClanMemberInfo(Popups& popups, POINT cursor);
void drawClanManInfo(Popups& popups, PopupScratch& scratch, POINT cursor);
/// The buttons that the three pages of the messenger share: the close box, the page's Up and Down, the tabs.
void placeMessengerButtons(const Window& window, ButtonId up, ButtonId down);

// mail.cpp
void drawMessage(Popups& popups, POINT cursor);
void drawGetMessage(Popups& popups, PopupScratch& scratch, POINT cursor);
void drawWriteMessage(Popups& popups, PopupScratch& scratch);
void describeMail(ImageBuilder& image);

// clan_joining.cpp
void drawClanList(Popups& popups, PopupScratch& scratch, POINT cursor);
void drawFindClan(Popups& popups);
void drawJoinClan(Popups& popups);
void drawCreateClan(Popups& popups, PopupScratch& scratch);
void drawCreateClanMark(Popups& popups, PopupScratch& scratch, POINT cursor);

// clan_management.cpp
void drawJoinClanOk(Popups& popups, PopupScratch& scratch, POINT cursor);
void drawWelcomeMessage(Popups& popups);
void drawClanManaged(Popups& popups);
void drawDescription(Popups& popups);
void drawClanScore(Popups& popups, PopupScratch& scratch);
void drawClanAllMessage(Popups& popups);
void drawClanInvitation(Popups& popups);
void drawClanTransfer(Popups& popups);
void drawBoard(Popups& popups, PopupScratch& scratch, POINT cursor);
void drawWriteBox(Popups& popups);

// purchases.cpp
void drawPay(Popups& popups);
void drawGift(Popups& popups, PopupScratch& scratch, POINT cursor);
void drawTakeGift(Popups& popups, POINT cursor);

/// The chosen shop item with its prices; the one that is picked becomes the lobby's purchase card.
void shopCard(Popups& popups, int32_t x, int32_t y);

}  // namespace vantorel::popup
