#pragma once

#include "client/host/record.h"
#include "client/host/vec3.h"
#include "client/host/win_types.h"
#include "client/state/app.h"
#include "client/state/lobby_lists.h"
#include "client/state/lobby_picture.h"
#include "client/state/lobby_rooms.h"
#include "client/state/outfit.h"

namespace vantorel {

class ID3DXRenderToSurface;
class ID3DXSprite;
class IDirect3DSurface9;

/// The lobby screen that is shown.
enum class MainMenu : int32_t {
    NetworkWaiting = -1,
    WaitingRoom = 1,
    RoomList = 2,
    Shop = 3,
    Help = 4,
    Options = 5,
    MyRoom = 6,
    Reserved = 7,  ///< Nothing sets it; on it, Enter does not reach the chat.
    ClanPage = 8,
    NoClan = 9,
    Weapons = 10,
    Rankings = 11,
    SpeedRecords = 12,
    ClanJoinPending = 13,
    ChannelChoice = 14,
    CharacterChoice = 15,
};

/// A side-list tab, or the list whose right-click menu is open.
enum class SideList : int32_t { ChannelPlayers, Friends, ClanMembers, WaitingRoom };

enum class MessengerPage : int32_t { Friends = 1, Clan = 2, Mail = 3 };

enum class NationState : int32_t { Current = 1, Selectable = 2, Unavailable = 3 };

/// Which channel pictures and labels a nation uses.
enum class PictureSet : int32_t { International, Dutch, German, Italian };

inline constexpr int nationCount = 10;
inline constexpr int lobbySpriteCount = 100;
inline constexpr int characterChoiceCount = 3;

struct ChannelLoad {
    uint32_t users;
    uint32_t capacity;
};

/// Users and capacity of each channel of the server.
using ChannelTable = ChannelLoad[channelCount];

struct LobbySpriteEntry {
    CLIENT_GAP(0, 4);
    Ptr32<IDirect3DTexture9> texture;
    Vec3 position;
    RECT source;  ///< The bits of `bottom`, as a float, are also its angle.
    Vec3 centre;
    CLIENT_GAP(48, 52);
};

/// Draws into a texture.
struct PreviewTarget {
    Ptr32<ID3DXRenderToSurface> renderer;
    Ptr32<IDirect3DSurface9> surface;  ///< Of the texture being drawn into.
};

/// Everything that the screens between the races show. Pages count from 1 unless they say so.
struct Lobby {
    int32_t roomPage;  ///< From 0.
    int32_t roomPageCount;
    ClanPage clan;

    int32_t clanListPage;
    int32_t clanListPageCount;
    ClanListRow clanListRows[clanListRowCount];
    int32_t hoveredClanRow;
    EmblemChoice emblemChoice;
    CLIENT_GAP(5800, 5804);
    FixedText<256> clanIntroDraft;
    int32_t requestPage;
    int32_t requestPageCount;
    PostRow requestRows[requestRowCount];
    int32_t pickedRequest;  ///< Counted over all pages, from 0.
    /// The clan's option bytes as the server keeps them; A and B are the management popup's tick boxes,
    /// C goes back unchanged.
    uint8_t clanOptionA;
    bool welcomeOn;  ///< The master mails the welcome text to each new member.
    CLIENT_GAP(8114, 8115);
    uint8_t clanOptionC;
    uint8_t clanOptionB;
    CLIENT_GAP(8117, 8128);
    int32_t clanBoardPage;
    int32_t clanBoardPageCount;
    PostRow boardRows[boardRowCount];
    FixedText<256> clanNoticeLine;
    int32_t pickedBoardRow;
    ContactRow memberRows[pageRowCount];  ///< All pages, online members first.
    int32_t memberInfoPage;
    int32_t memberInfoPages;
    int32_t memberInfoPicked;
    int32_t mailPage;
    int32_t mailPageCount;
    PostRow mailRows[mailRowCount];
    int32_t pickedMail;
    uint8_t mailListReserved[8];  ///< Zeroed with the mail list's header; nothing reads it.
    int32_t firstRecordMap;       ///< Of the speed records page.
    Rankings rankings;
    PurchaseCard card;
    int32_t pickedGift;
    int32_t giftPage;
    int32_t giftPageCount;
    GiftRow giftRows[giftRowCount];
    int32_t friendPage;
    int32_t friendPageCount;
    ContactRow friendRows[pageRowCount];  ///< All pages, online friends first.

    CLIENT_GAP(118888, 119288);
    Ptr32<IDirect3DTexture9> pictures[lobbyPictureCount];  ///< See picture().
    CLIENT_GAP(120368, 120888);
    LobbySpriteEntry sprites[lobbySpriteCount];
    RoomSlot slots[roomSlotCount];
    int32_t spriteCount;
    Ptr32<ID3DXSprite> sprite;
    RoomRow roomRows[lobbyRoomRowCount];  ///< A taller list keeps its further rows elsewhere.

    SideList sideTab;
    int32_t friendWindowScroll;
    int32_t clanPageScroll;
    LobbyListRow friendLines[listRowCount];
    SideListState friendList;
    LobbyListRow channelUserLines[listRowCount];
    SideListState channelUserList;
    LobbyListRow clanMateLines[listRowCount];    ///< The side list: without the player.
    LobbyListRow clanMemberLines[listRowCount];  ///< The clan page: with the player.
    SideListState clanMateList;
    SideList menuOwner;
    PreviewTarget slotPreview;  ///< 150 x 170.

    CLIENT_GAP(694104, 694112);
    MainMenu mainMenu;
    bool spareFlags[4];  ///< Only ever cleared.
    bool lobbyInputOn;
    bool popupUp;  ///< The lobby leaves Escape to the popup.
    bool raceStarting;
    CLIENT_GAP(694123, 694636);
    uint32_t inputGuardTime;         ///< Channel cards ignore clicks for 300 ms after it.
    int32_t heldFrames;              ///< How long the left button, or Enter, has been down over a choice.
    PreviewTarget characterPreview;  ///< 350 x 424.
    Ptr32<IDirect3DTexture9> characterPicture;
    bool createRoomOpen;
    NewRoom newRoom;
    HeldRoom room;
    ChannelTable channelTable;
    CLIENT_GAP(694988, 694996);
    int32_t channel;              ///< -1 for none.
    FixedText<64> selectedName;   ///< The player of selectedSlot.
    int32_t selectedSlot;         ///< The waiting room's place that a kick is for.
    bool choiceMade;              ///< Of the character choice.
    PreviewTarget choicePreview;  ///< 256 x 448.
    Ptr32<IDirect3DTexture9> choicePictures[characterChoiceCount];
    int32_t roomFilter;
    CLIENT_GAP(695096, 695104);
    FixedText<64> slotMenuName;  ///< Whom the waiting room's right-click menu is about.
    bool slotMenuOpen;
    int32_t helpPage;  ///< From 0.
    int32_t helpPageCount;
    MessengerPage messengerPage;
    bool connectionReported;  ///< What everyoneConnected was when last sent.
    bool everyoneConnected;
    bool enteringShown;  ///< The picture that covers the wait for the race.
    int32_t enteringFrame;
    int32_t waitingFrame;  ///< 0 to 2: the dots after "Switching".
    uint32_t enteringFrameTime;
    uint32_t waitingFrameTime;
    bool mapLocked;  ///< The chosen map is above this channel's grade.
    NationState nationStates[nationCount];
    int32_t nation;
    Outfit wornSetBackup;  ///< What the player wore before trying things on in the shop.
    PictureSet pictureSet;
    TopMemberLine topMembers[topMemberCount];
    ClanFigures upperFigures;
    ClanFigures lowerFigures;

    Ptr32<IDirect3DTexture9>& picture(LobbyPicture id) { return pictures[slotOf(id)]; }
    Ptr32<IDirect3DTexture9> picture(LobbyPicture id) const { return pictures[slotOf(id)]; }
};

inline constexpr Global<Ptr32<Lobby>> theLobby{0x9e9158};

inline Lobby& lobby() {
    return *theLobby;
}

}  // namespace vantorel
