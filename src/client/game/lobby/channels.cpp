// The nation and channel choice, and the channel panel around the room list.

#include "client/engine/audio/sound.h"
#include "client/game/lobby/banner_windows.h"
#include "client/game/lobby/channel_names.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/room_list.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/room_requests.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/layout.h"
#include "client/game/shell/switches.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

// The nation last under the cursor. It goes back to -1 only outside the whole panel, so the
// highlight stays while the cursor crosses a gap between two boxes.
constexpr Global<int32_t> hoveredNation{0x9e9764};
constexpr Global<int32_t> soundedNation{0x9e9760};
// Armed while the button is up and used up by the first box under a press, so a held button acts
// once however many frames it lasts.
constexpr Global<bool> nationLatch{0x9e9768};
constexpr Global<bool> nationSoundAlive{0x9e55c4};
constexpr Global<int32_t> soundedCard{0x9e55c0};
// Does for the cards what nationLatch does for the nations, but stays unarmed while an open popup
// has swallowed the click.
constexpr Global<bool> cardLatch{0x9e975c};
constexpr Global<bool> cardSoundAlive{0x9e55bc};
/// Quick clicks on one card are a series, and only its first click chooses.
constexpr Global<std::array<uint32_t, channelCount>> seriesStart{0x9e9744};
// Clicks counted since seriesStart, one counter for each channel.
constexpr Global<std::array<int32_t, channelCount>> seriesClicks{0x9e972c};

// Milliseconds. It serves both as the length of a click series and as the wait after
// inputGuardTime before cards react.
constexpr uint32_t clickGuard = 300;
constexpr SIZE nationSize{132, 27};
// Five columns and two rows of boxes with their gaps of 4: 308 + 4 * 136 + 132 = 984 and 113 + 31
// + 27 = 171. Change it together with the grid in drawNations.
constexpr RECT nationPanel{308, 113, 984, 171};
constexpr int32_t roomScrollRegion = 1;

constexpr D3DCOLOR channelColours[channelCount] = {0xff0064ff, 0xff00ff00, 0xffffd800,
                                                   0xffffd800, 0xffff0000, 0xffff00ff};

// The cards and buttons of one nation. Both enums must list a nation's six channels in a row,
// because the channel number is added to the first.
struct NationLook {
    LobbyPicture firstCard;
    ButtonId firstButton;
    const char* serverLabel;
};

// Indexed by the value of PictureSet, so the order must follow that enum. Each label takes the
// channel's name at %s.
constexpr NationLook looks[] = {
    {LobbyPicture::ChannelVelbinInternational, ButtonId::ChannelsInternational, "%s Server"},
    {LobbyPicture::ChannelVelbinDutch, ButtonId::ChannelsDutch, "%s (NL) Server"},
    {LobbyPicture::ChannelVelbinGerman, ButtonId::ChannelsGerman, "%s (DE) Server"},
    {LobbyPicture::ChannelVelbinItalian, ButtonId::ChannelsItalian, "%s (IT) Server"},
};

// A negative value becomes huge as size_t, so this one comparison rejects both ends.
bool ownLook(PictureSet set) {
    return size_t(set) < std::size(looks);
}

/// A nation without a picture set of its own takes the first.
const NationLook& lookOf(PictureSet set) {
    return looks[ownLook(set) ? size_t(set) : 0];
}

/// Such a nation names its server only when every nation is open.
const char* serverLabelOf(PictureSet set) {
    return ownLook(set) || allNationsLabelled() ? lookOf(set).serverLabel : nullptr;
}

void drawUserCount(const ChannelLoad& load, const RECT& box, uint32_t align, D3DCOLOR colour) {
    theFont->draw(format("%d / %d", int32_t(load.users), int32_t(load.capacity)), box, align, colour);
}

// True while the server still owes an answer. Nations and cards then ignore the mouse but are
// still drawn.
bool waitingForChannels() {
    return app().pending.nationChange || app().pending.channelsLoading;
}

// Puts the choice to the server. lobby.nation is not written here, so until it changes elsewhere a
// click is still compared with the old nation.
void chooseNation(Lobby& lobby, int32_t chosen) {
    const bool change = chosen != lobby.nation;
    for (int32_t nation = 0; nation < nationCount; ++nation)
        if (lobby.nationStates[nation] != NationState::Unavailable && !(change && nation == chosen))
            lobby.nationStates[nation] = NationState::Selectable;
    // Set before the cards are drawn in the same frame, so waitingForChannels already keeps them
    // from taking this press.
    if (change && app().netMode) {
        app().pending.nationChange = true;
        sendChangeNation(gameClient(), uint8_t(chosen));
    }
}

void drawNations(Lobby& lobby, POINT cursor, bool buttonDown) {
    if (!buttonDown)
        *nationLatch = true;
    if (!nationPanel.contains(cursor))
        *hoveredNation = -1;
    for (int32_t nation = 0; nation < nationCount; ++nation) {
        // Five boxes to a row: nation 7 is in column 2 of row 1, at x 580 and y 144.
        const RECT box =
            RECT::at(308 + 136 * (nation % 5), 113 + 31 * (nation / 5), nationSize.cx, nationSize.cy);
        // A reference, so that a choice made below already shows in the strip picked for this
        // frame.
        const NationState& state = lobby.nationStates[nation];
        const bool open = state != NationState::Unavailable;
        if (box.contains(cursor) && !waitingForChannels()) {
            // The latch is taken before open is looked at. A press that starts on an unavailable
            // nation is thereby spent and cannot choose another one when dragged there.
            if (buttonDown && std::exchange(*nationLatch, false) && open)
                chooseNation(lobby, nation);
            *hoveredNation = nation;
            // Sounds once on entering a nation. Coming back to the same one is silent until
            // another open nation has sounded.
            if (open && std::exchange(*soundedNation, nation) != nation)
                playPlainSound("WAV/buttonOver.wav", nationSoundAlive.get());
        }
        const LobbyPicture strip = state == NationState::Current      ? LobbyPicture::NationCurrent
                                   : state == NationState::Selectable ? LobbyPicture::NationSelectable
                                                                      : LobbyPicture::NationUnavailable;
        drawPicture(strip, cellOf(nationSize, 0, nation), box.left, box.top);
        if (open && nation == *hoveredNation)
            drawPicture(LobbyPicture::NationHover, box.left, box.top);
    }
}

// Online this asks the server to enter the channel; offline it goes straight to the room list.
void clickChannel(Lobby& lobby, int32_t channel) {
    int32_t& clicks = (*seriesClicks)[size_t(channel)];
    // The stamp is renewed only here, so a series is timed from its first click. Clicks at 0, 200
    // and 400 ms choose at 0, are ignored at 200, and choose again at 400, where a new series
    // starts.
    if (periodElapsed((*seriesStart)[size_t(channel)], clickGuard))
        clicks = 0;
    if (++clicks != 1)
        return;
    *chosenChannel = channel;
    if (!app().netMode) {
        lobby.channel = channel;
        lobby.mainMenu = MainMenu::RoomList;
    } else if (!std::exchange(app().pending.channelEntry, true)) {
        enterChannel(gameClient(), channel);
    }
}

/// An overfull channel's bar runs past the card's own.
void drawChannelLoad(const ChannelLoad& load, int32_t x, int32_t y) {
    double percent = 0;
    // Without a capacity the division is skipped, no bar is drawn and the channel shows as open.
    // With 850 of 1000 users the bar is int(120.7) = 120 wide and 85 percent gives the almost full
    // sign.
    if (load.capacity >= 1) {
        drawPicture(LobbyPicture::ChannelFillBar, {0, 0, int32_t(142.0 / load.capacity * load.users), 7},
                    x + 11, y + 170);
        percent = 100.0 / load.capacity * load.users;
    }
    drawPicture(percent > 100  ? LobbyPicture::ChannelFull
                : percent > 80 ? LobbyPicture::ChannelAlmostFull
                               : LobbyPicture::ChannelOpen,
                x + 26, y + 133);
    drawUserCount(load, RECT::at(x, y + 154, 165, 16), DT_CENTER, opaqueWhite);
}

void drawChannelCards(Lobby& lobby, POINT cursor, bool buttonDown) {
    if (!buttonDown)
        *cardLatch = !(popupClickSwallowed() && popups().anyOpen);
    // Read once, so renewing the stamp below does not change this frame's decision. A press 100 ms
    // into the guard starts the 300 ms again.
    const uint32_t sinceGuard = millisecondsSince(lobby.inputGuardTime);
    const bool guarded = sinceGuard <= clickGuard;
    if (sinceGuard < clickGuard && buttonDown)  // A held button keeps the guard closed.
        lobby.inputGuardTime = timeGetTime();
    const bool usable = lobby.lobbyInputOn && !guarded && *windowActive && !waitingForChannels();

    for (int32_t channel = 0; channel < channelCount; ++channel) {
        // Four cards to a row: channel 5 is in column 1 of row 1, at x 478 and y 404.
        const RECT card = RECT::at(307 + 171 * (channel % 4), 209 + 195 * (channel / 4), 165, 189);
        drawPicture(lookOf(lobby.pictureSet).firstCard + channel, card.left, card.top);
        if (usable && card.contains(cursor)) {
            if (std::exchange(*soundedCard, channel) != channel)
                playPlainSound("WAV/buttonOver.wav", cardSoundAlive.get());
            if (buttonDown && std::exchange(*cardLatch, false))
                clickChannel(lobby, channel);
            // Drawn over the card but under the load, so the counts stay readable on a hovered
            // card.
            drawPicture(LobbyPicture::ChannelHover, card.left, card.top);
        }
        drawChannelLoad(lobby.channelTable[channel], card.left, card.top);
    }
}

void drawRoomActions() {
    using enum ButtonId;
    constexpr ButtonId quickJoins[] = {QuickItemSingle, QuickItemTeam, QuickSpeedSingle, QuickSpeedTeam};
    InZone zone(Zone::LeftActions);
    drawPicture(LobbyPicture::QuickJoin, {0, 0, 172, 39}, 293, 562);
    // Set on every frame, so that the buttons come back once the player leaves a clan race
    // channel.
    for (ButtonId id : quickJoins)
        uiButton(id).clickable = !app().inClanRaceChannel();
    drawButtons(quickJoins);
    drawButtons({RefreshRooms});
    // Ended by hand, because the create button belongs to another zone of the same function.
    zone.end();

    const InZone action(Zone::MainAction);
    drawButtons({CreateRoom});
}

void drawChannelPanel(Lobby& lobby, bool usable) {
    const InZone zone(Zone::Player);
    const NationLook& look = lookOf(lobby.pictureSet);
    drawPicture(LobbyPicture::ServerSelect, 11, 411);
    // Two boxes to a row: channel 3 lies at x 150 and y 485. Counts and the mark of the current
    // channel both use it, so they stay aligned.
    const auto boxOf = [](int32_t channel) {
        return POINT{19 + 131 * (channel % 2), 443 + 42 * (channel / 2)};
    };
    for (int32_t channel = 0; channel < channelCount; ++channel) {
        uiButton(look.firstButton + channel).clickable = usable;
        drawButtons({look.firstButton + channel});
    }
    drawButtons({ButtonId::RefreshChannels});
    for (int32_t channel = 0; channel < channelCount; ++channel) {
        const POINT at = boxOf(channel);
        drawUserCount(lobby.channelTable[channel], RECT::at(at.x + 15, at.y + 21, 109, 13), DT_CENTER,
                      channelColours[channel]);
    }

    const int32_t channel = lobby.channel;
    // -1 stands for no channel yet and still gets a title. Other numbers out of range must stop
    // here, before they index the table and the colours.
    if (channel < -1 || channel >= channelCount)
        return;
    constexpr RECT titleBox{18, 421, 277, 437};
    // Channel 2 with the German set reads "Drumae (DE) Server". A null label leaves out the title
    // but not the count below.
    if (const char* label = serverLabelOf(lobby.pictureSet))
        theFont->draw(format(label, channel == -1 ? "Select Server" : channelName(channel)), titleBox,
                      DT_LEFT, opaqueWhite);
    if (channel == -1)
        return;
    drawUserCount(lobby.channelTable[channel], titleBox, DT_RIGHT, channelColours[channel]);
    const POINT at = boxOf(channel);
    drawPicture(LobbyPicture::ServerOut, at.x, at.y);
}

void turnRoomsBySwipe() {
    setScrollRegion(roomScrollRegion, {296, 122, 970, 556 + extraListHeight()});
    const int32_t steps = takeSwipe(roomScrollRegion);
    // The sign gives the direction and the size the number of rows, so a long swipe is played as
    // that many presses of a scroll button.
    for (int32_t step = 0; step < std::abs(steps); ++step)
        steps > 0 ? commandNewButtonDown() : commandNewButtonUp();
}

}  // namespace

template <LobbyPicture sign, int32_t firstDotX>
void drawWaiting(Lobby& lobby) {
    // The frame runs 0, 1, 2 in steps of just over 100 ms and shows one dot more than its number:
    // at frame 2 the switching sign has dots at x 692, 699 and 706.
    if (periodElapsed(lobby.waitingFrameTime, 100))
        lobby.waitingFrame = (lobby.waitingFrame + 1) % 3;
    drawPicture(sign, 537, 321);
    for (int32_t dot = 0; dot <= lobby.waitingFrame; ++dot)
        drawPicture(LobbyPicture::WaitingDot, firstDotX + 7 * dot, 347);
}

// The template's body is visible in this file alone, so other files can link only to the pairs
// instantiated here.
template void drawWaiting<LobbyPicture::Switching, 692>(Lobby&);
template void drawWaiting<LobbyPicture::LoadingChannel, 724>(Lobby&);

// Cursor and button are read once for nations and cards alike, since asking for the key again
// could give another answer. The waiting signs come last, to lie on top.
void drawServerSelect(Lobby& lobby) {
    const POINT cursor = cursorPosition();
    const bool buttonDown = keyActive(VK_LBUTTON);
    drawPicture(LobbyPicture::ChannelLobbyFrame, 0, 0);
    drawNations(lobby, cursor, buttonDown);
    drawPicture(LobbyPicture::BannerUp, 57, 180);
    showChannelBannerWindow();
    drawPicture(LobbyPicture::BannerDown, 280, 654);
    drawChannelCards(lobby, cursor, buttonDown);
    if (app().pending.nationChange)
        drawSwitching(lobby);
    if (app().pending.channelsLoading)
        drawLoadingChannel(lobby);
}

void serverSelect(Lobby& lobby) {
    using enum ButtonId;
    // Set in both directions on every frame: the buttons go dead while a channel change is pending
    // and come back by themselves.
    const bool usable = !app().pending.channelChange;
    for (ButtonId id : {Back,           MainShop,         MainMyRoom,       MainHelp,
                        Messenger,      MainOption,       GameEnd,          MainClan,
                        MainRanking,    RoomListUp,       RoomListDown,     RefreshRooms,
                        CreateRoom,     TakeGift,         FilterAllRooms,   FilterItemRooms,
                        MenuInviteGame, MenuDeleteFriend, FilterTimeAttack, FilterSpare})
        uiButton(id).clickable = usable;

    const InZone zone(Zone::Main);
    drawLobbySprite(lobby, 2);
    drawButtons({RoomListUp, RoomListDown});
    drawRoomActions();
    drawChannelPanel(lobby, usable);
    drawButtons({FilterAllRooms, FilterItemRooms, FilterTimeAttack});
    // Before the room list is drawn, so that a swipe shows in the same frame.
    if (adaptiveLayout())
        turnRoomsBySwipe();
    drawRoomList(lobby);
    if (app().pending.channelChange)
        drawSwitching(lobby);
}

void describeChannelChoice(ImageBuilder& image) {
    image.set(nationSoundAlive, true);
    image.set(cardSoundAlive, true);
    // Not 0, which is a real card: its first hover would then be silent.
    image.set(soundedCard, -1);
}

}  // namespace vantorel
