/*
 * Gathers the registry rows of the game's start from the item, lobby, online, effect and shell
 * modules. One `Rows` object travels by reference through the adders in turn.
 */
#include "client/game/shell/startup_rows.h"

#include "client/containers/registration.h"
#include "client/engine/effects/rows.h"
#include "client/game/items/item_rows.h"
#include "client/game/items/item_values.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/modes/watching.h"
#include "client/game/online/clan_fillers.h"
#include "client/game/online/rows.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/dates.h"
#include "client/game/shell/object_set_ups.h"
#include "client/runtime/code_page.h"
#include "client/runtime/string_functions.h"

namespace vantorel {

// The adders return nothing, so what they contribute shows up in `rows` alone. A module's rows
// join the start by a call here.
void addGameStartup(Rows& rows) {
    addGameStartRows(rows);
    addListAndZerosRows(rows);
    addRoomRowSetUps(rows);
    addPreviewListHead(rows);
    addChannelUserPool(rows);
    addDateParts(rows);
    addCodePageRows(rows);
    addTextFromRow(rows);
    addWeaponTableRows(rows);
    addGameClientMembers(rows);
    addLobbyMembers(rows);
    addClanFillers(rows);
    addItemObjectRows(rows);
    // Qualified because this adder lives in the nested namespace `timeAttack`.
    timeAttack::addWatching(rows);
    addEffectStarterRows(rows);
}

}  // namespace vantorel
