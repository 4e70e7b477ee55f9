/*
 * Runs one frame of the lobby, from input and ready state through the background, current screen
 * and popups to the screen changes. drawLobby fixes the order, and lobby.mainMenu decides what
 * each step draws. Whether the layout is wide is settled once and handed down, so that frame, chat
 * and lists agree on it. Holding a room while on another screen starts a countdown, which can
 * change mainMenu in the middle of the frame. Drawing also does work: it sets button states, sends
 * readiness and keeps the channel's chat.
 */
#include "client/game/lobby/lobby_frame.h"

#include "client/engine/ui/buttons.h"
#include "client/game/chat/chat.h"
#include "client/game/lobby/banner_windows.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/room_list.h"
#include "client/game/lobby/screen_changes.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/side_lists.h"
#include "client/game/lobby/widgets.h"
#include "client/game/modes/spectate.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shell/banners.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/switches.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shop/qiv_shop.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/racers.h"

#include <algorithm>
#include <bit>

namespace vantorel {
namespace {

// The size for which all fixed places in this file are laid out.
constexpr RECT wholeScreen{0, 0, 1024, 768};

constexpr ClientFunction<0x470510, void(Lobby&, uint32_t channel, uint32_t users, uint32_t capacity)>
    setChannelLoad;
constexpr ClientFunction<0x4a2cd0, void(Chat&)> clearMessengerChat;

constexpr Global<int32_t> countdownSecondsLeft{0x9e9618};
constexpr Global<uint32_t> countdownStart{0x9e961c};
// Each icon has its own stamp and phase, so the three blink independently.
constexpr Blink mailBlink{{0x9e9620}, {0x9e5584}, 1000};
constexpr Blink giftBlink{{0x9e9624}, {0x9e5585}, 1000};
constexpr Blink requestBlink{{0x9e9628}, {0x9e5586}, 1000};

struct KeptLine {
    std::string text;
    uint32_t colour;
};

// Keeps the message from being sent again on every frame. It takes the result of the send, so a
// send that answers false is tried again on the next frame.
bool notReadySent = false;
// The last frame's answer, by which keepChannelChat notices that the player has come out of a
// room.
bool wasInRoom = false;
/// The channel's chat, which comes back when the player leaves a room.
std::vector<KeptLine> channelLines;

/// Whether the screen has the common frame: menus, side lists, chat and player panel.
bool framed(const Lobby& lobby) {
    return lobby.mainMenu != MainMenu::NetworkWaiting && lobby.mainMenu != MainMenu::ChannelChoice &&
           lobby.mainMenu != MainMenu::CharacterChoice;
}

bool inWaitingRoom(const Lobby& lobby) {
    return lobby.mainMenu == MainMenu::WaitingRoom;
}

void fillOfflineChannels(Lobby& lobby) {
    constexpr uint32_t users[channelCount] = {850, 300, 120, 700, 800, 900};
    for (uint32_t channel = 0; channel < channelCount; ++channel)
        setChannelLoad(lobby, channel, users[channel], 1000);
}

void askToLeaveOnEscape(Lobby& lobby) {
    // Escape is left alone while the exit question or another popup is up, or when spectating has
    // used it.
    if (app().exitConfirmShown || !keyActive(VK_ESCAPE) || lobby.popupUp || spectate::escapeTaken())
        return;
    lobby.lobbyInputOn = false;
    uiCommand(ButtonId::GameEnd);
    Sleep(200);
}

/// A player who looks at another screen is not ready.
void keepReadyState(Lobby& lobby) {
    RacerRecord& me = localRacer();
    if (inWaitingRoom(lobby)) {
        // Readied for the next time the player leaves the room screen.
        notReadySent = false;
    } else {
        me.ready = false;
        if (app().netMode && !notReadySent)
            notReadySent = sendReadyGame(gameClient(), false);
    }
    me.lobbyMenu = int32_t(lobby.mainMenu);
    // The button mirrors the record and is not a state of its own.
    uiButton(ButtonId::Ready).state = me.ready ? ButtonState::Pressed : ButtonState::Normal;
}

void layOut(Lobby& lobby, bool wide) {
    const bool roomList = lobby.mainMenu == MainMenu::RoomList;
    layoutMenus(wide, roomList);
    // The division drops the remainder, so the list grows by whole rows only, while the scroll
    // button below moves by the full extra height.
    if (roomList)
        roomRows::setCount(lobbyRoomRowCount + extraListHeight() / roomRowPitch);
    placeButton(ButtonId::RoomListDown, 977, float(524 + extraListHeight()));
}

/// In the wide layout the background's mirror image fills the sides.
void drawWideBackground(Lobby& lobby) {
    if (!adaptiveLayout())
        return;
    requestWideLobby();
    drawMirroredPair(lobby.picture(LobbyPicture::Background), wholeScreen);
}

/// A picture of the whole frame; in the wide layout each zone takes its own piece along.
void drawFramePicture(IDirect3DTexture9* picture, bool wide) {
    if (!wide)
        return drawPicture(picture, wholeScreen, 0, 0);
    {
        // The braces end each zone before the next one begins. The pieces share edges at x 290 and
        // 531, so those cuts have to move together.
        const InZone zone(Zone::Player);
        drawPicture(picture, {0, 0, 290, 768}, 0, 0);
    }
    {
        const InZone zone(Zone::Main);
        // Takes the picture down to 561 only; the strip from there to 615 is not drawn in the wide
        // layout.
        drawBand(picture, {290, 0, 1024, 561}, 140, 540, extraListHeight());
    }
    {
        const InZone zone(Zone::SideList);
        drawPanel(picture, {290, 615, 531, 768}, 450, 700, stretch(Zone::SideList));
    }
    const InZone zone(Zone::Chat);
    drawPanel(picture, {531, 615, 1024, 768}, 800, 680, stretch(Zone::Chat));
}

void drawScreenGround(Lobby& lobby, bool wide) {
    switch (lobby.mainMenu) {
    case MainMenu::NetworkWaiting: return drawPicture(LobbyPicture::NetworkWaiting, 0, 0);
    case MainMenu::CharacterChoice: return drawBackdrop(lobby);
    case MainMenu::WaitingRoom: return drawFramePicture(lobby.picture(LobbyPicture::WaitingRoomFrame), wide);
    // The channel choice lies outside the common frame, so the player box is drawn here.
    case MainMenu::ChannelChoice: drawServerSelect(lobby); return drawPlayerBox(lobby);
    case MainMenu::RoomList:
    case MainMenu::Shop:
    case MainMenu::MyRoom:
        if (extraListHeight() < 1)
            return drawPicture(LobbyPicture::ShopScrollBackground, {0, 0, 26, 422}, 975, 126);
        // The same piece stretched to the longer list: 100 extra pixels make it 522 high.
        return drawScaled(lobby.picture(LobbyPicture::ShopScrollBackground), {0, 0, 26, 422}, 975, 126, 26,
                          float(422 + extraListHeight()));
    default: return;
    }
}

void drawSideList(Lobby& lobby) {
    constexpr ButtonId tabs[] = {ButtonId::ChannelPlayersTab, ButtonId::FriendsTab, ButtonId::ClanMembersTab};
    // In the order of tabs, as one index serves both.
    constexpr void (*lists[])(Lobby&) = {drawChannelPlayers, drawLobbyFriends, drawClanMembers};
    const InZone zone(Zone::SideList);
    // As size_t a negative tab is too large as well, so an unknown tab shows no list but still all
    // the buttons.
    if (const auto tab = size_t(lobby.sideTab); tab < std::size(tabs)) {
        selectTab(tabs[tab], tabs);
        lists[tab](lobby);
    }
    drawButtons(tabs);
}

void drawTopMenu() {
    using enum ButtonId;
    drawButtons({MainMyRoom, MainShop, MainOption, MainHelp, MainClan, MainRanking, Messenger});
    const App& game = app();
    // The blink comes last in the test, so its clock is touched only while there is something to
    // announce.
    if (game.isClanMaster && game.newRequestFlag && requestBlink.on())
        drawPicture(LobbyPicture::ApproveReadyIcon, 484, 43);
    if (game.community.newGiftFlag && giftBlink.on())
        drawPicture(LobbyPicture::GiftIcon, 346, 48);
    if (game.newMailFlag && mailBlink.on())
        drawPicture(LobbyPicture::NewMailIcon, 564, 57);
}

void keepChannelChat(bool inRoom, bool wide) {
    Chat& chat = chatState();
    // Back from a room: the room's lines are cleared and the channel's are added again. This must
    // come before the copying below, which would otherwise keep the room's lines as the channel's.
    if (wide && !inRoom && wasInRoom) {
        freeLines(chat.main);
        clearMessengerChat(chat);
        for (const KeptLine& line : channelLines)
            addLine(chat, line.text, line.colour);
    }
    if (wide && !inRoom) {
        // Assigning to the kept strings reuses their room, so a quiet frame allocates nothing. A notice is
        // left out: its words are wide, and its narrow text is blank or what the line held before.
        size_t kept = 0;
        for (const ChatLine& line : chat.main.lines) {
            if (!(line.shown || line.pending) || line.wide)
                continue;
            if (kept == channelLines.size())
                channelLines.emplace_back();
            channelLines[kept].text = line.text.view();
            channelLines[kept++].colour = line.colour;
        }
        // Drops what is left from a longer frame: after 5 kept lines, a frame with 3 leaves 3.
        channelLines.resize(kept);
    }
    wasInRoom = inRoom;
}

/// A player who holds a room may look at other screens only for a while.
void runRoomCountdown(Lobby& lobby) {
    const App& game = app();
    // While nothing counts, the start moves along with the clock, so the countdown begins at its
    // full length.
    if (!game.roomCountdown)
        *countdownStart = timeGetTime();
    // Signed and wide, so that the remainder may fall below zero instead of wrapping. With 30
    // seconds set, 12400 ms leave 30 - 12 = 18.
    const int64_t elapsed = millisecondsSince(*countdownStart);
    *countdownSecondsLeft = int32_t(game.roomCountdownSeconds - elapsed / 1000);
    if (!game.roomCountdown)
        return;
    // Sends the player back only if a room is still held. The steps after this one see the new
    // menu in the same frame.
    if (elapsed > int64_t{game.roomCountdownSeconds} * 1000 && lobby.room.number != noRoom)
        lobby.mainMenu = MainMenu::WaitingRoom;
    drawPicture(LobbyPicture::MyRoomTime, 291, 33);
    drawNumberStrips(
        *countdownSecondsLeft,
        {.box = {293, 44, 351, 71}, .digit = {21, 27}, .maximum = 99, .align = DT_RIGHT, .pad = true},
        LobbyPicture::TimerDigits);
}

void drawChatPanel(bool channelChat) {
    const InZone zone(Zone::Chat);
    drawChatLines(chatState());
    // The button and title move down by as much as the chat zone is stretched.
    const int32_t lower = stretch(Zone::Chat).dy;
    drawButtonAt(ButtonId::ChatWhisperOff, 651, float(732 + lower));

    // A whisper target takes the title's place, so the player sees who will read the line.
    std::string_view title = chatState().main.whisperTarget;
    if (title.empty())
        title = channelChat                          ? "Channel chat"
                : app().language == Language::Korean ? "전체채팅"
                                                     : "Room Chatting";
    const int32_t shift = app().layoutOffsetY;
    outlinedText(RECT::at(544 + shift, 736 + lower + shift, 99, 17), title, opaqueWhite);
}

void drawChatOrBanners(Lobby& lobby, bool wide) {
    // The channel banner is left out of the list, because drawServerSelect has just shown it.
    if (lobby.mainMenu == MainMenu::ChannelChoice)
        hideBannerWindows({noticeBanner, lobbyBanner, shopBanner});
    if (!framed(lobby))
        return;
    // Comes before the countdown test: when the countdown has just returned the player,
    // roomCountdown is still set, but the room's chat is wanted.
    if (inWaitingRoom(lobby)) {
        drawChatPanel(false);
        return hideBannerWindows({channelBanner, noticeBanner, lobbyBanner, shopBanner});
    }
    if (app().roomCountdown || wide) {
        drawChatPanel(wide);
        // The shop banner is not in this list and stays as it is.
        return hideBannerWindows({channelBanner, noticeBanner, lobbyBanner});
    }
    drawPicture(LobbyPicture::CommunityClosed, 531, 619);
    if (bannersShown()) {
        banners::draw(0, 536, 624, 470, 62);
        banners::draw(1, 536, 690, 470, 62);
    }
    hideBannerWindows({channelBanner, noticeBanner, lobbyBanner});
}

void drawCommonFrame(Lobby& lobby, bool wide) {
    if (framed(lobby)) {
        drawSideList(lobby);
        drawButtons({ButtonId::Back});
    }
    if (framed(lobby) || lobby.mainMenu == MainMenu::ChannelChoice)
        drawButtons({ButtonId::GameEnd});
    if (framed(lobby) && !app().roomCountdown)
        drawTopMenu();

    // Worked out before the countdown and the chat, which both read it. The top menu above still
    // goes by the last frame's value.
    app().roomCountdown = !inWaitingRoom(lobby) && lobby.room.number != noRoom;
    keepChannelChat(inWaitingRoom(lobby), wide);
    runRoomCountdown(lobby);
    drawChatOrBanners(lobby, wide);
}

void drawInPlayerColumn(Lobby& lobby, void (*draw)(Lobby&)) {
    const InZone zone(Zone::Player);
    // Asked at each call, since the countdown or a page drawn in between may have changed the
    // menu.
    if (framed(lobby))
        draw(lobby);
}

void drawScreen(Lobby& lobby, bool wide) {
    const InZone zone(wide, Zone::Main);
    drawScreenGround(lobby, wide);
    drawCommonFrame(lobby, wide);
    // Tested after the common frame, so a countdown that runs out there already shows the room in
    // this frame.
    if (lobby.mainMenu == MainMenu::RoomList)
        serverSelect(lobby);
    if (inWaitingRoom(lobby))
        drawRoom(lobby);
    drawInPlayerColumn(lobby, drawPlayerPanel);
    drawMenuPages(lobby);
    drawInPlayerColumn(lobby, drawTips);
}

void drawPopupLayer() {
    // Popups are drawn once the screen's own zone has ended, and so lie over all of it.
    const InZone zone(Zone::Popups);
    drawPopups(popups());
    qivShop::popup();
}

void hideUnusedTooltips(UiButtons& ui) {
    // Needs the buttons of this frame to be drawn already, because they report the hover. The
    // clamp keeps a wrong count inside the array.
    if (!ui.anyHovered)
        for (Tooltip& tooltip :
             std::span(ui.tooltips).first(size_t(std::clamp(ui.tooltipCount, 0, uiButtonCount))))
            tooltip.shown = false;
}

}  // namespace

void drawLobby(Lobby& lobby) {
    UiButtons& ui = *theUiButtons;
    if (!app().netMode)
        fillOfflineChannels(lobby);
    askToLeaveOnEscape(lobby);
    // Cleared before anything is drawn, so that at the end it speaks for this frame alone.
    ui.anyHovered = false;
    // 0 in both layers is what drawEmblem takes for a clan without an emblem, so an old clan's
    // picture does not linger.
    if (!app().hasClan)
        lobby.clan.clanBack = lobby.clan.clanFront = 0;
    spectate::lobbyFrame();
    keepReadyState(lobby);

    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    const bool wide = adaptiveLayout() && framed(lobby);
    drawWideBackground(lobby);
    // Before the drawing, so that buttons and rows appear at this frame's places.
    layOut(lobby, wide);
    drawPicture(LobbyPicture::Background, wholeScreen, 0, 0);
    if (framed(lobby))
        drawFramePicture(lobby.picture(LobbyPicture::MainFrame), wide);
    // freeArea is asked last and fills the area, so the banner is drawn only where the wide layout
    // leaves room.
    if (Area area; wide && bannersShown() && freeArea(area))
        banners::draw(0, area.x, area.y, area.width, area.height);
    drawScreen(lobby, wide);
    drawPopupLayer();
    drawEmoticons(ui);

    // After the drawing, so that the next frame starts on the new screen.
    screenChanges(lobby);
    hideUnusedTooltips(ui);
}

void drawLobbySprite(Lobby& lobby, int32_t index) {
    const LobbySpriteEntry& entry = lobby.sprites[index];
    // The angle is stored as the bits of a float in the source rectangle's bottom field; 0 means
    // no turn.
    const auto angle = std::bit_cast<float>(entry.source.bottom);
    if (angle != 0)
        lobby.sprite->SetTransform(translationMatrix(entry.position * -1.0f) * rotationZ(angle) *
                                   translationMatrix(entry.position));
    lobby.sprite->Begin(D3DXSPRITE_ALPHABLEND);
    lobby.sprite->Draw(entry.texture, &entry.source, &entry.centre, &entry.position, opaqueWhite);
    lobby.sprite->End();
    if (angle != 0)
        lobby.sprite->SetTransform(Matrix::identity());
}

void drawBackdrop(Lobby&) {
    using enum ButtonId;
    drawPicture(LobbyPicture::SelectCharacter, 0, 0);
    drawButtons({Character0, Character1, Character2, Character3});
}

}  // namespace vantorel
