/*
 * Connects button ids to the functions that carry them out, and lists the shell's functions for
 * the registry. A click arrives in uiCommand, which searches the command tables of the separate
 * screens, while the add functions pair client functions or addresses with the ones that serve
 * them here.
 */
#include "client/game/shell/commands.h"

#include "client/engine/ui/buttons.h"
#include "client/game/shell/race_frame.h"
#include "client/game/shell/start_game.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shell/utf8_names.h"

#include <algorithm>

namespace vantorel {

void uiCommand(UiButtons&, ButtonId id) {
    // The tables are searched in this order and the first match ends the search, so an id present
    // in two tables runs only the earlier command.
    for (auto table : {lobbyCommands, roomListCommands, roomCommands, communityCommands, clanCommands,
                       purchaseCommands, shopCommands}) {
        const ButtonCommands commands = table();
        if (const auto found = std::ranges::find(commands, id, &ButtonCommand::button);
            found != commands.end())
            return found->run();
    }
}

// If `chosen` is not among `tabs`, all of them are released and none is pressed.
void selectTab(ButtonId chosen, std::span<const ButtonId> tabs) {
    for (ButtonId tab : tabs)
        uiButton(tab).state = tab == chosen ? ButtonState::Pressed : ButtonState::Normal;
}

void addGameCommands(Rows& rows) {
    addRows(rows, {
                      row(client::uiCommand, uiCommand, "ui_command_49b160"),
                  });
    addUtf8Names(rows);
}

void addGameUiScreens(Rows& rows) {
    addRows(rows, {
                      row(client::buttonWords, buttonWords, "button_words_695000"),
                      row(client::wordlessButton, wordlessButton, "wordless_button_695010"),
                      row(client::drawButtonWords, drawButtonWords, "draw_button_words_695020"),
                  });
}

void addGameStartRows(Rows& rows) {
    addRows(rows, {
                      row(0x402120, initGame, "init_game_402120"),
                      row(0x4024d0, raceFrame, "race_frame_4024d0"),
                  });
}

}  // namespace vantorel
