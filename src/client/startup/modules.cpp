/*
 * Ties the program's modules together at start-up. describeImage lets the modules add their data
 * to the client image, and runInstallers then has a fixed sequence of installers put the program's
 * functions in place of the client's. installReMisc is one of them: it gathers rows from many
 * areas into one list and replaces them in a single loop, under one switch and one skip list.
 * Installers whose functions should get no exported name run through withoutExports. The handler
 * for extension messages is set apart from all this, by a static object's initializer.
 */
#include "client/startup/modules.h"

#include "client/containers/registration.h"
#include "client/engine/audio/sound.h"
#include "client/engine/characters/model_rows.h"
#include "client/engine/collision/collision.h"
#include "client/engine/collision/picking.h"
#include "client/engine/effects/bank_file.h"
#include "client/engine/effects/rows.h"
#include "client/engine/render/rows.h"
#include "client/engine/ui/rows.h"
#include "client/game/bots/extension_messages.h"
#include "client/game/chat/chat.h"
#include "client/game/community/friend_window.h"
#include "client/game/community/pages.h"
#include "client/game/community/rankings.h"
#include "client/game/community/server_dates.h"
#include "client/game/driving/camera.h"
#include "client/game/driving/car.h"
#include "client/game/driving/driving_rows.h"
#include "client/game/hud/hud_rows.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/item_rows.h"
#include "client/game/items/item_values.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/weapons.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/modes/watching.h"
#include "client/game/online/clan_fillers.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/item_expiry.h"
#include "client/game/online/level.h"
#include "client/game/online/rows.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/dates.h"
#include "client/game/shell/object_set_ups.h"
#include "client/game/shell/startup_rows.h"
#include "client/game/shell/switches.h"
#include "client/game/shell/utf8_names.h"
#include "client/game/shop/garage.h"
#include "client/game/shop/garage_rows.h"
#include "client/game/shop/trophies.h"
#include "client/game/shop/trophy_awards.h"
#include "client/game/track/map_registry.h"
#include "client/game/track/track_rows.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/net/connections.h"
#include "client/net/message_values.h"
#include "client/net/net_client.h"
#include "client/net/proxies.h"
#include "client/net/reconnect.h"
#include "client/net/stubs.h"
#include "client/runtime/atl.h"
#include "client/runtime/code_page.h"
#include "client/runtime/constant_functions.h"
#include "client/runtime/crash_handler.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/logic_error.h"
#include "client/runtime/memory.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support.h"
#include "client/startup/exports.h"
#include "client/startup/static_constructors.h"
#include "client/startup/support_rows.h"
#include "client/startup/window_module.h"
#include "client/state/follower.h"

#include <string>
#include <string_view>

namespace vantorel {
namespace {

/// The event pump hands the game server's extension messages to the game's dispatcher, which lies above the
/// network layer; the road is laid before anything runs.
[[maybe_unused]] const ExtensionHandler extensionRoad = setExtensionHandler(gameExtensionMessage);

}  // namespace

/// The rows of the runtime, engine, game and network files, an add function for each area, so that rows
/// stay next to their functions. The code-page choice and the string manager's clone ride on the
/// group's switch and skip list. The switch is read from [Patches] alone.
void installReMisc() {
    // The group is on unless the setting is 0. Returning here also leaves out the code-page choice
    // and the string manager's clone, as both are installed further down.
    if (settingInt("Patches", "re_misc", 1) == 0) {
        log("%-14s off", "re_misc");
        return;
    }
    // The add functions only fill this list; no row replaces anything until the loop at the end. A
    // new area needs its call here, or its rows are never tried.
    Rows rows;
    addEngineAnimation(rows);
    addEngineAssets(rows);
    addEngineAudio(rows);
    addEngineBrowser(rows);
    addEngineCollision(rows);
    addEngineEffects(rows);
    addEngineMath(rows);
    addEngineMesh(rows);
    addEngineRender(rows);
    addEngineTime(rows);
    addEngineUi(rows);
    addGameApp(rows);
    addGameCamera(rows);
    addGameCar(rows);
    addGameCharacters(rows);
    addGameChat(rows);
    addGameCommands(rows);
    addGameGameclient(rows);
    addGameGarage(rows);
    addGameItems(rows);
    addGameLobby(rows);
    addGameMessenger(rows);
    addGameRaceHud(rows);
    addGameStartup(rows);
    addGameTrack(rows);
    addGameTrackObjects(rows);
    addGameTrophies(rows);
    addGameUiScreens(rows);
    addTolvanetMessageTypes(rows);
    addTolvanetNetSupport(rows);
    addTolvanetSupport(rows);
    addRuntimeAtlCrt(rows);
    addRuntimeDiagnostics(rows);
    addRuntimeSupport(rows);
    addGamePopups(rows);
    addEngineScene(rows);
    // Whole names between commas: a blank after a comma makes the next name match nothing.
    const std::string skip = "," + setting("Patches", "re_misc_off", "") + ",";
    // The commas at both ends make the first and last names match like the others. With "a,bc" the
    // list is ",a,bc,": looking for ",bc," finds it, while ",b," does not, so a name never matches
    // a part of a longer one.
    const auto leftOut = [&](std::string_view name) {
        return skip.find("," + std::string(name) + ",") != std::string::npos;
    };
    // Neither this installer nor the next adds to the rows, so both are missing from the count
    // that is logged at the end. This one also keeps its addresses out of the exports.
    if (!leftOut("code_page_choice"))
        withoutExports(installCodePageChoice);
    if (!leftOut("string_manager_clone"))
        installAtlCrt();
    // The mines' pool set-up, which the extra weapons may claim first, fails without a line.
    constexpr Address minePoolSetUp = 0x4fa3b0;
    // Counts successes only. A row that fails is logged and passed over, and the rest of the list
    // is still tried.
    int replaced = 0;
    for (const Row& row : rows) {
        if (leftOut(row.name))
            continue;
        // The prologue holds the bytes expected at the address. If others are there, for instance
        // because an earlier installer has taken the function, the row is refused and the earlier
        // replacement stays.
        if (replaceQuiet(static_cast<Address>(row.address), hex(row.prologue), row.host))
            ++replaced;
        else if (row.address != minePoolSetUp)
            log("%-14s %s (0x%06x) not replaced: other bytes there", "re_misc", row.name,
                static_cast<Address>(row.address));
    }
    // Rows on the skip list still count in the total: of 500 rows with 3 left out and the rest
    // replaced, the line says 497 of 500.
    log("%-14s %d of %d functions replaced", "re_misc", replaced, static_cast<int>(rows.size()));
}

/// Every module's share of the client image, which the arena's set-up gathers.
void describeImage(ImageBuilder& image) {
    // A module with image data of its own needs a call here, or in one of the functions called
    // here, for that data to be gathered.
    describeExceptions(image);
    describeEngineAudio(image);
    describeEngineCollision(image);
    describePickingConstants(image);
    describeEngineModels(image);
    describeEngineRender(image);
    describeEngineTime(image);
    describeButtons(image);
    describeBrowserSite(image);
    describeLasers(image);
    describeDecals(image);
    describeAnimatedTextures(image);
    describeBankFiles(image);
    describeEffectProperties(image);
    describeLightning(image);
    describeMissiles(image);
    describeWeapons(image);
    describeShellSwitches(image);
    describeLobby(image);
    describeFriendWindow(image);
    describeServerDates(image);
    describeRankings(image);
    describePages(image);
    describePopups(image);
    describeStaticConstructors(image);
    describeCrashHandler(image);
    describeLogicErrors(image);
    describeAtl(image);
    describeStrings(image);
    describeRecords(image);
    describeCamera(image);
    describeCar(image);
    describeTrack(image);
    describeItems(image);
    describeRaceHud(image);
    describePositionFollower(image);
    describeNetwork(image);
    describeOnlineClient(image);
    describeTrophyAwards(image);
    describeCards(image);
    describeChat(image);
}

void runInstallers() {
    // The sequence matters where two installers want one address: installReMisc replaces a
    // function only while the expected bytes are still there, so what runs before it has the first
    // claim.
    installStartup();
    installReconnect();
    installUi();
    installItems();
    installTrophies();
    installWeb();
    installReLevel();
    installReItemTime();
    installReMessages();
    // Each wrapper holds a single installer, because withoutExports hides every address that is
    // newly registered during its call. A wider one would also take the names from functions that
    // should keep them.
    withoutExports(installReMessageRead);
    withoutExports(installReMessageFields);
    withoutExports(installReRmi);
    withoutExports(installReMessageWrite);
    installReMessageWriters();
    withoutExports(installReStubs);
    installReArrays();
    installReHandlers();
    withoutExports(installReStructs);
    installReGame();
    withoutExports(installReTrivial);
    installReAccessors();
    // Not wrapped as a whole, since its rows are to keep their exported names; it wraps only its
    // code-page part itself.
    installReMisc();
    installReStl(addMessageGlue);
    installReMaps();
    withoutExports(installOwnNet);
}

}  // namespace vantorel
