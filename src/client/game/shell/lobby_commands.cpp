// The commands of the lobby's frame, of the screens before a room, and of the popups' answers.

#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/online/room_requests.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/layout.h"
#include "client/game/shell/login_screen.h"
#include "client/game/shell/practice.h"
#include "client/game/shell/switches.h"
#include "client/host/system.h"
#include "client/platform/window/user32.h"
#include "client/state/chat.h"
#include "client/state/lobby.h"
#include "client/state/shell_globals.h"

#include <algorithm>
#include <cmath>

namespace vantorel {
namespace {

using enum ButtonId;

// Offline the practice room is closed locally; online the way out goes through the game client.
void leaveRoom() {
    if (!app().netMode)
        return leavePracticeRoom();
    enterChannelScreen(gameClient());
}

void leaveChannel() {
    if (app().netMode)
        leaveToLobby(gameClient());
    // The channel is forgotten in both modes, while the call to the client above is made online
    // only.
    lobby().channel = -1;
    lobby().inputGuardTime = timeGetTime();
    lobby().mainMenu = MainMenu::ChannelChoice;
}

// Two screens are really left. From the others, such as help or options, the way back depends on
// whether the player holds a room: with a room number it is the waiting room, without one the room
// list.
void goBack() {
    Lobby& menus = lobby();
    switch (menus.mainMenu) {
    case MainMenu::WaitingRoom: return leaveRoom();
    case MainMenu::RoomList: return leaveChannel();
    default: menus.mainMenu = menus.room.number == noRoom ? MainMenu::RoomList : MainMenu::WaitingRoom;
    }
}

// The command table holds functions without arguments, so the screen is fixed as a template
// argument. The other templates below do the same with their steps, tabs and volumes.
template <MainMenu Screen>
void show() {
    lobby().mainMenu = Screen;
}

// Asks nothing while another popup is open, so the question cannot displace it.
void askToExit() {
    if (!popups().anyOpen)
        openPopupEntry(popups(), PopupKind::ConfirmExitToWindows);
}

// The message is posted, not sent: the current frame runs to its end and the main loop dispatches
// the message afterwards.
void closeGame() {
    PostMessageA(*mainWindow, WM_CLOSE, 0, 0);
}

void visitHomePage() {
    openWebPage("/");
    closeGame();
}

template <int32_t Character, TextId Name>
void chooseCharacter() {
    // The choice is stored as the question opens, before the player has answered it.
    theUiButtons->chosenCharacter = Character;
    openPopupEntry(popups(), PopupKind::ConfirmCharacter, u"", appText(Name));
}

template <SideList Tab>
void showSideList() {
    lobby().sideTab = Tab;
}

template <int Step>
void scrollMainChat() {
    // Passes the number of lines now visible, which grows with the chat panel in the wide layout.
    scrollChat(chatState().main, Step, chatLines());
}

void stopWhispering() {
    chatState().main.whisperTarget.clear();
}

template <float SoundOptions::*Volume, int Step>
void changeVolume() {
    constexpr float steps = 10;
    float& volume = app().sound.*Volume;
    // Steps in whole tenths, so rounding errors do not add up over many presses. From 0.34 a step
    // up gives round(3.4) + 1 = 4 and so 0.4; at 1.0 the clamp holds 11 back to 10.
    volume = std::clamp(std::round(volume * steps) + Step, 0.0f, steps) / steps;
}

template <int Step>
void turnHelpPage() {
    // With five pages the range is 0 to 4. The inner maximum keeps the upper bound at 0 when there
    // are no pages, because clamp needs a lower bound that is not above the upper one.
    lobby().helpPage = std::clamp(lobby().helpPage + Step, 0, std::max(lobby().helpPageCount - 1, 0));
}

// Raises a flag and leaves the popup itself untouched.
void answerYes() {
    popups().yesPressed = true;
}

void answerNo() {
    popups().noPressed = true;
}

// The answer is given first. If the popup keeps the click to itself, the left click is then
// cleared, so code that runs later in the frame does not act on it too.
template <void (*Answer)()>
void answerAndSwallowClick() {
    Answer();
    if (popupClickSwallowed())
        app().leftClick = MouseEvent::None;
}

// Counts as a No, and also gives the lobby its input back and restarts the guard time, as leaving
// a channel does.
void pressCloseBox() {
    lobby().lobbyInputOn = true;
    lobby().inputGuardTime = timeGetTime();
    answerNo();
}

// Several buttons may share an answer: LoginOk and DialogOk both say yes, while the message
// buttons go through the variant that can swallow the click.
constexpr ButtonCommand commands[] = {
    {LogIn, submitLogin},
    {LogInQuit, closeGame},
    {Character0, chooseCharacter<0, TextId::Character0>},
    {Character1, chooseCharacter<1, TextId::Character1>},
    {Character2, chooseCharacter<2, TextId::Character2>},
    {Character3, chooseCharacter<3, TextId::Character3>},

    {Back, goBack},
    {MainHelp, show<MainMenu::Help>},
    {MainOption, show<MainMenu::Options>},
    {GameEnd, askToExit},
    {ChannelPlayersTab, showSideList<SideList::ChannelPlayers>},
    {FriendsTab, showSideList<SideList::Friends>},
    {ClanMembersTab, showSideList<SideList::ClanMembers>},
    {ChatUp, scrollMainChat<-1>},
    {ChatDown, scrollMainChat<1>},
    {ChatWhisperOff, stopWhispering},

    {MusicDown, changeVolume<&SoundOptions::musicVolume, -1>},
    {MusicUp, changeVolume<&SoundOptions::musicVolume, 1>},
    {EffectsDown, changeVolume<&SoundOptions::effectVolume, -1>},
    {EffectsUp, changeVolume<&SoundOptions::effectVolume, 1>},
    {HelpPrevious, turnHelpPage<-1>},
    {HelpNext, turnHelpPage<1>},

    {LoginOk, answerYes},
    {LoginCancel, answerNo},
    {DialogOk, answerYes},
    {MessageOk, answerAndSwallowClick<answerYes>},
    {MessageCancel, answerAndSwallowClick<answerNo>},
    {Close, pressCloseBox},
    {HomePage, visitHomePage},
};

}  // namespace

ButtonCommands lobbyCommands() {
    return commands;
}

}  // namespace vantorel
