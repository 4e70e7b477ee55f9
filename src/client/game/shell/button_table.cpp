/*
 * Holds the starting layout of the game's buttons as one constant table and turns it into live
 * buttons. The path macros and the SharedPicture constants shorten the writing of rows.
 * registerButtons walks the table once, derives each button's behaviour from its look, hands the
 * row to addPicture and then presses the tabs that start as chosen. buttonTable gives other code
 * read access to the same rows, so the labels and sizes found there belong to the pictures that
 * were registered.
 */
#include "client/game/shell/button_table.h"

#include "client/engine/ui/buttons.h"

namespace vantorel {
namespace {

using enum ButtonId;
using enum ButtonLayer;
using enum ButtonLook;

// The folders are macros because the compiler joins only adjacent string literals; a const char*
// constant could not be put in front of a file name like this. BUTTONS "Up.png" becomes
// "./Media/NewRoom/NewButton/Up.png". The final slash belongs to the macro, so file names start
// without one. This folder has no language letter, so a row whose picture carries words puts
// "[%c]" at the start of the file name.
#define BUTTONS "./Media/NewRoom/NewButton/"
// The language letter is already in the folder name, so rows built on CLAN add no "[%c]" of their
// own. CLAN "02/BnFind.png" becomes "./Media/NewRoom/[%c]Clan/02/BnFind.png". This holds for the
// wordless page arrows too.
#define CLAN "./Media/NewRoom/[%c]Clan/"
// Some file names here also occur under BUTTONS, such as "[%c]Message.png" and "[%c]Together.png".
// The folder makes them different pictures: ListMessage on the Screen layer uses the one in
// BUTTONS, MenuMessage on the Popup layer the one here.
#define MENU "./Media/Messenger/RightButton/"
#define MESSENGER "./Media/Messenger/Messenger/"
// CHANNEL_BUTTONS adds its set and a name to this folder, so the German block starts with
// "./Media/NewRoom/Server/[D]Velbin.png". The letter is fixed in the path and there is no %c,
// because all four sets are in the table at the same time. A block fills six ids counted up from
// `first`, so those ids must follow one another in ButtonId. The four blocks use the same six
// places.
#define SERVER "./Media/NewRoom/Server/"

// clang-format off
#define CHANNEL_BUTTONS(first, set)                                                         \
    {first + 0, Screen, Channel,  19, 443, 127, 39, "Velbin", SERVER set "Velbin.png"},     \
    {first + 1, Screen, Channel, 150, 443, 127, 39, "Tessiq", SERVER set "Tessiq.png"},     \
    {first + 2, Screen, Channel,  19, 485, 127, 39, "Drumae", SERVER set "Drumae.png"},     \
    {first + 3, Screen, Channel, 150, 485, 127, 39, "Lorrik", SERVER set "Lorrik.png"},     \
    {first + 4, Screen, Channel,  19, 527, 127, 39, "Baddow", SERVER set "Baddow.png"},     \
    {first + 5, Screen, Channel, 150, 527, 127, 39, "Yunst",  SERVER set "Yunst.png"}
// clang-format on

/// A wordless picture that many buttons show.
struct SharedPicture {
    // Look and size are kept with the path, so rows made from one constant cannot disagree about
    // them.
    ButtonLook look;
    int32_t width, height;
    // May contain %c, as the paths built on CLAN do. Rows copy only the pointer, so it must point
    // to text that outlives them, such as a string literal.
    const char* path;

    // Makes a complete row from the parts that differ between buttons. The label is empty because
    // the picture has no words. For example, upArrow(ListUp, Screen, 500, 626) gives {ListUp,
    // Screen, Up, 500, 626, 22, 22, "", "./Media/NewRoom/NewButton/Up.png"}. It has to stay
    // constexpr, since the constant table below calls it in its initialiser.
    constexpr ButtonRow operator()(ButtonId id, ButtonLayer layer, int32_t x, int32_t y) const {
        return {id, layer, look, x, y, width, height, "", path};
    }
};

// In the table each upArrow is followed by a downArrow with the same x, the two ends of one
// scrolling list. Move both when a list moves.
constexpr SharedPicture upArrow{Up, 22, 22, BUTTONS "Up.png"};
constexpr SharedPicture downArrow{Down, 22, 22, BUTTONS "Down.png"};
// The left and right arrows come in pairs as well, with the same y. They serve both for stepping a
// value, as in MusicDown and MusicUp, and for turning pages, as in HelpPrevious and HelpNext.
constexpr SharedPicture leftArrow{Left, 22, 22, BUTTONS "Left.png"};
constexpr SharedPicture rightArrow{Right, 22, 22, BUTTONS "Right.png"};
// The narrow page arrows stand 70 apart in each pair of rows, for example 612 and 682 for the
// record maps. The gift and join request pages have arrows of the same size but with pictures from
// "05/", so those rows are written out in full instead of using these constants.
constexpr SharedPicture previousPage{Left, 9, 18, CLAN "02/BnLeft.png"};
constexpr SharedPicture nextPage{Right, 9, 18, CLAN "02/BnRight.png"};
// Fits only the 22 x 22 cross. DeleteMail has the same look but its own 18 x 18 picture, and so
// has a full row.
constexpr SharedPicture closeBox{Cross, 22, 22, BUTTONS "x.png"};

// The order within a row is id, layer, look, x, y, width, height, label, picture. Several rows
// claim the same place: Start, Ready and UnReady all lie at 855, 569, as do CreateRoom, BuyItem
// and CreateClan. The table does not decide which of them is shown. Menu lines, Kick and the
// friend window's arrows stand at 0, 0 and depend on a screen to place them. A picture used by
// several rows, such as "[%c]TabAll.png" for ShopAll and MyRoomAll, needs the same look, size and
// label in each, so change such rows together.
constexpr ButtonRow rows[] = {
    // The lobby's frame
    {MainMyRoom, Screen, TopMenu, 292, 20, 72, 56, "My Room", BUTTONS "[%c]MainMyRoom.png"},
    {MainShop, Screen, TopMenu, 366, 20, 72, 56, "Shop", BUTTONS "[%c]MainShop.png"},
    {MainClan, Screen, TopMenu, 440, 20, 72, 56, "Clan", BUTTONS "[%c]MainClan.png"},
    {Messenger, Screen, TopMenu, 514, 20, 72, 56, "Friends", BUTTONS "[%c]Messenger.png"},
    {MainRanking, Screen, TopMenu, 588, 20, 72, 56, "Ranking", BUTTONS "[%c]MainRanking.png"},
    {MainOption, Screen, TopMenu, 662, 20, 72, 56, "Options", BUTTONS "[%c]MainOption.png"},
    {MainHelp, Screen, TopMenu, 736, 20, 72, 56, "Help", BUTTONS "[%c]MainHelp.png"},
    {Back, Screen, TopMenu, 856, 20, 72, 56, "Back", BUTTONS "[%c]MainBack.png"},
    {GameEnd, Screen, TopMenu, 930, 20, 72, 56, "Exit", BUTTONS "[%c]MainGameEnd.png"},

    // Side lists and chat
    {ChannelPlayersTab, Screen, Tab, 295, 626, 53, 40, "Channel", BUTTONS "[%c]ChannelPlayersTab.png"},
    {FriendsTab, Screen, Tab, 295, 668, 53, 40, "Friends", BUTTONS "[%c]FriendsTab.png"},
    {ClanMembersTab, Screen, Tab, 295, 710, 53, 40, "Clan", BUTTONS "[%c]ClanMembersTab.png"},
    upArrow(ListUp, Screen, 500, 626),
    downArrow(ListDown, Screen, 500, 728),
    {ListTogether, Screen, MenuItem, 0, 0, 96, 24, "Join room", BUTTONS "[%c]Together.png"},
    {ListAddFriend, Screen, MenuItem, 0, 0, 96, 24, "Add friend", BUTTONS "[%c]AddFriend.png"},
    {ListInviteGame, Screen, MenuItem, 0, 0, 96, 24, "Invite", BUTTONS "[%c]InviteGame.png"},
    {ListDeleteFriend, Screen, MenuItem, 0, 0, 96, 24, "Remove", BUTTONS "[%c]DeleteFriend.png"},
    {ListExpel, Screen, MenuItem, 0, 0, 96, 24, "Expel", BUTTONS "[%c]LeavingClan.png"},
    {ListMessage, Screen, MenuItem, 0, 0, 96, 24, "Message", BUTTONS "[%c]Message.png"},
    {SlotWhisper, Screen, MenuItem, 0, 0, 96, 24, "Whisper", BUTTONS "[%c]Whisper.png"},
    closeBox(ChatWhisperOff, Screen, 651, 732),
    upArrow(ChatUp, Screen, 985, 625),
    downArrow(ChatDown, Screen, 985, 706),

    // Login and character choice
    {LogIn, Screen, Primary, 372, 606, 136, 40, "Log in", BUTTONS "[%c]LogIn.png"},
    {LogInQuit, Screen, Plain, 516, 606, 136, 40, "Quit", BUTTONS "[%c]LogInQuit.png"},
    {Character0, Screen, Portrait, 76, 210, 200, 360, "", BUTTONS "[%c]Character0.png"},
    {Character1, Screen, Portrait, 300, 210, 200, 360, "", BUTTONS "[%c]Character1.png"},
    {Character2, Screen, Portrait, 524, 210, 200, 360, "", BUTTONS "[%c]Character2.png"},
    {Character3, Screen, Portrait, 748, 210, 200, 360, "", BUTTONS "[%c]Character3.png"},

    // Room list
    upArrow(RoomListUp, Screen, 977, 127),
    downArrow(RoomListDown, Screen, 977, 524),
    {FilterAllRooms, Screen, Tab, 304, 87, 112, 29, "All rooms", BUTTONS "[%c]FilterAllRooms.png"},
    {FilterItemRooms, Screen, Tab, 418, 87, 112, 29, "Item races", BUTTONS "[%c]FilterItemRooms.png"},
    {FilterTimeAttack, Screen, Tab, 532, 87, 112, 29, "Time attack", BUTTONS "[%c]FilterTimeAttack.png"},
    {QuickItemSingle, Screen, Plain, 388, 567, 92, 29, "Item", BUTTONS "[%c]QuickItemSingle.png"},
    {QuickItemTeam, Screen, Plain, 482, 567, 92, 29, "Item team", BUTTONS "[%c]QuickItemTeam.png"},
    {QuickSpeedSingle, Screen, Plain, 576, 567, 92, 29, "Speed", BUTTONS "[%c]QuickSpeedSingle.png"},
    {QuickSpeedTeam, Screen, Plain, 670, 567, 92, 29, "Speed team", BUTTONS "[%c]QuickSpeedTeam.png"},
    {RefreshRooms, Screen, Plain, 772, 567, 76, 29, "Refresh", BUTTONS "[%c]RefreshRooms.png"},
    {CreateRoom, Screen, Primary, 855, 569, 139, 44, "Create room", BUTTONS "[%c]CreateRoom.png"},
    {CreateRoomOk, Popup, Plain, 574, 537, 63, 29, "OK", BUTTONS "[%c]CreateRoomOk.png"},
    {CreateRoomCancel, Popup, Plain, 642, 537, 63, 29, "Cancel", BUTTONS "[%c]CreateRoomCancel.png"},
    {RefreshChannels, Screen, Plain, 201, 571, 76, 24, "Refresh", BUTTONS "[%c]RefreshChannels.png"},
    CHANNEL_BUTTONS(ChannelsInternational, "[IN]"),
    CHANNEL_BUTTONS(ChannelsDutch, "[N]"),
    CHANNEL_BUTTONS(ChannelsGerman, "[D]"),
    CHANNEL_BUTTONS(ChannelsItalian, "[I]"),

    // Waiting room
    {Start, Screen, Primary, 855, 569, 139, 44, "Start", BUTTONS "[%c]Start.png"},
    {Ready, Screen, Primary, 855, 569, 139, 44, "Ready", BUTTONS "[%c]Ready.png"},
    {UnReady, Screen, Primary, 855, 569, 139, 44, "Not ready", BUTTONS "[%c]UnReady.png"},
    {MapChangeLeft, Screen, Left, 16, 490, 28, 40, "", BUTTONS "MapChangeLeft.png"},
    {MapChangeRight, Screen, Right, 252, 490, 28, 40, "", BUTTONS "MapChangeRight.png"},
    {RandomMap, Screen, Plain, 17, 417, 76, 24, "Random", BUTTONS "[%c]Random.png"},
    {Kick, Screen, Plain, 0, 0, 43, 18, "Kick", BUTTONS "[%c]Kick.png"},

    // Options and help
    leftArrow(MusicDown, Screen, 568, 185),
    rightArrow(MusicUp, Screen, 902, 185),
    leftArrow(EffectsDown, Screen, 568, 231),
    rightArrow(EffectsUp, Screen, 902, 231),
    leftArrow(HelpPrevious, Screen, 571, 521),
    rightArrow(HelpNext, Screen, 680, 521),

    // Shop and my room
    {ShopAll, Screen, Tab, 304, 87, 76, 29, "All", BUTTONS "[%c]TabAll.png"},
    {ShopCharacters, Screen, Tab, 382, 87, 76, 29, "Drivers", BUTTONS "[%c]TabCharacters.png"},
    {ShopKarts, Screen, Tab, 460, 87, 76, 29, "Karts", BUTTONS "[%c]TabKarts.png"},
    {ShopSuits, Screen, Tab, 538, 87, 76, 29, "Suits", BUTTONS "[%c]TabSuits.png"},
    {ShopAccessories, Screen, Tab, 616, 87, 76, 29, "Gear", BUTTONS "[%c]TabAccessories.png"},
    {ShopExtras, Screen, Tab, 694, 87, 76, 29, "Extras", BUTTONS "[%c]TabExtras.png"},
    {MyRoomAll, Screen, Tab, 304, 87, 76, 29, "All", BUTTONS "[%c]TabAll.png"},
    {MyRoomCharacters, Screen, Tab, 382, 87, 76, 29, "Drivers", BUTTONS "[%c]TabCharacters.png"},
    {MyRoomKarts, Screen, Tab, 460, 87, 76, 29, "Karts", BUTTONS "[%c]TabKarts.png"},
    {MyRoomSuits, Screen, Tab, 538, 87, 76, 29, "Suits", BUTTONS "[%c]TabSuits.png"},
    {MyRoomAccessories, Screen, Tab, 616, 87, 76, 29, "Gear", BUTTONS "[%c]TabAccessories.png"},
    {MyRoomExtras, Screen, Tab, 694, 87, 76, 29, "Extras", BUTTONS "[%c]TabExtras.png"},
    {MyRoomWeapons, Screen, Tab, 772, 87, 90, 29, "Weapons", BUTTONS "[%c]TabWeapons.png"},
    {OpenQivShop, Screen, Plain, 773, 87, 80, 29, "QIV shop", BUTTONS "[%c]BuyQIV.png"},
    {CloseQivShop, Screen, Plain, 304, 87, 120, 29, "Back to shop", BUTTONS "[%c]BackToShop.png"},
    {BuyItem, Screen, Primary, 855, 569, 139, 44, "Buy", BUTTONS "[%c]BuyItem.png"},
    upArrow(CardsUp, Screen, 977, 127),
    downArrow(CardsDown, Screen, 977, 524),
    {DeleteItem, Screen, Plain, 800, 569, 95, 44, "Delete", BUTTONS "[%c]DeleteItem.png"},
    {ItemReset, Screen, Plain, 899, 569, 95, 44, "Reset", BUTTONS "[%c]ItemReset.png"},
    {ChangeComment, Screen, Plain, 834, 569, 160, 44, "Change nickname", CLAN "18/BnChangeNickName.png"},
    leftArrow(WeaponsPrevious, Screen, 438, 514),
    rightArrow(WeaponsNext, Screen, 515, 514),
    leftArrow(TrophiesPrevious, Screen, 788, 510),
    rightArrow(TrophiesNext, Screen, 865, 510),
    {TakeGift, Screen, Plain, 907, 94, 64, 22, "Gifts", CLAN "15/BnTakeGift.png"},
    {OpenGiftBox, Screen, Plain, 907, 94, 64, 22, "Gifts", CLAN "15/BnTakeGift.png"},
    {OpenGift, Screen, Plain, 790, 580, 58, 22, "Gift", CLAN "14/BnGift.png"},

    // Rankings
    {RankingsTab, Screen, Tab, 304, 87, 120, 29, "Rankings", CLAN "13/BnRankings.png"},
    {SpeedRecordsTab, Screen, Tab, 426, 87, 120, 29, "Speed records", CLAN "13/BnSpeedRecords.png"},
    previousPage(RecordMapsPrevious, Screen, 612, 304),
    nextPage(RecordMapsNext, Screen, 682, 304),

    // The popups' answers
    {LoginOk, Popup, Plain, 518, 405, 63, 29, "OK", BUTTONS "[%c]LoginOk.png"},
    {LoginCancel, Popup, Plain, 587, 405, 63, 29, "Cancel", BUTTONS "[%c]LoginCancel.png"},
    {HomePage, Popup, Plain, 375, 405, 100, 29, "Home page", BUTTONS "[%c]HomePage.png"},
    {DialogOk, Popup, Plain, 611, 490, 63, 29, "OK", BUTTONS "[%c]MessageOk.png"},
    {MessageOk, Popup, Plain, 519, 407, 63, 29, "OK", BUTTONS "[%c]MessageOk.png"},
    {MessageCancel, Popup, Plain, 588, 407, 63, 29, "Cancel", BUTTONS "[%c]MessageCancel.png"},
    closeBox(Close, Popup, 632, 326),

    // Paying and gifts
    {PayDecision, Popup, Primary, 621, 496, 121, 33, "Buy", CLAN "14/BnDecision.png"},
    {PayAsGift, Popup, Plain, 458, 496, 58, 22, "Gift", CLAN "14/BnGift.png"},
    {GiftFriendsTab, Popup, Tab, 262, 312, 54, 15, "Friends", CLAN "14/Gift_Friend.png"},
    {GiftClanTab, Popup, Tab, 318, 312, 54, 15, "Clan", CLAN "14/Gift_Clan.png"},
    upArrow(GiftListUp, Popup, 408, 334),
    downArrow(GiftListDown, Popup, 408, 419),
    {SendGift, Popup, Primary, 637, 452, 121, 33, "Send gift", CLAN "14/BnSendGift.png"},
    {UseGift, Popup, Plain, 164, 263, 58, 22, "Use", CLAN "15/BnUse.png"},
    {GiftsPrevious, Popup, Left, 473, 522, 9, 18, "", CLAN "05/BnLeft.png"},
    {GiftsNext, Popup, Right, 543, 522, 9, 18, "", CLAN "05/BnRight.png"},
    {GiftMenuMessage, Popup, MenuItem, 0, 0, 96, 24, "Message", MENU "[%c]Message.png"},
    {GiftMenuDelete, Popup, MenuItem, 0, 0, 96, 24, "Delete", MENU "[%c]Delete.png"},

    // Messenger window
    {MessengerFriendsTab, Popup, Tab, 266, 146, 56, 48, "Friends", MESSENGER "[%c]M_FriendButton.png"},
    {MessengerClanTab, Popup, Tab, 322, 146, 56, 48, "Clan", MESSENGER "[%c]M_ClanButton.png"},
    {MessengerMailTab, Popup, Tab, 378, 146, 56, 48, "Mail", MESSENGER "[%c]M_MessageButton.png"},
    {MessengerAddFriend, Popup, Plain, 444, 172, 22, 22, "+", MESSENGER "[%c]M_AddFriendButton.png"},
    {MessengerWriteMail, Popup, Plain, 466, 172, 22, 22, "@", MESSENGER "[%c]M_SendMessageButton.png"},
    upArrow(FriendsUp, Popup, 728, 201),
    downArrow(FriendsDown, Popup, 728, 576),
    upArrow(MailUp, Popup, 728, 201),
    downArrow(MailDown, Popup, 728, 576),
    upArrow(ClanTabUp, Popup, 728, 201),
    downArrow(ClanTabDown, Popup, 728, 401),
    upArrow(ClanChatUp, Popup, 728, 432),
    downArrow(ClanChatDown, Popup, 728, 553),
    closeBox(ClanChatWhisperOff, Popup, 391, 580),
    {MenuMessage, Popup, MenuItem, 0, 0, 96, 24, "Message", MENU "[%c]Message.png"},
    {MenuTogether, Popup, MenuItem, 0, 0, 96, 24, "Join room", MENU "[%c]Together.png"},
    {MenuInviteGame, Popup, MenuItem, 0, 0, 96, 24, "Invite", MENU "[%c]InviteGame.png"},
    {MenuDeleteFriend, Popup, MenuItem, 0, 0, 96, 24, "Remove", MENU "[%c]DeleteFriend.png"},
    {MenuDeleteMail, Popup, MenuItem, 0, 0, 96, 24, "Delete", MENU "[%c]Delete.png"},
    {MenuAddFriend, Popup, MenuItem, 0, 0, 96, 24, "Add friend", MENU "[%c]AddFriend.png"},
    {MenuExpel, Popup, MenuItem, 0, 0, 96, 24, "Expel", MENU "[%c]LeavingClan.png"},
    {MenuWhisper, Popup, MenuItem, 0, 0, 96, 24, "Whisper", MENU "[%c]Whisper.png"},
    {MenuReply, Popup, MenuItem, 0, 0, 96, 24, "Message", MENU "[%c]Message.png"},

    // Friend list and mailbox windows
    previousPage(FriendsPrevious, Popup, 472, 504),
    nextPage(FriendsNext, Popup, 542, 504),
    {AddTypedFriend, Popup, Plain, 732, 560, 58, 22, "Add", CLAN "16/BnAddFriend.png"},
    upArrow(FriendWindowUp, Popup, 0, 0),
    downArrow(FriendWindowDown, Popup, 0, 0),
    {AnswerMail, Popup, Plain, 785, 257, 58, 22, "Reply", CLAN "12/BnAnswer.png"},
    {SendMail, Popup, Plain, 676, 412, 58, 22, "Send", CLAN "12/BnSend.png"},
    {DeleteMail, Popup, Cross, 647, 254, 18, 18, "", CLAN "12/BnX.png"},
    previousPage(MailboxPrevious, Popup, 472, 538),
    nextPage(MailboxNext, Popup, 542, 538),
    {NewMail, Popup, Plain, 175, 536, 84, 24, "New mail", BUTTONS "[%c]Message_box.png"},

    // Clan page
    {DisbandClan, Screen, Plain, 312, 521, 90, 27, "Disband", CLAN "01/ClanMasterBn/BnDestroyClan.png"},
    {TransferMastership, Screen, Plain, 405, 521, 90, 27, "Hand over",
     CLAN "01/ClanMasterBn/BnCMTransfer.png"},
    {InviteToClan, Screen, Plain, 498, 521, 90, 27, "Invite", CLAN "01/ClanMasterBn/BnInvite.png"},
    {MessageAllMembers, Screen, Plain, 725, 521, 120, 27, "Message all",
     CLAN "01/ClanMasterBn/BnAllMessage.png"},
    {JoinRequests, Screen, Plain, 848, 521, 72, 27, "Requests", CLAN "01/ClanMasterBn/BnJoinOk.png"},
    {ManageClan, Screen, Plain, 922, 521, 72, 27, "Manage", CLAN "01/ClanMasterBn/BnClanManaged.png"},
    {LeaveClan, Screen, Plain, 312, 521, 90, 27, "Leave clan", CLAN "01/BnOutClan.png"},
    {CancelJoinRequest, Screen, Plain, 310, 515, 140, 27, "Withdraw request", CLAN "01/BnCancelRequest.png"},
    {ClanScore, Screen, Plain, 877, 235, 110, 22, "Clan score", CLAN "01/BnScore.png"},
    {ClanBoard, Screen, Plain, 694, 315, 58, 22, "Board", CLAN "01/BnWrite.png"},
    {ClanMemberInfo, Screen, Plain, 416, 315, 58, 22, "Details", CLAN "01/BnViewInfo.png"},
    {ClanList, Screen, Plain, 740, 569, 110, 44, "Clan list", CLAN "01/BnClanList.png"},
    {CreateClan, Screen, Primary, 855, 569, 139, 44, "Found a clan", CLAN "01/BnCreateClan.png"},
    upArrow(ClanPageUp, Screen, 452, 342),
    downArrow(ClanPageDown, Screen, 452, 488),

    // Clan list and clan creation
    {FindClan, Popup, Plain, 246, 566, 58, 22, "Find", CLAN "02/BnFind.png"},
    {JoinClan, Popup, Plain, 233, 240, 58, 22, "Join", CLAN "02/BnJump.png"},
    previousPage(ClanListPrevious, Popup, 473, 566),
    nextPage(ClanListNext, Popup, 543, 566),
    {ChooseEmblem, Popup, Plain, 520, 442, 58, 22, "Choose", CLAN "03/BnBuy.png"},
    {CheckClanName, Popup, Plain, 598, 219, 58, 22, "Check", CLAN "03/BnSame.png"},
    {BuyEmblem, Popup, Primary, 663, 505, 121, 33, "Take it", CLAN "04/BnBuy.png"},
    previousPage(EmblemBackPrevious, Popup, 558, 344),
    nextPage(EmblemBackNext, Popup, 628, 344),
    previousPage(EmblemFrontPrevious, Popup, 558, 463),
    nextPage(EmblemFrontNext, Popup, 628, 463),

    // Clan management, board and members
    {SaveWelcome, Popup, Plain, 653, 385, 58, 22, "Save", CLAN "05/BnChange.png"},
    {SaveDescription, Popup, Plain, 653, 385, 58, 22, "Save", CLAN "06/BnChange.png"},
    {EditWelcome, Popup, Plain, 564, 472, 58, 22, "Save", CLAN "05/BnChange.png"},
    {AcceptRequest, Popup, Plain, 734, 260, 35, 20, "Yes", CLAN "05/ApproveYes.png"},
    {RefuseRequest, Popup, Plain, 771, 260, 35, 20, "No", CLAN "05/ApproveNo.png"},
    {RequestsPrevious, Popup, Left, 481, 415, 9, 18, "", CLAN "05/BnLeft.png"},
    {RequestsNext, Popup, Right, 551, 415, 9, 18, "", CLAN "05/BnRight.png"},
    {ChangeEmblem, Popup, Plain, 498, 353, 58, 22, "Save", CLAN "06/BnChange.png"},
    {EditDescription, Popup, Plain, 692, 211, 58, 22, "Save", CLAN "06/BnChange.png"},
    {SendToAllMembers, Popup, Plain, 671, 386, 58, 22, "Send", CLAN "10/BnSend.png"},
    {ChangeNotice, Popup, Plain, 624, 235, 58, 22, "Change", CLAN "08/BnChange.png"},
    {SendWriteBox, Popup, Plain, 710, 385, 58, 22, "Write", CLAN "08/BnWrite.png"},
    {WritePost, Popup, Plain, 787, 530, 58, 22, "Write", CLAN "08/BnWrite.png"},
    previousPage(BoardPrevious, Popup, 461, 520),
    nextPage(BoardNext, Popup, 531, 520),
    {DeletePost, Popup, MenuItem, 0, 0, 96, 24, "Delete", BUTTONS "[%c]Delete.png"},
    {MemberMessage, Popup, MenuItem, 0, 0, 96, 24, "Message", BUTTONS "[%c]Message.png"},
    {MemberAddFriend, Popup, MenuItem, 0, 0, 96, 24, "Add friend", BUTTONS "[%c]AddFriend.png"},
    {MemberExpel, Popup, MenuItem, 0, 0, 96, 24, "Expel", BUTTONS "[%c]LeavingClan.png"},
    upArrow(MembersUp, Popup, 728, 209),
    downArrow(MembersDown, Popup, 728, 509),
};

}  // namespace

// The view points at constant data that lives as long as the program, so callers may keep it and
// may ask for it before registerButtons has run. It gives the starting places; a button moved
// later does not change its row.
std::span<const ButtonRow> buttonTable() {
    return rows;
}

// Fills `ui` from the table in row order. The count comes from uiButtonCount and not from the
// number of rows, so a new row alone does not raise it.
void registerButtons(UiButtons& ui) {
    ui.count = uiButtonCount;
    for (const ButtonRow& button : rows) {
        // Only the look decides this: ShopAll is a Tab and gets Click, while BuyItem is Primary
        // and gets Hold. Giving a row another look can therefore change how the button reacts, not
        // just how it is described.
        const auto behaviour = button.look == Tab ? ButtonBehaviour::Click : ButtonBehaviour::Hold;
        // The casts are required, since braces do not allow an int variable to become a float
        // implicitly.
        const Vec3 position{float(button.x), float(button.y), 0};
        // The label is not passed on, and the look counts only through the behaviour. The picture
        // path goes in with its %c still unfilled.
        addPicture(ui, button.id, behaviour, button.layer, position, button.width, button.height, 0,
                   button.picture);
    }
    // Presses the first tab of five groups, so that each starts with one page marked as chosen. It
    // runs after the loop, when all five buttons have been added. The side list tabs and the two
    // ranking tabs are not among them and keep the state that addPicture left. Later changes
    // within a group can go through selectTab, which releases the others. A new first tab for one
    // of these groups has to be entered here as well.
    for (ButtonId tab : {FilterAllRooms, ShopAll, MyRoomAll, MessengerFriendsTab, GiftFriendsTab})
        ui[tab].state = ButtonState::Pressed;
}

}  // namespace vantorel
