// What the game itself spends on a frame of a full room list, without a graphics driver under it.

#include "../tests/client/game/community/community_data.h"
#include "client/engine/render/start_up.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/lobby/room_list.h"
#include "client/game/online/connection.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/button_table.h"
#include "client/game/shell/lobby_enter.h"
#include "client/game/shell/main_window.h"
#include "client/host/heap.h"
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

/// As many friends, clans, posts and clan members as the server sends.
bool fillMessengerStores() {
    GameClient& client = gameClient();
    test::addFriends(client.messenger, 250);
    test::addClans(client.messenger, 500, [](int32_t number) { return number % 100 + 1; });
    test::addPosts(client.messenger, 100);
    test::foundClan(client, 100);
    return true;
}

void roomListFrame(benchmark::State& state) {
    [[maybe_unused]] static const bool opened = openFullRoomList();
    app().netMode = false;
    lobby().sideTab = SideList::ChannelPlayers;
    for (auto _ : state)
        lobbyEnter();
}

/// Online, with the friends in the side list and the messenger window open over the room list. The lists are
/// rebuilt from the stores in every frame.
void fullStoresFrame(benchmark::State& state) {
    [[maybe_unused]] static const bool opened = openFullRoomList() && fillMessengerStores();
    app().netMode = true;
    lobby().sideTab = SideList::Friends;
    initPopups(popups());
    openPopup(PopupKind::FriendInfo);
    for (int frame = 0; frame < 20; ++frame)
        lobbyEnter();

    const uint64_t allocations = gameHeapUse().allocations;
    for (auto _ : state)
        lobbyEnter();
    state.counters["allocations"] = static_cast<double>(gameHeapUse().allocations - allocations);
    state.counters["popups_open"] = popups().anyOpen;
    initPopups(popups());
    app().netMode = false;
    lobby().sideTab = SideList::ChannelPlayers;
}

void timeOfAFrame(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(frameInterval);
}

BENCHMARK(roomListFrame)->Name("room_list_frame/ours");
BENCHMARK(timeOfAFrame)->Name("room_list_frame/baseline")->UseManualTime();
BENCHMARK(fullStoresFrame)->Name("lobby_full_stores_frame/ours");
BENCHMARK(timeOfAFrame)->Name("lobby_full_stores_frame/baseline")->UseManualTime();

}  // namespace
}  // namespace vantorel
