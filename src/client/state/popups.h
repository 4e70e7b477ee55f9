#pragma once

#include "client/host/calls.h"
#include "client/host/record.h"

namespace vantorel {

enum class PopupKind : int32_t {
    Notice = 0,
    ConfirmExitToWindows = 1,
    FriendInfo = 2,  ///< The messenger window's friends page.
    CreateRoom = 3,
    ClanMemberInfo = 4,  ///< The messenger window's clan page.
    ConfirmUseDefaultItems = 5,
    ConfirmDeleteItem = 6,
    FriendRequestReceived = 7,
    GameInvitationReceived = 8,
    ConfirmDeleteFriend = 9,
    ConfirmAddFriend = 10,
    ConfirmKickFromRoom = 11,
    ConfirmExitNow = 12,
    EnterRoomPassword = 13,
    ClanList = 14,
    CreateClan = 15,
    CreateClanMark = 16,
    Message = 17,  ///< The messenger window's mail page.
    JoinClan = 18,
    JoinRequests = 19,
    ClanManaged = 20,
    ClanScore = 21,
    Board = 22,
    ClanManInfo = 23,  ///< The clan member window.
    ClanAllMessage = 24,
    ClanInvitation = 25,
    GetMessage = 26,  ///< The mailbox window.
    WriteMessage = 27,
    Pay = 28,
    Gift = 29,
    TakeGift = 30,
    FriendList = 31,
    ChangeComment = 32,
    ConfirmDisbandClan = 33,
    ClanInvitationReceived = 34,
    ConfirmKickFromClan = 35,
    ConfirmWithdrawFromClan = 36,
    ConfirmCharacter = 37,
    AddFriend = 38,
    LevelUp = 44,
    WriteBox = 45,
    WelcomeMessage = 46,
    ConfirmClanJoinRequest = 47,
    FindClan = 48,
    Description = 49,
    ClanTransfer = 50,
    ConfirmClanMastership = 51,
    ConfirmCancelClanRequest = 52,
    ConfirmUseGift = 53,
    ConfirmDeleteGift = 54,
    SpectateOffer = 55,
};

inline constexpr int popupSlotCount = 100;
inline constexpr int cardOptionCount = 8;

struct PopupSlot {
    bool active;  ///< Opening, shown or fading out.
    PopupKind kind;
    FixedText<128> title;
    FixedWideText<128> titleWide;
    FixedText<64> text;  ///< Often the name of a player or an item.
    FixedWideText<64> textWide;
    int32_t value;  ///< An index, key or count, by kind.
    FixedText<64> extra;
    int32_t alpha;      ///< 0 to 255.
    uint8_t closing;    ///< 1 once answered: the slot fades out and is freed.
    bool wide;          ///< titleWide and textWide hold the texts.
    uint32_t openedAt;  ///< timeGetTime for a game invitation, else 0.
};

/// The stack of dialogs over the lobby and the login screen.
struct Popups {
    PopupSlot slots[popupSlotCount];
    int32_t slotCount;
    bool anyOpen;              ///< As of the last drawPopups.
    int32_t spareIndex;        ///< Always -1.
    FixedText<32> pickedName;  ///< Of the list row last picked with the right button.
    int32_t current;           ///< The slot drawn in this frame; -1 for none.
    int32_t spareCount;        ///< Always 0.
    int32_t spareChoice;       ///< Always -1.
    bool yesPressed;
    bool noPressed;
    bool cardOptionShown[cardOptionCount];  ///< Row r of the item card: 2r QIV, 2r + 1 Reveze.
    int32_t cardOptionChosen;               ///< -1 for none.

    /// Only while `current` names a slot.
    PopupSlot& currentSlot() { return slots[current]; }
};

inline constexpr Global<Ptr32<Popups>> thePopups{0x9e9084};

inline Popups& popups() {
    return *thePopups;
}

namespace client {
/// The wide-text `openPopupEntry`, for the folders that may not include the engine.
inline constexpr ClientFunction<0x4f3fe0,
                                void(Popups&, PopupKind, std::u16string_view title, std::u16string_view text,
                                     int32_t value, std::string_view extra)>
    openWidePopup;
}  // namespace client

}  // namespace vantorel
