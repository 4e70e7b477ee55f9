// What the game itself spends on a frame of a full room list, without a graphics driver under it.

#include "client/engine/render/start_up.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/lobby/room_list.h"
#include "client/game/online/connection.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/button_table.h"
#include "client/game/shell/lobby_enter.h"
#include "client/game/shell/main_window.h"
#include "client/runtime/memory.h"
#include "client/state/graphics.h"
#include "support/client.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vantorel {
namespace {

constexpr double frameInterval = 1.0 / 60;

bool openFullRoomList() {
    setenv("VANTOREL_GRAPHICS", "null", 1);
    test::prepareClientOnce();
    appSettings(app());
    app().netMode = app().avatarsOn = false;
    createMainWindow();
    initD3d();
    theGameClient.slot() =
        &constructMessengerClient(*reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient))));
    loadCurseList(chatState());
    registerButtons(*theUiButtons);
    initPopups(popups());
    clearEmblemTables(emblems());
    initLobby(lobby(), theSprite.get());

    lobby().mainMenu = MainMenu::RoomList;
    for (int32_t row = 0; row < lobbyRoomRowCount; ++row)
        setEntryLobby(lobby(), row, row + 1, true, "Everybody is welcome", RoomStatus::Waiting,
                      RoomType{row});
    lobby().channelUserList.count = listRowCount;
    for (LobbyListRow& user : lobby().channelUserLines) {
        user.inUse = true;
        user.name = "Channel racer";
    }
    return true;
}

void roomListFrame(benchmark::State& state) {
    [[maybe_unused]] static const bool opened = openFullRoomList();
    for (auto _ : state)
        lobbyEnter();
}

void timeOfAFrame(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(frameInterval);
}

BENCHMARK(roomListFrame)->Name("room_list_frame/ours");
BENCHMARK(timeOfAFrame)->Name("room_list_frame/baseline")->UseManualTime();

}  // namespace
}  // namespace vantorel
