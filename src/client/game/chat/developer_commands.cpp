/*
 * Holds the slash commands that switch editors on, save and restore the car's place, send trial
 * requests and print the state of the connections. The handlers share one signature, so a constant
 * table can pair them with their words, and developerCommands hands that table to the command
 * runner. They work directly on global client state or on the client passed in the command line,
 * and report through the chat window or the trace console.
 */
#include "client/game/chat/chat_lines.h"
#include "client/game/chat/command_table.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/items/coins.h"
#include "client/game/items/mobiles.h"
#include "client/game/online/clan_requests.h"
#include "client/game/online/connection.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/peer_table.h"
#include "client/game/track/checkpoints.h"
#include "client/net/net_client.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/platform/host_shim.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"
#include "client/state/player_car.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

using Line = const CommandLine&;

void confirm(std::string_view text) {
    addChatLine(text, chatColour::system);
}

// The track editors

void editLights(Line) {
    theCheckpoints->autoAdvance = app().lightEditor = true;
}

void recordCheckpoints(Line) {
    // The exchange returns the old flag, so the start position is taken when recording begins.
    // Repeating the command while it runs confirms again but leaves savedPosition alone.
    if (!std::exchange(theCheckpoints->recording, true))
        theCheckpoints->savedPosition = localRacer().position;
    confirm("체크포인트 정보를 저장하기 시작함.");
}

// The state is a template argument because a table entry has no place for a parameter: each value
// yields a function of its own with the common signature.
template <bool on>
void switchCheckpoints(Line) {
    theCheckpoints->on = on;
    confirm(on ? "체크포인트 On" : "체크포인트 Off");
}

template <bool on>
void switchDebugMode(Line) {
    app().debugMode = on;
    confirm(on ? "디버그모드 On." : "디버그모드 Off.");
}

void editCoins(Line) {
    app().coinEditor = true;
    lowerCoins(*theCoins);
    confirm("GoldSetMode On.");
}

void editMissions(Line) {
    theMobiles->editorOn = true;
    confirm("미션 정보를 저장하기 시작함.");
}

// The leading "./" matters: given a bare file name, the Windows profile functions look in the
// Windows directory instead of the current one.
constexpr const char* placeFile = "./system.ini";

/// Visits the car's frame as the file holds it: section, key, the value, and what it is multiplied by.
void visitPlace(Frame& frame, auto visit) {
    // One walk serves both saving and loading, which keeps sections, keys and scales the same in
    // both directions. The value is passed on as a reference, so a visitor may read it or
    // overwrite it.
    const auto vector = [&](const char* section, Vec3& value, float scale) {
        visit(section, "x", value.x, scale);
        visit(section, "y", value.y, scale);
        visit(section, "z", value.z, scale);
    };
    vector("Position", frame.position, 1);
    // The file holds whole numbers, so the direction vectors are scaled to keep three decimals:
    // 0.7071 is saved as 707 and read back as 0.707. The position has scale 1 and loses its
    // fraction, so 12.9 becomes 12.
    vector("right", frame.right, 1000);
    vector("look", frame.look, 1000);
    vector("up", frame.up, 1000);
}

void savePlace(Line) {
    visitPlace(thePlayerCar->frame, [](const char* section, const char* key, float value, float scale) {
        WritePrivateProfileStringA(section, key, std::to_string(static_cast<int32_t>(value * scale)).c_str(),
                                   placeFile);
    });
    confirm("위치 저장.");
}

void loadPlace(Line) {
    PlayerCar& car = *thePlayerCar;
    visitPlace(car.frame, [](const char* section, const char* key, float& value, float scale) {
        // The profile call returns an unsigned number, so a stored -707 arrives as 4294966589. The
        // cast to int32_t brings the sign back before the division gives -0.707. A key that is
        // absent reads as 0.
        value = static_cast<float>(static_cast<int32_t>(GetPrivateProfileIntA(section, key, 0, placeFile))) /
                scale;
    });
    // The racer keeps its own copies of the directions, which must follow the loaded frame. Their
    // order here is look, up, right, unlike the right, look, up of the file.
    localRacer().axes = localRacer().netAxes = {car.frame.look, car.frame.up, car.frame.right};
    // Without this the car would carry its former motion into the restored place.
    car.fallSpeed = car.speed = 0;
    confirm("위치 불러옴.");
}

// Requests with made-up values, for trying a server

void reportRace(Line line) {
    addChatLine("받은문자 " + std::string(line.first));
    const int32_t experience = leadingInt(line.second);
    // Computed unsigned so that extreme input wraps instead of overflowing a signed integer. "/Ms
    // 3 20" reports 99 - 20 = 79 for the three times, and an experience of 120 gives -21.
    const auto time = static_cast<int32_t>(99u - static_cast<uint32_t>(experience));
    raceReward(line.client, line.number(), 5, time, time, time, experience, 0, 0);
}

void addPoints(Line line) {
    CLMS::Update_TotalPoint.send(line.client.messenger.proxy, line.number(), 0, 1);
}

void offerClan(Line line) {
    CLMS::Clan_Mandate.send(line.client.messenger.proxy, static_cast<uint32_t>(line.number()));
}

void selectCharacter(Line line) {
    sendSelectCharacterRequest(line.client, static_cast<uint32_t>(line.number()));
}

// The connections

void showClanState(Line line) {
    addChatLine(format("Clan Is : %d, %d", static_cast<int>(line.client.messenger.hasClan), app().hasClan));
}

void showClanMaster(Line line) {
    const CMessengerClient& messenger = line.client.messenger;
    addChatLine(format("Clan Master : %d, %d", client::client_52d080(messenger, messenger.self.userIndex),
                       app().isClanMaster));
}

void showRoomState(Line line) {
    const CGameClient& game = line.client.game;
    addChatLine(format("MainNemu : %d, Waiting : %d,  RoomState : %d,  Position : %d",
                       static_cast<int>(lobby().mainMenu), lobby().room.number, game.room.state,
                       static_cast<int32_t>(game.inRoom)));
}

void tracePosition(Line line) {
    const CGameClient& game = line.client.game;
    traceConsole("My Nation %d, Channel : %d, Room : %d\n", game.nation, game.channel,
                 static_cast<int32_t>(game.inRoom));
}

void traceClanMember(Line line) {
    if (const clanMemberInfo* member = clanMemberByName(line.client.messenger, wideString(line.first)))
        traceConsole("UserIndex : %d, Nation : %d, Channel : %d, Position : %d\n",
                     static_cast<int32_t>(member->userIndex), member->nation, member->channel, member->room);
    else
        traceConsole("잘못된 아이디 입니다.\n");
}

void traceOwnAddress(Line line) {
    const PeerAddress& address = line.client.game.localEndpoint.publicAddress;
    traceConsole("MyAddr : %s (%d)\n", hostText(address).c_str(), portOf(address));
}

void tracePeerAddresses(Line line) {
    // Walks the whole table without asking whether a slot is active, so the slot number in the
    // output matches the one /RelayOn and /RelayOff take.
    for (int32_t slot = 0; slot < peerSlotCount; ++slot) {
        const PeerAddress& address = line.client.game.peers[slot].address;
        traceConsole("User Room Index : %d, %s (%d)\n", slot, hostText(address).c_str(), portOf(address));
    }
}

template <bool on>
void switchRelay(Line line) {
    // The number comes straight from the typed text and is about to index the peer table, so it
    // has to be checked first.
    if (!isRacerSlot(line.number()))
        return;
    peerSlot& peer = line.client.game.peers[line.number()];
    peer.relay = on;
    // Changing the relay in either direction also resets what was known of the connection, host id
    // and count included. The account is cleared only when the relay goes on.
    peer.active = peer.asked = peer.answered = false;
    peer.hostId = 0;
    peer.count = 0;
    if (on)
        peer.account.clear();
}

void setSignalInterval(Line line) {
    constexpr std::array seconds{1.0f, 0.5f, 0.3f, 0.25f, 0.2f, 0.01f, 0.001f};
    // Choices run from 1 to 7. The subtraction is unsigned, so 0 wraps to a huge value and one
    // comparison rejects both ends: "3" picks index 2, which is 0.3, while "0" or "8" leaves the
    // interval as it was. The line below prints the current value either way.
    if (const auto choice = static_cast<uint32_t>(line.number()) - 1; choice < seconds.size())
        line.client.racingSignalInterval = seconds[choice];
    addChatLine(format("Speed : %f", line.client.racingSignalInterval));
}

// A typed word must equal an entry exactly, case included. The runner searches the player commands
// before these, so a word that stands in both tables would run the player's version.
constexpr SlashCommand commands[] = {
    {"/Lightxxxx", editLights},
    {"/CreateCheckPoint", recordCheckpoints},
    {"/CheckPointOn", switchCheckpoints<true>},
    {"/CheckPointOff", switchCheckpoints<false>},
    {"/DebugModeOn", switchDebugMode<true>},
    {"/DebugModeOff", switchDebugMode<false>},
    {"/GoldSetMode", editCoins},
    {"/CreateMission", editMissions},
    {"/SavePos", savePlace},
    {"/LoadPos", loadPlace},

    {"/Ms", reportRace},
    {"/Mr", [](Line line) { CLGS::Ranking_Request.send(line.client.game.proxy, 0); }},
    {"/GP", addPoints},
    {"/Gift", [](Line line) { sendGiftItemRequest(line.client, line.first, "Good?", 1001, 1, 100, 0); }},
    {"/SelectCharacter", selectCharacter},
    {"/FindClan", [](Line line) { sendFindClanIndex(line.client, 1); }},
    {"/Mandate", offerClan},
    {"/MandateSel", [](Line line) { sendClanMandateSelected(line.client, 1, 14, line.number() == 1); }},
    {"/BuyClanEmblen", [](Line line) { sendBuyItemRequest(line.client, 9001, 0, 0, 300); }},
    {"/ClanRaceResult", [](Line line) { sendClanRaceResult(line.client, "Test001", "Test 00600", 100, 50); }},

    {"/GetClan", showClanState},
    {"/GetClanMaster", showClanMaster},
    {"/GetRoomState", showRoomState},
    {"/GetPosition", tracePosition},
    {"/ClanPosition", traceClanMember},
    {"/MyAddr", traceOwnAddress},
    {"/ListAddr", tracePeerAddresses},
    {"/RelayOn", switchRelay<true>},
    {"/RelayOff", switchRelay<false>},
    {"/IsF", [](Line line) { addChatLine(line.client.game.hasFourthSlot ? "Have" : "Not have"); }},
    {"/SP", [](Line line) { addChatLine(format("Server Ping : %f", serverPingMs(line.client.game))); }},
    {"/CP", [](Line line) { racerPings(line.client.game); }},
    {"/Speed", setSignalInterval},
    {"/Udp", [](Line line) { addChatLine(member6dcFlag(line.client.game) ? "Using UDP" : "Using TCP"); }},
    {"/DCSS", [](Line line) { releaseMember74(line.client); }},
};

}  // namespace

std::span<const SlashCommand> developerCommands() {
    // The table has static storage, so the returned span stays valid for the whole run.
    return commands;
}

}  // namespace vantorel
