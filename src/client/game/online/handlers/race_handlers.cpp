// The start of a race, the speed records and the rankings.
#include "client/game/community/rankings.h"
#include "client/game/hud/missions.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/handlers/stores.h"
#include "client/game/online/network_log.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi_handler.h"
#include "client/runtime/c_runtime.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

// A late answer for a room already left is dropped. `noMission` is the lower bound of the range,
// so an answer that sets no mission passes as well.
void missionAnswer(CGameClient& game, int8_t mission) {
    if (game.inRoom && inRange("mission", mission, noMission, missionKindCount - 1))
        setMission(*theMissions, mission, game.room.players);
}

// A refusal only takes back the player's own ready mark. Otherwise nothing is written until the
// room, the map and the lap count have all passed, so a rejected start leaves the map, the laps
// and the flags as they were.
void startGame(CGameClient& game, const startGameInfo& race, uint16_t, uint16_t seed, RmiResult outcome) {
    if (refused(outcome)) {
        localRacer().ready = false;
        return;
    }
    // The room is tested first, so a start that comes after leaving is dropped without a line in
    // the log.
    if (!game.inRoom || !inRange("map", race.map, 0, app().mapCount - 1) ||
        !inRange("lap count", race.laps, 1, mostLaps))
        return;
    app().mapIndex = race.map;
    // The lap lock keeps the count that was chosen on this machine.
    if (!app().lapLock)
        app().laps = race.laps;
    // The same seed gives the same sequence of random numbers, so what is drawn from this
    // generator afterwards follows from the server's number.
    crt::srand(seed);
    game.racing = true;
    // Only the waiting room turns this flag into the race.
    lobby().mainMenu = MainMenu::WaitingRoom;
    lobby().raceStarting = true;
    netLogOpen();
}

// The rows are taken in order: where two name the same map, lap count and place, the later one
// stays.
void rankingAnswer(CGameClient&, const ClientVector<rankEntry>& records) {
    for (const rankEntry& record : records)
        setRecord(record);
}

/// The server's news of records broken since the answer: rows of the same kind.
void rankingNotice(CGameClient& game, const ClientVector<rankEntry>& records) {
    rankingAnswer(game, records);
}

// `copyRankings` gets nothing but the connection, so both tables and the player's own figures must
// be in place before it runs. Called earlier, it would find the values of the previous answer.
void rankInfoGame(CGameClient& game, const ClientVector<rankInfo>& top, const ClientVector<rankInfo>& extra,
                  int32_t ownRank, int32_t ownPoints, uint32_t) {
    fillRankTable(game.topRanks, top);
    fillRankTable(game.extraRanks, extra);
    game.ownRank = ownRank;
    game.ownPoints = ownPoints;
    copyRankings(game);
}

// The messenger's counterpart fills its own tables and the clan figures, again with the copying
// step last.
void rankInfoMessenger(CMessengerClient& messenger, const ClientVector<rankInfo>& top,
                       const ClientVector<rankInfo>& extra, int32_t ownRank, int32_t ownPoints) {
    fillRankTable(messenger.topRanks, top);
    fillRankTable(messenger.extraRanks, extra);
    messenger.ownClanRank = ownRank;
    messenger.ownClanPoints = ownPoints;
    copyClanRankings(messenger);
}

}  // namespace

// The rows are appended, so those already in `rows` stay. Both servers have a message called
// `RankInfo_Answer`, which is why the messenger's row is given a name of its own.
void addRaceHandlers(Rows& rows) {
    const Row own[] = {
        handlerRow<GSCL::Mission_Answer, missionAnswer>(),
        handlerRow<GSCL::Start_Game, startGame>(),
        handlerRow<GSCL::RankingAnswer, rankingAnswer>(),
        handlerRow<GSCL::RankingAnswer_Notice, rankingNotice>(),
        handlerRow<GSCL::Updata_Ranking, rankingNotice>(),
        handlerRow<GSCL::RankInfo_Answer, rankInfoGame>(),
        handlerRow<MSCL::RankInfo_Answer, rankInfoMessenger>("RankInfo_Answer_MSCL"),
        ignoredRow<GSCL::Start_Game_Answer>(ignoreStartMessage),
        ignoredRow<GSCL::Start_Game_Notify>(ignoreStartMessage),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
