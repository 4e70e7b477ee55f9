#pragma once

// One function for each kind of popup. It draws the popup, takes its input and acts on the answer.

#include "client/game/popups/layouts.h"
#include "client/host/image.h"
#include "client/state/popups.h"

namespace vantorel::popup {

// notices.cpp
void drawNotice();
/// Hosts the window that creates a room.
void drawKind3();
void drawLevelUp();
void drawGameInvitationReceived();
void drawEnterRoomPassword();
void describeNotices(ImageBuilder& image);

// confirmations.cpp
void drawConfirmExitToWindows();
void drawConfirmExitToWindows2();
void drawConfirmSelected();
void drawConfirmKickFromRoom();
void drawConfirmUseDefaultItems();
void drawConfirmDeleteItem();
void drawConfirmUseSelectedItem();
void drawConfirmDeleteItem2();
void drawConfirmAddFriend();
void drawConfirmDeleteFriend();
void drawFriendRequestReceived();
void drawConfirmDisbandClan();
void drawConfirmWithdrawFromClan();
void drawConfirmKickFromClan();
void drawConfirmClanJoinRequest();
void drawConfirmClanMastership();
void drawConfirmCancelClanRequest();
void drawClanInvitationReceived();

// contacts.cpp
void drawFriendInfo();
void drawFriendList();
void drawAddFriend();
void drawChangeComment();
void drawClanMemberInfo();
void drawClanManInfo();
/// The buttons that the three pages of the messenger share: the close box, the page's Up and Down, the tabs.
void placeMessengerButtons(const Window& window, ButtonId up, ButtonId down);

// mail.cpp
void drawMessage();
void drawGetMessage();
void drawWriteMessage();
void describeMail(ImageBuilder& image);

// clan_joining.cpp
void drawClanList();
void drawFindClan();
void drawJoinClan();
void drawCreateClan();
void drawCreateClanMark();

// clan_management.cpp
void drawJoinClanOk();
void drawWelcomeMessage();
void drawClanManaged();
void drawDescription();
void drawClanScore();
void drawClanAllMessage();
void drawClanInvitation();
void drawClanTransfer();
void drawBoard();
void drawWriteBox();

// purchases.cpp
void drawPay();
void drawGift();
void drawTakeGift();

/// The chosen shop item with its prices; the one that is picked becomes the lobby's purchase card.
void shopCard(Popups& popups, int32_t x, int32_t y);

}  // namespace vantorel::popup
