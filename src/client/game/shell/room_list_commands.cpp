// The commands of the room list: channels, pages, filters, quick join and a new room.

#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/online/room_requests.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/practice.h"
#include "client/host/system.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/state/lobby.h"
#include "client/state/shell_globals.h"

#include <algorithm>
#include <optional>

namespace vantorel {
namespace {

using enum ButtonId;

constexpr uint32_t pageIntervalMs = 1000;
constexpr WPARAM longestTitle = 16;
constexpr WPARAM longestPassword = 10;
constexpr int32_t ownPracticeRoom = lobbyRoomRowCount + 1;

constexpr const char* defaultTitles[] = {"Let's race!", "Full throttle", "Catch me!", "All welcome",
                                         "One more lap"};

/// A filter's number is its place here.
constexpr ButtonId filterTabs[] = {FilterAllRooms, FilterItemRooms, FilterTimeAttack};

/// Spares the server: the list is asked for at most once a second.
bool mayAskForRooms() {
    // Empty until the first request, which therefore always passes. The unsigned difference stays
    // right when the clock wraps: asked at 0xffffff00 and now at 0x100, it is 512 ms. A true
    // answer also records the time, so call this only when a request will follow.
    static std::optional<uint32_t> askedAt;
    if (askedAt && timeGetTime() - *askedAt < pageIntervalMs)
        return false;
    askedAt = timeGetTime();
    return true;
}

void askForRooms() {
    sendChannelTotalRoomNumber(gameClient());
    requestRoomPage(gameClient());
}

// Moves the lobby's page and, through the function passed in, the client's requested page, then
// asks for the list. Both must move before askForRooms.
void turnPage(int32_t step, void (*turnRequestedPage)(GameClient&)) {
    Lobby& menus = lobby();
    const int32_t page = menus.roomPage + step;
    // The clock is tested last, so a press that is refused for its page number or for being
    // offline does not use up the second.
    if (page < 0 || page > menus.roomPageCount || !app().netMode || !mayAskForRooms())
        return;
    menus.roomPage = page;
    turnRequestedPage(gameClient());
    askForRooms();
}

void refreshRooms() {
    if (app().netMode && mayAskForRooms())
        askForRooms();
}

// The number picks the tab to light and is also kept as the filter. The list starts again from the
// first page, and it is asked for at once, without going through mayAskForRooms.
template <int32_t Filter>
void filterRooms() {
    selectTab(filterTabs[Filter], filterTabs);
    lobby().roomFilter = Filter;
    lobby().roomPage = 0;
    if (app().netMode) {
        resetPage(gameClient());
        askForRooms();
    }
}

// Online this only passes the wish to the client and leaves both channel numbers alone. Offline
// nobody else would set them, so the app's and the lobby's copies are changed together.
template <int32_t Channel>
void switchChannel() {
    if (app().netMode)
        changeChannel(gameClient(), Channel);
    else
        app().channel = lobby().channel = Channel;
}

void refreshChannels() {
    if (app().netMode)
        updateChannelWindow(gameClient());
}

// Online the server is asked for a room of this type; offline a practice room of the same type
// opens instead.
template <RoomType Type>
void quickJoin() {
    if (app().netMode)
        sendRoomQuickJoin(gameClient(), static_cast<uint32_t>(Type));
    else
        enterPracticeRoom(ownPracticeRoom, Type, "Practice");
}

// Prepares the edit boxes and the new room's defaults before the window opens. In the clan race
// channel a player without a clan gets a notice and nothing is changed.
void openCreateRoom() {
    const App& game = app();
    if (game.inClanRaceChannel() && !game.hasClan)
        return openPopupEntry(popups(), PopupKind::Notice, appText(TextId::ClanRaceNeedsClan));

    const EditBoxes& boxes = game.boxes;
    SendMessageA(boxes.roomTitleBox, EM_LIMITTEXT, longestTitle, 0);
    SendMessageA(boxes.newRoomPasswordBox, EM_LIMITTEXT, longestPassword, 0);
    SetWindowTextA(boxes.newRoomPasswordBox, "");
    SetWindowTextA(boxes.roomTitleBox, defaultTitles[size_t(crt::rand()) % std::size(defaultTitles)]);
    SetFocus(boxes.roomTitleBox);
    // From 0 to -1 selects the whole text, so the first key typed replaces the suggested title.
    SendMessageA(boxes.roomTitleBox, EM_SETSEL, 0, -1);

    NewRoom& room = lobby().newRoom;
    room.type = game.inClanRaceChannel() ? RoomType::ClanItem : RoomType::ItemSingle;
    room.sizeChoice = game.inClanRaceChannel() ? 2 : 3;
    lobby().createRoomOpen = true;
    openPopupEntry(popups(), PopupKind::CreateRoom);
}

// The keyboard goes back to the main window, or typing would still land in the title box. The new
// room's choices are left alone, because the OK command reads them after this call.
void closeCreateRoom() {
    SetFocus(*mainWindow);
    lobby().createRoomOpen = false;
}

void cancelCreateRoom() {
    popups().noPressed = true;
    closeCreateRoom();
}

// Trimmed, so a title made of spaces alone comes out empty and is refused like a missing one.
FixedText<128> typedText(HWND box) {
    FixedText<128> text{};
    return text = trim(windowText(box));
}

constexpr ButtonCommand listCommands[] = {
    {RoomListUp, commandNewButtonUp},
    {RoomListDown, commandNewButtonDown},
    {RefreshRooms, refreshRooms},
    {RefreshChannels, refreshChannels},
    {FilterAllRooms, filterRooms<0>},
    {FilterItemRooms, filterRooms<1>},
    {FilterTimeAttack, filterRooms<2>},
    {QuickItemSingle, quickJoin<RoomType::ItemSingle>},
    {QuickItemTeam, quickJoin<RoomType::ItemTeam>},
    {QuickSpeedSingle, quickJoin<RoomType::SpeedSingle>},
    {QuickSpeedTeam, quickJoin<RoomType::SpeedTeam>},
    {CreateRoom, openCreateRoom},
    {CreateRoomOk, commandNewButtonCreateRoomOk},
    {CreateRoomCancel, cancelCreateRoom},
};

// A button command takes no arguments, so each channel needs a function of its own. More entries
// than channelCount would not compile; fewer would leave null pointers at the end.
constexpr void (*channelCommands[channelCount])() = {switchChannel<0>, switchChannel<1>, switchChannel<2>,
                                                     switchChannel<3>, switchChannel<4>, switchChannel<5>};

}  // namespace

void commandNewButtonDown() {
    turnPage(1, nextRoomPage);
}

void commandNewButtonUp() {
    turnPage(-1, previousRoomPage);
}

// Checks the title, then closes the window, then makes the room. A refused title returns before
// yesPressed is set and leaves createRoomOpen true, so the player can correct it. An empty
// password is accepted.
void commandNewButtonCreateRoomOk() {
    FixedText<128> title = typedText(app().boxes.roomTitleBox);
    const FixedText<128> password = typedText(app().boxes.newRoomPasswordBox);
    if (title.empty())
        return openPopupEntry(popups(), PopupKind::Notice, appText(TextId::RoomTitleMissing));
    if (hasBadWord(chatState(), title.units))
        return openPopupEntry(popups(), PopupKind::Notice, appText(TextId::BadWord));

    popups().yesPressed = true;
    // The window takes input while it fades out; a second OK must not make a second room.
    if (!lobby().createRoomOpen)
        return;
    closeCreateRoom();
    const NewRoom& room = lobby().newRoom;
    if (app().netMode)
        createRoom(gameClient(), room.type, room.sizeChoice, room.limitChoice, 0, 1000, title, password);
    else
        enterPracticeRoom(ownPracticeRoom, room.type, title);
}

ButtonCommands roomListCommands() {
    // Built at the first call and kept for the later ones.
    static const std::vector<ButtonCommand> commands = [] {
        std::vector<ButtonCommand> all(std::begin(listCommands), std::end(listCommands));
        // Adds the channel buttons of four lists to the fixed commands. The button ids of a list
        // must follow one another in channel order: ChannelsDutch + 2 runs switchChannel<2>, as
        // ChannelsGerman + 2 does.
        for (ButtonId first : {ChannelsInternational, ChannelsDutch, ChannelsGerman, ChannelsItalian})
            for (int channel = 0; channel < channelCount; ++channel)
                all.push_back({first + channel, channelCommands[channel]});
        return all;
    }();
    return commands;
}

}  // namespace vantorel
