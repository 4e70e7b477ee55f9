/*
 * Puts the lobby into its starting state. initLobby runs the steps: it clears the tables and fills
 * in sample rows, resets the screen, room, channel and side list fields, creates the preview
 * render targets, loads the pictures and last creates the banner windows. resetLobbyLists can also
 * be called alone and touches neither targets nor pictures. The Direct3D device must exist before
 * initLobby runs, because the targets are created on it.
 */
#include "client/game/hud/language_texture.h"
#include "client/game/lobby/banner_windows.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/lobby/pictures.h"
#include "client/game/lobby/room_list.h"
#include "client/game/lobby/side_lists.h"
#include "client/game/shell/switches.h"
#include "client/host/system.h"
#include "client/state/chat.h"
#include "client/state/graphics.h"
#include "client/state/ui_buttons.h"

#include <algorithm>
#include <new>

namespace vantorel {
namespace {

// Rows in addGameLobby and addLobbyMembers name these three addresses too: 0x468080 and 0x467c60
// with resetAndClearFlags for friends and clan mates, 0x467eb0 with clearChannelUserLines.
constexpr ClientFunction<0x468080, void(Lobby&)> resetFriendLines;
constexpr ClientFunction<0x467eb0, void(Lobby&)> resetChannelUserLines;
constexpr ClientFunction<0x467c60, void(Lobby&)> resetClanMateLines;
constexpr ClientFunction<0x67ded0, void*(void*, int32_t, uint32_t)> clientMemset;

/// Zeroes a list area through the client's memset, `Bytes` long as the lobby lays it out.
template <size_t Bytes, class Area>
void zero(Area& area) {
    // Stops the build when a member's size no longer matches the client's layout, before a wrong
    // length could be written at run time.
    static_assert(sizeof(Area) == Bytes);
    clientMemset(static_cast<void*>(&area), 0, Bytes);
}

// Assigns a value-initialised element to each place, so the table's length comes from its type and
// no byte count is needed.
template <class Table>
void clear(Table& table) {
    std::ranges::fill(table, std::ranges::range_value_t<Table>{});
}

// Asks for a 16-bit depth buffer along with the colour format, so models can be drawn with depth
// testing. Format and size must match the textures that createTarget makes.
void createRenderer(PreviewTarget& target, uint32_t width, uint32_t height) {
    D3DXCreateRenderToSurface(theDevice.get(), width, height, D3DFMT_A8R8G8B8, true, D3DFMT_D16,
                              target.renderer);
}

// One mip level only. Direct3D 9 requires the default pool for render targets, and resources in
// that pool must be released before the device can be reset.
void createTarget(Ptr32<IDirect3DTexture9>& texture, uint32_t width, uint32_t height) {
    D3DXCreateTexture(theDevice.get(), width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                      D3DPOOL_DEFAULT, texture);
}

// One renderer serves all textures of its size: the slots share the 150 by 170 one and the choice
// pictures the 256 by 448 one. Change a size in both calls of a pair.
void createPreviewTargets(Lobby& lobby) {
    createRenderer(lobby.slotPreview, 150, 170);
    for (RoomSlot& slot : lobby.slots)
        createTarget(slot.picture, 150, 170);
    createRenderer(lobby.characterPreview, 350, 424);
    createTarget(lobby.characterPicture, 350, 424);
    createRenderer(lobby.choicePreview, 256, 448);
    for (auto& picture : lobby.choicePictures)
        createTarget(picture, 256, 448);
}

// Chooses the first screen and closes whatever could lie over it.
void resetScreens(Lobby& lobby) {
    lobby.mainMenu = MainMenu::NetworkWaiting;
    lobby.lobbyInputOn = true;
    lobby.popupUp = lobby.createRoomOpen = lobby.choiceMade = lobby.enteringShown = false;
    lobby.inputGuardTime = 0;
    lobby.heldFrames = lobby.enteringFrame = lobby.waitingFrame = 0;
    // Both animations start at frame 0 with the present time, so their first step is measured from
    // now and not from time zero.
    lobby.enteringFrameTime = lobby.waitingFrameTime = timeGetTime();
    lobby.helpPage = 0;
    lobby.helpPageCount = helpPageCount();
    lobby.messengerPage = MessengerPage::Friends;
    lobby.spriteCount = lobbySpriteCount;
    zero<5200>(lobby.sprites);
    clear(lobby.spareFlags);
    zero<1320>(lobby.topMembers);
    lobby.upperFigures = lobby.lowerFigures = {};
}

// Of each slot only the closed flag is reset; createPreviewTargets fills in the slot's picture
// later.
void resetRooms(Lobby& lobby) {
    lobby.roomPage = lobby.roomPageCount = lobby.roomFilter = 0;
    lobby.room.number = noRoom;
    lobby.newRoom.sizeChoice = lobby.newRoom.limitChoice = 0;
    lobby.raceStarting = lobby.mapLocked = lobby.slotMenuOpen = false;
    lobby.connectionReported = lobby.everyoneConnected = false;
    for (RoomSlot& slot : lobby.slots)
        slot.closed = false;
}

void resetChannels(Lobby& lobby) {
    lobby.channel = -1;
    lobby.nation = 0;
    lobby.pictureSet = PictureSet::International;
    clear(lobby.channelTable);
    // The fill covers entry 0 as well, so marking that entry as current must come after it. Entry
    // 0 matches the nation chosen above.
    std::ranges::fill(lobby.nationStates, NationState{initialNationState()});
    lobby.nationStates[0] = NationState::Current;
}

// The chosen tab is kept twice, in sideTab and in the button states, and both must agree. The
// buttons and the whisper targets live outside the lobby object.
void resetSideLists(Lobby& lobby) {
    lobby.sideTab = SideList::ChannelPlayers;
    uiButton(ButtonId::ChannelPlayersTab).state = ButtonState::Pressed;
    uiButton(ButtonId::FriendsTab).state = uiButton(ButtonId::ClanMembersTab).state = ButtonState::Normal;
    lobby.friendList.menuOpen = lobby.channelUserList.menuOpen = lobby.clanMateList.menuOpen = false;
    chatState().main.whisperTarget.clear();
    chatState().messenger.whisperTarget.clear();
}

void writeSampleClanPage(ClanPage& clan, const SYSTEMTIME& today) {
    constexpr const char* posts[] = {
        "Welcome to the clan!", "Practice on Friday evening.",       "Who is up for a team race?",
        "Good race, all.",      "New best time on the first track!", "See you on the grid."};
    clan.founded = today;
    clan.clanMemberCount = 22;
    clan.clanScoreA = 1;
    clan.clanScoreSum1 = 100;
    clan.clanScoreD = clan.clanScoreE = 5;
    // With the values above, 5 + 5 gives 10.
    clan.clanScoreSum2 = clan.clanScoreD + clan.clanScoreE;
    // Fills one board row for each post, so the board needs at least six rows.
    for (size_t n = 0; n < std::size(posts); ++n) {
        clan.board[n].inUse = true;
        clan.board[n].text = posts[n];
    }
    clan.board[0].highlighted = true;
}

/// What the clan's pages show until the messenger server has answered.
void writeSampleRows(Lobby& lobby) {
    // Read once, so that all sample dates agree.
    SYSTEMTIME today{};
    GetLocalTime(&today);
    writeSampleClanPage(lobby.clan, today);
    // Returns the row itself, so the caller can go on to the field that only its kind of row has.
    // Numbers start at 0: the first name is "Racer 0".
    const auto name = [](auto& row, int32_t n) -> auto& {
        row.inUse = true;
        row.name.format("Racer %d", n);
        return row;
    };
    for (int32_t n = 0; n < requestRowCount; ++n)
        name(lobby.requestRows[n], n).text.format("Request %d", n);
    for (int32_t n = 0; n < 8; ++n) {
        name(lobby.boardRows[n], n).text.format("Post %d", n);
        lobby.boardRows[n].date = today;
    }
    // Experience rises by 200 a row, from 0 in the first to 2200 in the twelfth.
    for (int32_t n = 0; n < 12; ++n) {
        name(lobby.memberRows[n], n).experience = 200 * n;
        lobby.memberRows[n].date = today;
    }
}

}  // namespace

// The zeroing must come first, since writeSampleRows writes into some of the same tables at the
// end.
Lobby& resetLobbyLists(Lobby& lobby) {
    zero<3372>(lobby.clan);
    zero<2360>(lobby.clanListRows);
    zero<2040>(lobby.requestRows);
    zero<4080>(lobby.boardRows);
    zero<30000>(lobby.memberRows);
    zero<6120>(lobby.mailRows);
    zero<39800>(lobby.giftRows);
    zero<30000>(lobby.friendRows);

    // These pages count from 1, and an empty list still has one page. The room list differs:
    // resetRooms starts its page at 0.
    lobby.clanListPage = lobby.requestPage = lobby.clanBoardPage = lobby.memberInfoPage = 1;
    lobby.mailPage = lobby.giftPage = lobby.friendPage = 1;
    lobby.clanListPageCount = lobby.requestPageCount = lobby.clanBoardPageCount = lobby.memberInfoPages = 1;
    lobby.mailPageCount = lobby.giftPageCount = lobby.friendPageCount = 1;
    lobby.hoveredClanRow = lobby.pickedRequest = lobby.pickedMail = lobby.pickedGift = lobby.firstRecordMap =
        0;
    clear(lobby.mailListReserved);
    lobby.pickedBoardRow = lobby.memberInfoPicked = -1;
    lobby.clanOptionA = 1;
    lobby.welcomeOn = true;

    // Clears the whole struct before setting its pages; the other order would wipe them.
    lobby.emblemChoice = {};
    lobby.emblemChoice.backPage = lobby.emblemChoice.frontPage = 1;
    lobby.card = {};
    lobby.card.cardPeriod = 7;
    // Sets only the value. Zeroing these lines as bytes, like the tables above, would overwrite
    // the name strings that constructRoomInterface built.
    for (RankingLine& line : lobby.rankings.topPlayers)
        line.value = -1;
    for (RankingLine& line : lobby.rankings.morePlayers)
        line.value = -1;
    lobby.rankings.ownPlayer.value = -1;

    writeSampleRows(lobby);
    return lobby;
}

void initLobby(Lobby& lobby, ID3DXSprite* sprite) {
    lobby.sprite = sprite;
    resetLobbyLists(lobby);
    resetScreens(lobby);
    resetRooms(lobby);
    resetChannels(lobby);
    resetSideLists(lobby);
    createPreviewTargets(lobby);
    // Both tables hold the same kind of row, so one loop loads them all, each into the picture
    // place its slot names.
    for (const auto& table : {lobbyTextureTable(), addedModePictures()})
        for (const LobbyPictureRow& row : table)
            loadLanguageTexture(&lobby, row.path, float(row.width), float(row.height),
                                lobby.picture(row.slot));
    loadTimeAttackFrames();
    resetFriendLines(lobby);
    resetChannelUserLines(lobby);
    resetClanMateLines(lobby);
    createBannerWindows();
}

}  // namespace vantorel
