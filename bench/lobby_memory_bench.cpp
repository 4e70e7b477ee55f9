// The resident memory of the real game at the lobby after logging in and after a walk through every screen
// and tab of the lobby. scripts/bench runs it drawn by software GL and with VANTOREL_GRAPHICS=null.

#include "client/state/garage.h"
#include "os/text.h"
#include "support/player.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <span>
#include <string>

namespace vantorel::test {
namespace {

/// A line of /proc/ID/status, such as VmRSS, in MB.
double statusMegabytes(int process, std::string_view field) {
    // If the process is gone the stream does not open, the loop finds no line and the result is 0.
    std::ifstream status(format("/proc/%d/status", process));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field) && line[field.size()] == ':')
            return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

using enum ButtonId;

// A button to click and the screen that must be showing before the walk goes on.
struct Stop {
    ButtonId button;
    MainMenu screen;
};

// The order is a route: each button is clicked on the screen that the stop before it opened. Back
// comes last and returns to the room list, so "after_walk_MB" is taken on the same screen as
// "lobby_MB".
constexpr Stop screens[] = {
    {MainShop, MainMenu::Shop},
    {MainMyRoom, MainMenu::MyRoom},
    {MyRoomWeapons, MainMenu::Weapons},
    {MainRanking, MainMenu::Rankings},
    {SpeedRecordsTab, MainMenu::SpeedRecords},
    {MainClan, MainMenu::NoClan},
    {MainOption, MainMenu::Options},
    {MainHelp, MainMenu::Help},
    {Back, MainMenu::RoomList},
};

struct Tab {
    ButtonId button;
    ItemKind kind;
};

constexpr Tab shopTabs[] = {{ShopCharacters, ItemKind::Characters}, {ShopKarts, ItemKind::Vehicles},
                            {ShopSuits, ItemKind::Suits},           {ShopAccessories, ItemKind::Accessories},
                            {ShopExtras, ItemKind::Extras},         {ShopAll, ItemKind::All}};
constexpr Tab myRoomTabs[] = {
    {MyRoomCharacters, ItemKind::Characters}, {MyRoomKarts, ItemKind::Vehicles},
    {MyRoomSuits, ItemKind::Suits},           {MyRoomAccessories, ItemKind::Accessories},
    {MyRoomExtras, ItemKind::Extras},         {MyRoomAll, ItemKind::All}};

/// Opens each tab of a screen of the garage.
bool pickEach(RunningGame& game, std::span<const Tab> tabs, ItemKind Garage::*chosen) {
    for (const Tab& tab : tabs)
        if (!clickUntil(game, tab.button, [&] { return (*game.look(theGarage)).*chosen == tab.kind; }))
            return false;
    return true;
}

void walkTheLobby(benchmark::State& state) {
    // Declared before the game, so the servers are destroyed after it and outlast its connections.
    const RunningServers servers({}, 20'000);
    RunningGame game({.servers = servers.ports});
    // The game runs as a process of its own. The memory read below is that process's, not the
    // benchmark's.
    const int process = game.program().id();
    for ([[maybe_unused]] auto once : state) {
        if (!enterChannel(game, 1))
            return state.SkipWithError("the game did not reach the room list");
        state.counters["lobby_MB"] = statusMegabytes(process, "VmRSS");
        for (const Stop& stop : screens) {
            if (!clickUntil(game, stop.button, [&] { return game.look(theLobby)->mainMenu == stop.screen; }))
                return state.SkipWithError("a screen did not open");
            // Only two screens have tabs to walk through; the others count as done.
            const bool tabsOpened = stop.screen == MainMenu::Shop ? pickEach(game, shopTabs, &Garage::shopTab)
                                    : stop.screen == MainMenu::MyRoom
                                        ? pickEach(game, myRoomTabs, &Garage::myRoomTab)
                                        : true;
            if (!tabsOpened)
                return state.SkipWithError("a tab did not open");
        }
        state.counters["after_walk_MB"] = statusMegabytes(process, "VmRSS");
        // VmHWM is the kernel's high-water mark for the whole life of the process, so it includes
        // starting up and logging in.
        state.counters["peak_MB"] = statusMegabytes(process, "VmHWM");
    }
}

// One walk per run, because a second would start from a game that has already loaded every screen.
// Real time is used since the work happens in another process.
BENCHMARK(walkTheLobby)
    ->Name("lobby_resident_memory")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vantorel::test
