#pragma once

// What the buttons do.

#include "client/host/registry.h"
#include "client/state/ui_buttons.h"

#include <span>

namespace vantorel {

struct ButtonCommand {
    ButtonId button;
    void (*run)();
};
using ButtonCommands = std::span<const ButtonCommand>;

/// Runs a button's command as if it were clicked. A button without one does nothing.
void uiCommand(UiButtons& ui, ButtonId id);

inline void uiCommand(ButtonId id) {
    uiCommand(*theUiButtons, id);
}

/// Login, the character choice, the lobby's frame with its side tabs, options, help and the popups' answers.
ButtonCommands lobbyCommands();
ButtonCommands roomListCommands();
ButtonCommands roomCommands();
/// The side lists with their menus, the messenger, mail and the nickname.
ButtonCommands communityCommands();
ButtonCommands clanCommands();
/// Paying and gifts.
ButtonCommands purchaseCommands();
/// The shop, my room, the weapons page and the rankings.
ButtonCommands shopCommands();

/// Shows `chosen` as pressed and the other buttons of `tabs` as not.
void selectTab(ButtonId chosen, std::span<const ButtonId> tabs);

void commandNewButtonReady();
void commandNewButtonCreateRoomOk();
/// One page of rooms on or back, at most once a second.
void commandNewButtonDown();
void commandNewButtonUp();

void addGameCommands(Rows& rows);
/// The words of the buttons drawn over their pictures.
void addGameUiScreens(Rows& rows);
/// The game's set-up and its race frame.
void addGameStartRows(Rows& rows);

}  // namespace vantorel
