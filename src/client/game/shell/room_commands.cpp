// The commands of the waiting room.

#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/hud/missions.h"
#include "client/game/online/room_requests.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/switches.h"
#include "client/game/track/map_registry.h"
#include "client/runtime/c_runtime.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"

#include <algorithm>

namespace vantorel {
namespace {

// Asked of every occupied slot together, not of each team; the team balance has its own test in
// roomIsFitToRace.
constexpr int32_t fewestClanRacers = 4;

// Compares the inUse member of each slot with true, so empty slots are not counted.
int32_t playerCount() {
    return static_cast<int32_t>(std::ranges::count(racers(), true, &RacerRecord::inUse));
}

// Compares twice the first team with the whole room, so whoever is not in team 0 counts as the
// other side. Three against three gives 6 == 6 and passes; three against two gives 6 against 5 and
// fails, as an odd number of players must.
bool teamsAreEqual() {
    const auto inFirstTeam = [](const RacerRecord& racer) { return racer.inUse && racer.team == 0; };
    return 2 * std::ranges::count_if(racers(), inFirstTeam) == playerCount();
}

void say(std::string_view text) {
    addLine(chatState(), text, chatColour::system);
}

void notice(TextId text) {
    openPopupEntry(popups(), PopupKind::Notice, appText(text));
}

/// Tells the player what is wrong when it is not.
bool roomIsFitToRace() {
    // The first test that fails gives the one message shown. A locked map does not matter while
    // the map is random, because startRoomRace draws another before the start.
    const App& game = app();
    const RoomType type = lobby().room.type;
    if (lobby().mapLocked && !game.randomMap)
        notice(TextId::WrongLevel);
    else if ((isItemDeath(type) || isTimeAttack(type)) && playerCount() < 2)
        say("This mode needs at least two players.");
    else if (game.rules.teamRace && !teamsAreEqual())
        say(toUtf8(appText(TextId::TeamsUnequal)));
    else if (game.inClanRaceChannel() && playerCount() < fewestClanRacers)
        notice(TextId::ClanRaceNeedsPlayers);
    else
        return true;
    return false;
}

// The choice holds here at once; only online is the server told as well.
void chooseMap(int32_t map) {
    app().mapIndex = map;
    if (app().netMode)
        sendChangeMap(gameClient(), static_cast<uint8_t>(map));
}

void chooseRandomMap() {
    // Channels go in pairs: 0 and 1 give grade 1, 2 and 3 give grade 2, 4 and 5 give grade 3.
    const int32_t grade = app().channel / 2 + 1;
    std::vector<int32_t> open;
    for (int32_t map = 0; map < app().mapCount; ++map)
        if (tier(map) <= grade || mapsUnlocked(grade))
            open.push_back(map);
    // With no open map the present one stays, and the remainder is never taken by zero.
    if (!open.empty())
        chooseMap(open[size_t(crt::rand()) % open.size()]);
}

void startRoomRace() {
    App& game = app();
    if (lobby().raceStarting || !roomIsFitToRace())
        return;
    // Pressing Start counts as being ready. The flag is set before the search, so that the search
    // cannot find the local player, and is taken back if someone else holds up the race.
    localRacer().ready = true;
    const auto holdsUp = [](const RacerRecord& racer) { return racer.inUse && !racer.ready; };
    if (const auto late = std::ranges::find_if(racers(), holdsUp); late != racers().end()) {
        localRacer().ready = false;
        if (notReadyReported())
            say(format("%s is not ready yet.", late->name.c_str()));
        return;
    }

    startEvent(*theMissions, playerCount());
    // The map is drawn before the start is sent, so the server hears of the map first.
    if (game.randomMap)
        chooseRandomMap();
    if (game.netMode)
        sendStartGame(gameClient());
    else
        game.switchToRace();
}

void setRandomMap(bool random) {
    // The exchange answers the old value, so a message goes out only when the choice really
    // changes.
    if (std::exchange(app().randomMap, random) != random && app().netMode)
        sendChangeRandomMap(gameClient(), random);
}

template <int32_t Step>
void turnMap() {
    App& game = app();
    // At least 1, since the remainder below divides by it. Adding the count keeps a step to the
    // left from going negative: from map 0 of 5, (0 - 1 + 5) % 5 is 4.
    const int32_t count = std::max(game.mapCount, 1);
    setRandomMap(false);
    chooseMap((game.mapIndex + Step + count) % count);
}

void toggleRandomMap() {
    setRandomMap(!app().randomMap);
}

void askToKick() {
    openPopupEntry(popups(), PopupKind::ConfirmKickFromRoom);
}

void whisperToSlot() {
    chatState().main.whisperTarget = lobby().slotMenuName.view();
}

constexpr ButtonCommand commands[] = {
    {ButtonId::Start, startRoomRace},
    {ButtonId::Ready, commandNewButtonReady},
    {ButtonId::UnReady, commandNewButtonReady},
    {ButtonId::MapChangeLeft, turnMap<-1>},
    {ButtonId::MapChangeRight, turnMap<1>},
    {ButtonId::RandomMap, toggleRandomMap},
    {ButtonId::Kick, askToKick},
    {ButtonId::SlotWhisper, whisperToSlot},
};

}  // namespace

// Serves both Ready and UnReady by turning the flag over. Once the race is starting, the flag
// stays as it is.
void commandNewButtonReady() {
    if (lobby().raceStarting)
        return;
    RacerRecord& player = localRacer();
    player.ready = !player.ready;
    if (app().netMode)
        sendReadyGame(gameClient(), player.ready);
}

ButtonCommands roomCommands() {
    return commands;
}

}  // namespace vantorel
