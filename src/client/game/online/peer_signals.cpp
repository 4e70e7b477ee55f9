/*
 * Sends this client's state to the other players of the room and decides when a racing signal is
 * worth sending. `sendPosition` is given each frame's seconds and calls `sendRacingSignal` on
 * demand, when the interval has passed, or when the car has strayed too far from the predicted
 * position. `sendRacingSignal` then sends the own car and runs the bots and game modes. Everything
 * leaves through `tellPeers`, which stays silent while spectating.
 */
#include "client/game/online/peer_signals.h"

#include "client/game/bots/bots.h"
#include "client/game/modes/item_death.h"
#include "client/game/modes/spectate.h"
#include "client/game/modes/time_attack.h"
#include "client/host/system.h"
#include "client/net/connections.h"
#include "client/net/rmi/peers.h"
#include "client/platform/d3d/vector_math.h"
#include "client/state/lobby.h"
#include "client/state/player_car.h"

#include <cmath>
#include <memory>

namespace vantorel {
namespace {

/// The square of how far the peers' guess may be from the car.
constexpr float toleratedErrorSquared = 200;

// Seconds gathered since a signal was last due. `intervalDue` alone changes it here, so signals
// sent for other reasons do not delay the regular ones.
constexpr Global<float> secondsSinceDue{0x9ea13c};

// One call addresses the whole group by its host id, in the unreliable context, so a later signal
// has to make up for a lost one.
void tellPeers(CGameClient& game, const auto& rmi, const auto&... arguments) {
    if (!spectate::spectating())
        rmi.sendTo(game.peerProxy, static_cast<HostId>(game.groupHostId), *unreliableContext, arguments...);
}

// Writes the guessed position into the second argument; the last is the time in seconds since the
// last signal.
constexpr ClientFunction<0x5501a0, Vec3&(const GameClient&, Vec3&, float)> predictPositionAt;
/// A member of the container that reads nothing of it.
constexpr ClientFunction<0x550130, float(const void*, const Vec3&, const Vec3&)> distanceSquaredAt;

/// Whether the due time of a racing signal has come, counting the frame's seconds in.
bool intervalDue(const GameClient& client, float frameSeconds) {
    *secondsSinceDue += frameSeconds;
    if (*secondsSinceDue < client.racingSignalInterval)
        return false;
    // Keeps the remainder, so the rhythm does not drift. With an interval of 0.1 and 0.25
    // gathered, 0.05 stays and one signal is due, not two. The interval must be above zero for the
    // loop to end.
    while (*secondsSinceDue >= client.racingSignalInterval)
        *secondsSinceDue -= client.racingSignalInterval;
    return true;
}

void signalOwnCar(GameClient& client, float seconds) {
    RacerRecord& racer = localRacer();
    ++racer.signalCount;
    // Two signals in the same millisecond would send an infinite velocity; the last one stands instead.
    if (seconds > 0)
        racer.netVelocity = (racer.netPosition - racer.previousPosition) * (1 / seconds);
    client.sentPosition = racer.previousPosition = racer.netPosition;
    client.sentVelocity = racer.previousVelocity = racer.netVelocity;
    // `sendPosition` measures the next `seconds` from here.
    client.lastSignalTime = timeGetTime();
    tellPeers(client.game, CLPE::UDP_RacingSignal, racingSignalOf(racer));
}

template <class Signal>
Signal& copySignal(Signal& record, const Signal& source) {
    // Builds the copy in place and runs no destructor on what `record` held, so it may be raw
    // memory.
    std::construct_at(&record, source);
    // The table comes from a fresh signal, so whatever pointer the source carries is not passed
    // on.
    record.table = Signal().table;
    return record;
}

}  // namespace

roomSignal& copyRealTimeRoomPacket(roomSignal& record, const roomSignal& source) {
    return copySignal(record, source);
}

racingSignal& copyRealTimeRacingPacket(racingSignal& record, const racingSignal& source) {
    return copySignal(record, source);
}

void sendRoomSignal(GameClient& client) {
    // `tellPeers` would hold the message back anyway; returning here also keeps `signalCount` from
    // rising.
    if (spectate::spectating())
        return;
    const App& game = app();
    const ClanPage& clan = lobby().clan;
    RacerRecord& racer = localRacer();
    ++racer.signalCount;
    // Status word, trophies and medals come from the application state, the driving values from
    // the racer record. The emblems go out even without a clan, and the receiver then puts -1 in
    // their place.
    tellPeers(client.game, CLPE::UDP_RoomSignal,
              roomSignal{.keys = std::bit_cast<decltype(roomSignal::keys)>(racer.keys),
                         .slot = static_cast<uint32_t>(game.localSlot),
                         .score = racer.earnedMoney,
                         .statusWord = game.signalValue,
                         .trophies = std::to_array(game.wornTrophies),
                         .steering = racer.engineValue,
                         .mapLoaded = racer.mapLoaded,
                         .roomMaster = racer.roomMaster,
                         .medals = std::to_array(game.medals),
                         .roomState = racer.lobbyMenu,
                         .clanIndex = game.hasClan ? client.messenger.clan.clanIndex : 0,
                         .emblemBack = clan.clanBack,
                         .emblemFront = clan.clanFront,
                         .clanName = wideString(clan.clanName),
                         .hasClan = game.hasClan});
}

void sendPosition(GameClient& client, float frameSeconds) {
    const float sinceSignal = static_cast<float>((timeGetTime() - client.lastSignalTime) / 1000.0);
    Vec3 guess;
    predictPositionAt(client, guess, sinceSignal);
    // A demanded signal goes out whatever the interval says. The early return leaves this frame's
    // seconds out of `secondsSinceDue`.
    if (app().sendPositionNow) {
        sendRacingSignal(client, sinceSignal);
        app().sendPositionNow = false;
        return;
    }
    if (intervalDue(client, frameSeconds))
        return sendRacingSignal(client, sinceSignal);
    // Both sides are squares, which saves a root: a guess 14 units off gives 196 and is tolerated,
    // 15 units give 225 and send a signal before it is due.
    if (distanceSquaredAt(&client, guess, thePlayerCar->frame.position) > toleratedErrorSquared)
        sendRacingSignal(client, sinceSignal);
}

// The `raceFrame` calls here run once per signal, not once per drawn frame. While spectating,
// `spectate::raceFrame` takes the place of the own car and the bots, and the two game modes still
// run.
void sendRacingSignal(GameClient& client, float seconds) {
    if (spectate::spectating()) {
        spectate::raceFrame();
        timeAttack::raceFrame();
        itemDeath::raceFrame();
        return;
    }
    signalOwnCar(client, seconds);
    bots::raceFrame(seconds);
    timeAttack::raceFrame();
    itemDeath::raceFrame();
}

void sendBotSignal(GameClient& client, const racingSignal& signal) {
    tellPeers(client.game, CLPE::UDP_RacingSignal, signal);
}

// Shared by any racer record given to it, yet `statusWord` and `statusFlag` come from this
// client's application state, whoever the racer is. The stamp is this machine's clock, so a
// receiver can compare it just with stamps from the same sender.
racingSignal racingSignalOf(const RacerRecord& racer) {
    return {.direction = racer.axes.look,
            .up = racer.axes.up,
            .across = racer.axes.right,
            .position = racer.netPosition,
            .slot = static_cast<uint32_t>(slotOf(racer)),
            .groundNormal = racer.groundNormal,
            .groundHeight = racer.groundHeight,
            .shadowScale = racer.shadowScale,
            .speed = racer.speed,
            .topSpeed = racer.topSpeed,
            .targetSlot = racer.target,
            .progress = racer.progressKey,
            .airborne = racer.airborne,
            .finished = racer.finished,
            .shieldUp = racer.shielded,
            .hitPoints = racer.hitPoints,
            .shield = racer.energy,
            .mapLoaded = racer.mapLoaded,
            .finishSeconds = racer.finishTime.seconds,
            .finishMinutes = racer.finishTime.minutes,
            .finishSixtieths = racer.finishTime.sixtieths,
            .finalPlace = racer.finalPlace,
            .currentPlace = racer.finishFlag,
            .missionObjects = racer.missionObjects,
            .missionReward = racer.missionReward,
            .statusWord = app().signalValue,
            .statusFlag = app().coinsOff,
            .velocity = racer.netVelocity,
            .timeStamp = timeGetTime()};
}

void sendItemAttack(GameClient& client, const ItemAttack& attack) {
    const auto& [x, y, z, v7, v8, v9] = attack.values;
    // Negative slots survive the unsigned trip: -1 travels as 4294967295 and `udpItemAttack` casts
    // it back.
    tellPeers(client.game, CLPE::UDP_ItemAttack, attack.kind, static_cast<uint32_t>(attack.attacker),
              static_cast<uint32_t>(attack.target), x, y, z, v7, v8, v9);
}

void sendCrashReport(GameClient& client, uint32_t kind, int32_t attacker, int32_t victim) {
    // Needed besides the test in `tellPeers`, because a spectator's report must not reach
    // `itemDeath::hit` either.
    if (spectate::spectating())
        return;
    // Applied here directly, since `udpCrashReport` ignores reports from this client's own host
    // id.
    itemDeath::hit(kind, attacker, victim);
    tellPeers(client.game, CLPE::UDP_CrashReport, kind, static_cast<uint32_t>(attacker),
              static_cast<uint32_t>(victim));
}

}  // namespace vantorel
