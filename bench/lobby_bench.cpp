// What the game itself spends on a frame of a full room list, without a graphics driver under it.
// "settings_reads" counts the openings of a settings file in those frames.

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
#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstdlib>
#include <string_view>

namespace {
// Raised only around the measured frames, so that files read during set-up do not count.
bool watching = false;
uint64_t settingsReads = 0;
}  // namespace

// A definition in the program itself takes the place of the C library's open for calls that are
// bound dynamically. It counts and then hands every call on.
extern "C" int open(const char* path, int flags, ...) {
    // RTLD_NEXT finds the next open after this one. Looking up the default symbol could return
    // this function again and recurse without end.
    static const auto real = reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, "open"));
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    // The comparison is case-sensitive and looks at the end of the path only. An opening counts
    // even when it then fails, since the real call comes later.
    if (watching && std::string_view(path).ends_with(".ini"))
        ++settingsReads;
    return real(path, flags, mode);
}

namespace vantorel {
namespace {

/// Counts the settings files that the frames open.
void runFrames(benchmark::State& state) {
    // The total is never reset, so each run reports the difference from its own starting point.
    const uint64_t before = settingsReads;
    watching = true;
    for (auto _ : state)
        lobbyEnter();
    watching = false;
    state.counters["settings_reads"] = static_cast<double>(settingsReads - before);
}

constexpr double frameInterval = 1.0 / 60;

// Brings the client up to a filled room list without a server. The result is always true; it
// exists so that a static variable can run this once.
bool openFullRoomList() {
    // The environment has to be set before the client and its graphics start, or they could read
    // the old values.
    setenv("VANTOREL_GRAPHICS", "null", 1);
    setenv("VANTOREL_PERF", "1", 1);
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
    initLobby(lobby(), Sprite9.get());

    lobby().mainMenu = MainMenu::RoomList;
    // Fills every visible row. The second number is one above the row, so row 0 gets 1, and each
    // row gets a room type of its own.
    for (int32_t row = 0; row < lobbyRoomRowCount; ++row)
        setEntryLobby(lobby(), row, row + 1, true, "Everybody is welcome", RoomStatus::Waiting,
                      RoomType{row});
    // The count and the lines are set separately, and the two must agree for a full user list.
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

// The library may call this several times while it looks for an iteration count. The static keeps
// the set-up to one run, while the mode and the side tab are set anew on each call.
void roomListFrame(benchmark::State& state) {
    [[maybe_unused]] static const bool opened = openFullRoomList();
    app().netMode = false;
    lobby().sideTab = SideList::ChannelPlayers;
    runFrames(state);
}

/// Online, with the friends in the side list and the messenger window open over the room list. The lists are
/// rebuilt from the stores in every frame.
void fullStoresFrame(benchmark::State& state) {
    // The order matters: the stores belong to the client that openFullRoomList creates. This
    // static is separate from the one in roomListFrame, so the set-up runs for this benchmark too.
    [[maybe_unused]] static const bool opened = openFullRoomList() && fillMessengerStores();
    app().netMode = true;
    lobby().sideTab = SideList::Friends;
    initPopups(popups());
    openPopup(PopupKind::FriendInfo);
    // Twenty frames go by before the counting, so that memory taken once, when the window and
    // lists first appear, stays out of "allocations".
    for (int frame = 0; frame < 20; ++frame)
        lobbyEnter();

    const uint64_t allocations = gameHeapUse().allocations;
    runFrames(state);
    state.counters["allocations"] = static_cast<double>(gameHeapUse().allocations - allocations);
    // Read after the frames, so it shows whether the window was still open at the end of the
    // measurement.
    state.counters["popups_open"] = popups().anyOpen;
    // Puts the shared state back, since later runs in this process use the same lobby and popups.
    initPopups(popups());
    app().netMode = false;
    lobby().sideTab = SideList::ChannelPlayers;
}

// Reports a sixtieth of a second for each iteration whatever the loop really took. Dividing the
// time of "ours" by this baseline gives the share of a frame: 1.67 ms against 16.7 ms is a tenth.
void timeOfAFrame(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(frameInterval);
}

BENCHMARK(roomListFrame)->Name("room_list_frame/ours");
// Without UseManualTime the library would ignore the time set in the loop.
BENCHMARK(timeOfAFrame)->Name("room_list_frame/baseline")->UseManualTime();
BENCHMARK(fullStoresFrame)->Name("lobby_full_stores_frame/ours");
BENCHMARK(timeOfAFrame)->Name("lobby_full_stores_frame/baseline")->UseManualTime();

}  // namespace
}  // namespace vantorel
