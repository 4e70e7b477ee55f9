#pragma once

#include <cstdint>

namespace vantorel {

/// The UI buttons; the value is both the button's record and its command.
enum class ButtonId : int32_t {
    // The lobby's frame
    Back = 2,
    MainShop = 3,
    MainMyRoom = 4,
    MainHelp = 5,
    Messenger = 7,
    MainOption = 8,
    GameEnd = 11,
    MainClan = 100,
    MainRanking = 101,

    // Side lists and their menus
    ListUp = 44,
    ListDown = 45,
    ListTogether = 54,  ///< Joins the picked player's room.
    ListAddFriend = 55,
    ListInviteGame = 56,
    ListDeleteFriend = 57,
    ListExpel = 185,
    ListMessage = 240,
    ChannelPlayersTab = 64,
    FriendsTab = 65,
    ClanMembersTab = 98,

    // Chat
    ChatWhisperOff = 58,
    ChatUp = 194,
    ChatDown = 195,

    // Character choice
    Character0 = 218,
    Character1 = 219,
    Character2 = 220,
    Character3 = 221,

    // Room list
    RoomListUp = 12,
    RoomListDown = 13,
    FilterAllRooms = 14,
    FilterItemRooms = 15,
    FilterTimeAttack = 18,
    FilterSpare = 71,  ///< Locked with the other filters; never drawn.
    QuickItemSingle = 197,
    QuickItemTeam = 198,
    QuickSpeedSingle = 203,
    QuickSpeedTeam = 204,
    RefreshRooms = 205,
    CreateRoom = 207,
    CreateRoomOk = 21,
    CreateRoomCancel = 22,
    RefreshChannels = 217,

    // The first of six channel buttons, one run for each picture set
    ChannelsInternational = 208,
    ChannelsDutch = 241,
    ChannelsGerman = 247,
    ChannelsItalian = 253,

    // Waiting room
    Start = 0,
    Ready = 1,
    UnReady = 259,
    MapChangeLeft = 38,
    MapChangeRight = 39,
    RandomMap = 85,
    Kick = 72,
    SlotWhisper = 117,
    LapLockA = 74,  ///< Both are taken out of use while the laps are locked.
    LapLockB = 76,

    // Options and help
    MusicDown = 88,
    MusicUp = 89,
    EffectsDown = 90,
    EffectsUp = 91,
    HelpPrevious = 215,
    HelpNext = 216,

    // Shop
    ShopAll = 59,
    ShopCharacters = 60,
    ShopKarts = 260,
    ShopSuits = 61,
    ShopAccessories = 62,
    ShopExtras = 262,
    BuyItem = 31,
    CardsUp = 40,
    CardsDown = 41,
    OpenQivShop = 264,
    CloseQivShop = 265,

    // My room
    MyRoomAll = 186,
    MyRoomCharacters = 187,
    MyRoomKarts = 261,
    MyRoomSuits = 188,
    MyRoomAccessories = 189,
    MyRoomExtras = 263,
    MyRoomWeapons = 172,
    ChangeComment = 173,
    DeleteItem = 94,
    ItemReset = 95,
    WeaponsPrevious = 178,
    WeaponsNext = 179,
    TrophiesPrevious = 180,
    TrophiesNext = 181,
    TakeGift = 214,

    // Rankings
    RankingsTab = 175,
    SpeedRecordsTab = 140,
    RecordMapsPrevious = 176,
    RecordMapsNext = 177,

    // Answers of the popups
    LoginOk = 36,
    LoginCancel = 37,
    HomePage = 86,
    DialogOk = 93,  ///< Like MessageOk, but the click is not swallowed.
    MessageOk = 96,
    MessageCancel = 97,
    Close = 153,

    // Login screen
    LogIn = 66,
    LogInQuit = 67,

    // Paying and gifts
    PayDecision = 141,
    OpenGift = 142,
    OpenGiftBox = 145,
    PayAsGift = 191,
    GiftFriendsTab = 199,
    GiftClanTab = 200,
    GiftListUp = 201,
    GiftListDown = 202,
    SendGift = 206,
    UseGift = 222,
    GiftsPrevious = 223,
    GiftsNext = 224,
    GiftMenuMessage = 225,
    GiftMenuDelete = 226,

    // Messenger window
    MessengerFriendsTab = 25,
    MessengerClanTab = 26,
    MessengerMailTab = 27,
    MessengerAddFriend = 28,
    MessengerWriteMail = 29,
    FriendsUp = 23,
    FriendsDown = 24,
    FriendsPrevious = 170,
    FriendsNext = 171,
    MailUp = 34,
    MailDown = 35,
    ClanTabUp = 53,
    ClanTabDown = 69,
    ClanChatUp = 79,
    ClanChatDown = 80,
    ClanChatWhisperOff = 81,

    // Right-click menus of the messenger window
    MenuMessage = 9,
    MenuTogether = 10,
    MenuInviteGame = 16,
    MenuDeleteFriend = 17,
    MenuDeleteMail = 30,
    MenuAddFriend = 33,
    MenuExpel = 70,
    MenuWhisper = 82,
    MenuReply = 148,

    // Friend list and mailbox windows
    AddTypedFriend = 147,
    FriendWindowUp = 156,
    FriendWindowDown = 157,
    AnswerMail = 138,
    SendMail = 139,
    DeleteMail = 155,
    MailboxPrevious = 168,
    MailboxNext = 169,
    NewMail = 193,

    // Clan page
    TransferMastership = 99,
    ClanList = 102,
    CreateClan = 103,
    InviteToClan = 104,
    LeaveClan = 106,
    ClanBoard = 107,
    ManageClan = 109,
    DisbandClan = 110,
    JoinRequests = 111,
    ClanScore = 149,
    ClanMemberInfo = 150,
    MessageAllMembers = 151,
    ClanPageUp = 158,
    ClanPageDown = 159,
    CancelJoinRequest = 192,

    // Clan list and clan creation
    FindClan = 19,
    JoinClan = 112,
    ClanListPrevious = 113,
    ClanListNext = 114,
    ChooseEmblem = 115,
    CheckClanName = 116,
    BuyEmblem = 118,
    EmblemBackPrevious = 160,
    EmblemBackNext = 161,
    EmblemFrontPrevious = 162,
    EmblemFrontNext = 163,

    // Clan management
    SaveWelcome = 47,
    SaveDescription = 48,
    EditWelcome = 120,
    AcceptRequest = 121,
    RefuseRequest = 196,
    RequestsPrevious = 122,
    RequestsNext = 123,
    ChangeEmblem = 124,
    EditDescription = 125,
    SendToAllMembers = 137,

    // Clan board
    ChangeNotice = 130,
    SendWriteBox = 131,
    WritePost = 132,
    BoardPrevious = 166,
    BoardNext = 167,
    DeletePost = 182,

    // Clan member window
    MemberMessage = 49,
    MemberAddFriend = 50,
    MemberExpel = 52,
    MembersUp = 183,
    MembersDown = 184,
};

/// The button `steps` further along a run, such as a picture set's channel buttons.
constexpr ButtonId operator+(ButtonId first, int steps) {
    return static_cast<ButtonId>(static_cast<int32_t>(first) + steps);
}

/// Locked from the start of a race until the player is back in the lobby.
inline constexpr ButtonId buttonsLockedForRace[] = {
    ButtonId::Start,      ButtonId::Ready,         ButtonId::Back,           ButtonId::MainShop,
    ButtonId::MainMyRoom, ButtonId::MainHelp,      ButtonId::Messenger,      ButtonId::MainOption,
    ButtonId::GameEnd,    ButtonId::MapChangeLeft, ButtonId::MapChangeRight, ButtonId::RandomMap,
    ButtonId::MainClan,   ButtonId::MainRanking,
};

}  // namespace vantorel
