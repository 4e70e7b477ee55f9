#pragma once

// Where the popups put their windows, columns and edit boxes, in the 1024 x 768 units of the lobby. The
// window pictures are painted to match.

#include "client/game/community/pages.h"
#include "client/state/graphics.h"
#include "client/state/lobby.h"

namespace vantorel::popup {

struct Window {
    LobbyPicture picture;
    int32_t x, y;
    int32_t closeX;  ///< Of the close box in the title bar.
};

struct RowGrid {
    int32_t top, height, count;

    constexpr int32_t y(int32_t row) const { return top + row * height; }
    constexpr RECT span(int32_t row, int32_t left, int32_t right) const {
        return {left, y(row), right, y(row + 1)};
    }
};

struct Column {
    int32_t x, width;
    uint32_t align = DT_CENTER;

    constexpr int32_t right() const { return x + width; }
};

/// A window that asks for one line of text.
struct Prompt {
    Window window;
    RECT box;
};

/// The popup layer's own pictures in the lobby's table: the dimmed screen behind it, the frame of the
/// simple dialogs, and their captions, one 20-pixel row each.
inline constexpr LobbyPicture popupBackdrop = LobbyPicture::PopupBackdrop;
inline constexpr LobbyPicture popupPanel = LobbyPicture::PopupPanel;
inline constexpr LobbyPicture popupCaptions = LobbyPicture::PopupCaptions;

/// The title of the simple dialog: a row of `popupCaptions`.
enum class Caption : int32_t {
    None = -1,
    DeleteItem = 0,
    DefaultItems = 1,
    Notice = 4,
    Exit = 7,
    AddFriend = 8,
    DeleteFriend = 9,
    Kick = 11,
    Invitation = 12,
};

inline constexpr SIZE captionSize{240, 20};
inline constexpr POINT simplePanel{337, 308};

inline constexpr Prompt roomPasswordPrompt{{LobbyPicture::EnterRoomPassword, 337, 308, 667},
                                           {488, 370, 627, 394}};
inline constexpr Prompt commentPrompt{{LobbyPicture::ChangeComment, 332, 307, 662}, {496, 368, 610, 393}};
inline constexpr Prompt addFriendPrompt{{LobbyPicture::AddFriend, 330, 311, 664}, {466, 365, 598, 392}};
inline constexpr Prompt writeBoxPrompt{{LobbyPicture::WriteBox, 224, 328, 771}, {255, 383, 694, 410}};
inline constexpr Prompt welcomePrompt{{LobbyPicture::WelcomeMessage, 286, 328, 709}, {317, 383, 636, 410}};
inline constexpr Prompt descriptionPrompt{{LobbyPicture::Description, 286, 328, 709}, {322, 382, 636, 410}};
inline constexpr Prompt joinClanPrompt{{LobbyPicture::JoinClan, 251, 293, 743}, {384, 383, 711, 408}};
inline constexpr Prompt allMembersPrompt{{LobbyPicture::ClanAllMessage, 233, 329, 728}, {345, 385, 671, 409}};
inline constexpr Prompt findClanPrompt{{LobbyPicture::FindClanBox, 330, 311, 664}, {449, 365, 661, 392}};
inline constexpr Prompt transferPrompt{{LobbyPicture::ClanTransferBox, 330, 311, 664}, {468, 365, 595, 392}};
/// Its box is where invitePromptLayout() says.
inline constexpr Window invitationWindow{LobbyPicture::ClanInvitation, 332, 307, 662};

/// The page scroll bar of the messenger window.
struct PageBar {
    RECT track;
    int32_t travel;  ///< Of the thumb, from the first page to the last.
};

namespace friendsTab {
inline constexpr Window window{LobbyPicture::MessengerFriends, 253, 109, 741};
inline constexpr RowGrid rows{224, 25, friendsPerPage};
inline constexpr Column name{271, 139}, clan{410, 208}, place{618, 90};
inline constexpr PageBar bar{{728, 222, 749, 576}, 328};
/// A right-button press here opens the menu of the picked friend.
inline constexpr RECT nameColumn{271, 224, 410, 599};
}  // namespace friendsTab

namespace clanTab {
inline constexpr Window window{LobbyPicture::MessengerClan, 253, 109, 741};
inline constexpr RowGrid rows{224, 25, membersPerTabPage};
inline constexpr Column name{271, 139}, points{410, 114}, date{524, 94}, place{618, 86};
inline constexpr PageBar bar{{728, 222, 749, 401}, 153};
inline constexpr RECT chatLabel{269, 579, 391, 601}, chatInput{413, 579, 753, 601};
/// A right-button press here opens the menu of the picked member.
inline constexpr RECT nameColumn{271, 224, 410, 425};
}  // namespace clanTab

namespace mailTab {
inline constexpr Window window{LobbyPicture::MessengerMail, 253, 109, 741};
inline constexpr RowGrid rows{224, 25, mailRowCount};
inline constexpr Column title{271, 314, DT_LEFT}, sender{585, 140};
inline constexpr PageBar bar = friendsTab::bar;
}  // namespace mailTab

namespace friendList {
inline constexpr Window window{LobbyPicture::FriendList, 212, 157, 782};
inline constexpr RowGrid rows{228, 26, 10};
inline constexpr Column name{232, 137}, clan{372, 204}, points{579, 106}, date{688, 102};
inline constexpr RECT pageNumber = RECT::at(486, 502, 51, 22), nameBox{574, 558, 723, 583};
}  // namespace friendList

namespace mailbox {
inline constexpr Window window{LobbyPicture::Mailbox, 162, 191, 831};
inline constexpr RowGrid rows{230, 30, 10};
inline constexpr Column sender{175, 148}, title{326, 340}, date{669, 112};
inline constexpr RECT pageNumber = RECT::at(486, 536, 51, 22);
}  // namespace mailbox

namespace newMail {
inline constexpr Window window{LobbyPicture::WriteMail, 233, 318, 728};
/// Where the drawer places the two boxes from the window's corner.
inline constexpr RECT recipientBox{353, 371, 483, 398}, textBox{353, 410, 663, 437};
}  // namespace newMail

namespace memberList {
inline constexpr Window window{LobbyPicture::ClanManInfo, 253, 163, 741};
inline constexpr RowGrid rows{231, 25, membersPerInfoPage};
inline constexpr Column name{292, 138, DT_LEFT}, points = clanTab::points, date = clanTab::date,
                                                 place{618, 80};
}  // namespace memberList

namespace clanList {
inline constexpr Window window{LobbyPicture::ClanList, 212, 153, 782};
inline constexpr RowGrid rows{202, 71, clanListRowCount};
inline constexpr int32_t emblemX = 295;
/// From the top of a row.
inline constexpr RECT name{461, 5, 635, 21}, master{461, 28, 635, 43}, intro{461, 53, 713, 64},
    members{745, 5, 795, 21}, points{745, 28, 784, 43};
/// The join button of a row, from the row's top.
inline constexpr POINT joinButton{233, 42};
inline constexpr RECT pageNumber{488, 565, 536, 584};
}  // namespace clanList

namespace newClan {
inline constexpr Window window{LobbyPicture::CreateClan, 269, 124, 725};
inline constexpr RECT nameBox{382, 217, 589, 242}, introBox{382, 257, 709, 282};
inline constexpr POINT emblem{383, 339};
}  // namespace newClan

namespace emblemPicker {
inline constexpr Window window{LobbyPicture::CreateClanMark, 223, 216, 771};
inline constexpr int32_t perPage = 5, left = 423, pitch = 70, backsTop = 268, frontsTop = 386;
inline constexpr POINT emblem{264, 278};
inline constexpr RECT balance{268, 473, 319, 489}, backPage{573, 343, 624, 362},
    frontPage{573, 462, 624, 481};
}  // namespace emblemPicker

namespace joinRequests {
inline constexpr Window window{LobbyPicture::JoinRequests, 212, 213, 800};
inline constexpr RowGrid rows{257, 25, requestRowCount};
inline constexpr Column name{237, 147, DT_LEFT}, message{377, 343, DT_LEFT};
inline constexpr RECT pageNumber = RECT::at(495, 413, 51, 22), welcome = RECT::at(251, 470, 300, 25);
inline constexpr POINT welcomeTick{245, 447};
}  // namespace joinRequests

namespace management {
inline constexpr Window window{LobbyPicture::ClanManaged, 245, 115, 749};
inline constexpr RECT name{358, 169, 565, 194}, intro{362, 209, 687, 234};
inline constexpr POINT emblem{359, 250}, optionBTick{359, 393}, optionATick{359, 416};
}  // namespace management

namespace clanScore {
inline constexpr Window window{LobbyPicture::ClanScore, 212, 153, 763};
struct Figure {
    int32_t ClanPage::*value;
    int32_t y;
    bool stressed;
};
inline constexpr Figure figures[] = {
    {&ClanPage::clanScoreA, 201, true},     {&ClanPage::clanScoreSum1, 238, true},
    {&ClanPage::clanScoreB, 267, false},    {&ClanPage::clanScoreC, 292, false},
    {&ClanPage::clanScoreSum2, 346, false}, {&ClanPage::clanScoreD, 371, false},
    {&ClanPage::clanScoreE, 396, false},
};
inline constexpr RowGrid rows{296, 25, topMemberCount};
inline constexpr Column figure{356, 140}, name{508, 139}, points{647, 111};
}  // namespace clanScore

namespace clanBoard {
inline constexpr Window window{LobbyPicture::Board, 150, 189, 846};
inline constexpr RowGrid rows{261, 25, boardRowCount};
inline constexpr Column text{174, 460, DT_LEFT}, date{614, 147}, author{751, 102};
inline constexpr RECT notice = RECT::at(170, 233, 443, 25), pageNumber = RECT::at(475, 518, 50, 21);
}  // namespace clanBoard

namespace payment {
inline constexpr Window window{LobbyPicture::Pay, 263, 223, 731};
/// From the window's corner.
inline constexpr RECT preview = RECT::at(19, 43, 150, 150), description = RECT::at(18, 209, 160, 96),
                      qivBalance = RECT::at(195, 243, 68, 20), pointsBalance = RECT::at(357, 243, 68, 20);
/// A cell of the period pictures: a row for each rental, then one for good.
inline constexpr SIZE optionSize{120, 43};
inline constexpr int32_t rentalDays[] = {15, 90, 360};
}  // namespace payment

namespace newGift {
inline constexpr Window window{LobbyPicture::Gift, 245, 268, 749};
inline constexpr RowGrid rows{331, 18, 6};
inline constexpr int32_t left = 261, right = 396;
inline constexpr RECT receiverBox{448, 333, 579, 358}, messageBox{448, 391, 751, 416};
}  // namespace newGift

namespace giftBox {
inline constexpr Window window{LobbyPicture::TakeGift, 143, 192, 852};
inline constexpr RowGrid rows{261, 25, 10};
inline constexpr Column use{163, 60}, item{223, 137}, days{360, 46}, sender{406, 138}, message{544, 316};
inline constexpr RECT pageNumber = RECT::at(488, 520, 48, 19);
/// A right-button press here opens the menu of the picked gift.
inline constexpr RECT list{223, 261, 860, 510};
}  // namespace giftBox

}  // namespace vantorel::popup
