/*
 * Applies what the other players' clients send to the racer records of this client.
 * `addPeerHandlers` ties each peer message to its handler. Room and racing signals pass
 * `foreignSlot` before they touch a record, while attacks are checked in `itemAttack`.
 * `localRacingSignal` and `localItemAttack` feed the same paths without the network. A racing
 * signal is compared with the state left by the one before it, so the steps of `udpRacingSignal`
 * depend on their order.
 */
#include "client/game/online/peer_handlers.h"

#include "client/game/bots/bots.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/items/attacks.h"
#include "client/game/items/weapons.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/peer_signals.h"
#include "client/game/online/rows.h"
#include "client/game/shell/switches.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/net/rmi/peers.h"
#include "client/net/rmi_handler.h"
#include "client/platform/window/user32.h"
#include "client/runtime/trace.h"
#include "client/state/follower.h"

#include <algorithm>
#include <cmath>

namespace vantorel {
namespace {

// Indexed by the colour number in a chat message, which `udpChat` compares with the size first.
constexpr std::array<uint32_t, racerSlotCount> slotColours{0xff0ff0a8, 0xff94bda8, 0xffdecca8, 0xff4f7ba8,
                                                           0xffefd3a8, 0xffffffef, 0xffc5aa60, 0xff2be8b0};

// Tells whether a signal may write to the record of its slot. `avatarSlot` itself is still
// accepted, anything above it is logged and dropped, and the local player's slot is refused
// because this client keeps that record itself.
bool foreignSlot(uint32_t slot, bool racing) {
    if (slot > avatarSlot) {
        log("p2p: a signal for place %d ignored", static_cast<int32_t>(slot));
        return false;
    }
    // Compares by value across signedness, so a negative local slot equals no slot number.
    const bool own = std::cmp_equal(slot, app().localSlot);
    // The box is modal, so the handler waits here until it is closed. The signal is refused
    // whether or not it is reported.
    if (own && ownSlotSignalReported(racing))
        MessageBoxA({}, "누가 내꺼에 쓰려고함", "zz", 9);
    return !own;
}

CPositionFollower::Vector widened(Vec3 v) {
    return {v.x, v.y, v.z};
}

// The unsigned difference stays right when the millisecond clock wraps to 0: from 4294967196 to
// 150 it is 250, which gives 0.25 seconds.
float secondsSince(uint32_t then) {
    return static_cast<float>((timeGetTime() - then) / 1000.0);
}

// A late signal is counted but not dropped, and the caller goes on to apply it. An equal stamp
// does not count as late.
void noteStamp(RacerRecord& racer, uint32_t stamp) {
    if (stamp < racer.newestSignalStamp) {
        racer.signalOutOfOrder = 1;
        ++racer.lateSignals;
    }
    racer.newestSignalStamp = stamp;
}

/// Racing signals carry no keys, so the driver's animation is guessed from the car's motion.
void keysFromSignal(RacerRecord& racer, const racingSignal& signal, float seconds) {
    // A finished racer, or one behind the results screen, gets all keys released.
    if (signal.finished == 1 || app().resultsShown) {
        racer.keys = {};
        return;
    }
    // Still the axes of the signal before, as `takeMotion` has not run yet.
    const Vec3 before = racer.netAxes.look;
    // The vertical part of the cross product of the old and new directions, per second. From (0,
    // 0, 1) to about (0.05, 0, 1) in 0.05 seconds gives 1, which is above 0.5 and so a right turn.
    // Signals a millisecond or less apart count as no turn, which also keeps the division away
    // from zero.
    const float turn =
        seconds > 0.001f ? (before.z * signal.direction.x - before.x * signal.direction.z) / seconds : 0;
    // Speeds from -0.5 to 1 press neither key, so a car that is almost still shows no driving.
    racer.keys.forward = signal.speed > 1;
    racer.keys.backward = signal.speed < -0.5f;
    racer.keys.left = turn < -0.5f;
    racer.keys.right = turn > 0.5f;
    // True just for the signal in which the car touches down; `racer.airborne` still holds the
    // earlier state.
    racer.keys.hardLanding = racer.airborne == 1 && signal.airborne == 0;
}

// Overwrites the axes, position and airborne state that `keysFromSignal` and the saving of the
// previous position read, so both must come before it.
void takeMotion(RacerRecord& racer, const racingSignal& signal) {
    racer.netAxes = {signal.direction, signal.up, signal.across};
    racer.netPosition = signal.position;
    racer.groundNormal = signal.groundNormal;
    racer.groundHeight = signal.groundHeight;
    racer.shadowScale = signal.shadowScale;
    racer.speed = signal.speed;
    racer.topSpeed = signal.topSpeed;
    racer.target = signal.targetSlot;
    racer.progressKey = signal.progress;
    racer.airborne = signal.airborne;
    racer.finished = signal.finished;
}

void takeRaceState(RacerRecord& racer, const racingSignal& signal) {
    const int32_t slot = slotOf(racer);
    // The signal is the only news of a bot's shield.
    if (bots::botInSlot(slot)->present && signal.shieldUp == 1 && !racer.shielded) {
        racer.shielded = true;
        showShield(slot);
    }
    // Must follow the test above, which looks for the change from no shield to shield. Set
    // earlier, the shield would never be shown.
    racer.shielded = signal.shieldUp;
    racer.hitPoints = signal.hitPoints;
    racer.mapLoaded = signal.mapLoaded;
    racer.finishTime = {signal.finishMinutes, signal.finishSeconds, signal.finishSixtieths};
    racer.finalPlace = signal.finalPlace;
    // The sender fills `currentPlace` from its own `finishFlag`, so the value returns to the field
    // it came from.
    racer.finishFlag = signal.currentPlace;
    racer.missionObjects = signal.missionObjects;
    racer.missionReward = signal.missionReward;
    racer.signalValue = signal.statusWord;
    racer.roomCoinsOff = signal.statusFlag;
    racer.netVelocity = signal.velocity;
    racer.newestSignalStamp = signal.timeStamp;
}

void noteInterval(RacerRecord& racer) {
    racer.lastSignalInterval = secondsSince(racer.lastSignalAt);
    racer.framesSinceSignal = 0;
    racer.signalArrived = 1;
    ringPush(racer.signalIntervals, secondsSince(racer.lastSignalAt));
    // Moved on last, since both intervals above are measured from the arrival before this one.
    racer.lastSignalAt = timeGetTime();
}

void itemAttack(const CGameClient* game, HostId sender, const ItemAttack& attack) {
    // The range test has to stand before `botInSlot`, which takes the attacker as a slot number.
    const bool outOfRange =
        !isRacerSlot(attack.attacker) || !isRacerSlot(attack.target) || attack.kind > weaponKind::droneLaser;
    if (!localRacer().mapLoaded || outOfRange)
        return;
    // The attacks of this client's bots took effect when they were sent.
    if (game && sender == game->hostId && bots::botInSlot(attack.attacker)->present)
        return;
    receiveItemAttack(attack);
}

}  // namespace

void udpChat(CGameClient&, const cstring& text, uint32_t colour) {
    FixedText<256> line{};
    line = narrowText(text);
    // A colour number outside the table leaves the line in the trace and out of the chat.
    traceConsole("Chat : %s \n", line.c_str());
    if (colour < slotColours.size())
        chat(line, slotColours[colour]);
}

void udpRoomSignal(CGameClient& game, const roomSignal& signal) {
    if (!foreignSlot(signal.slot, false))
        return;
    // `foreignSlot` bounds the slot by `avatarSlot`, not by the size of `peers`, so this array
    // needs its own test.
    if (signal.slot < peerSlotCount)
        ++game.peers[signal.slot].roomSignals;

    RacerRecord& racer = racerAt(static_cast<int32_t>(signal.slot));
    // Each key passes through a bool before the bit cast, so `CarKeys` is built from plain true
    // and false values.
    std::array<bool, sizeof(CarKeys)> keys;
    std::ranges::copy(signal.keys, keys.begin());
    racer.keys = std::bit_cast<CarKeys>(keys);
    racer.earnedMoney = signal.score;
    racer.signalValue = signal.statusWord;
    racer.engineValue = signal.steering;
    racer.mapLoaded = signal.mapLoaded;
    racer.roomMaster = signal.roomMaster;
    racer.lobbyMenu = signal.roomState;
    std::ranges::copy(signal.trophies, racer.wornTrophies);
    std::ranges::copy(signal.medals, racer.medals);
    racer.hasClan = signal.hasClan;
    // Without a clan the emblem numbers in the signal are ignored and -1 is stored, so no emblem
    // of an earlier clan remains.
    racer.emblemBack = signal.hasClan ? signal.emblemBack : -1;
    racer.emblemFront = signal.hasClan ? signal.emblemFront : -1;
    racer.clanName = narrowText(signal.clanName);
}

void udpRacingSignal(CGameClient&, const racingSignal& signal) {
    if (!foreignSlot(signal.slot, true))
        return;
    RacerRecord& racer = racerAt(static_cast<int32_t>(signal.slot));
    noteStamp(racer, signal.timeStamp);
    // Position and velocity are saved before `takeMotion` and `takeRaceState` replace them.
    // `noteInterval` comes after `keysFromSignal`, which needs the time since the previous
    // arrival.
    racer.previousPosition = racer.netPosition;
    racer.previousVelocity = racer.netVelocity;
    ++racer.signalCount;
    keysFromSignal(racer, signal, secondsSince(racer.lastSignalAt));
    takeMotion(racer, signal);
    takeRaceState(racer, signal);
    noteInterval(racer);
    client::followWithVelocity(racer.follower, widened(signal.position));
    client::followWithPosition(racer.follower, widened(signal.velocity));
}

// Takes the same path as a signal from the network, so the slot checks apply and the local
// player's slot is refused.
void localRacingSignal(const racingSignal& signal) {
    udpRacingSignal(gameClient().game, signal);
}

void udpItemAttack(CGameClient& game, HostId sender, uint32_t kind, uint32_t attacker, uint32_t target,
                   uint32_t x, uint32_t y, uint32_t z, uint32_t v7, uint32_t v8, uint32_t v9) {
    itemAttack(&game, sender,
               {kind, static_cast<int32_t>(attacker), static_cast<int32_t>(target), {x, y, z, v7, v8, v9}});
}

// The null game skips the test for returning bot attacks, so an attack by a bot of this client
// takes effect here.
void localItemAttack(const ItemAttack& attack) {
    const auto& [x, y, z, v7, v8, v9] = attack.values;
    itemAttack(nullptr, noHost, {attack.kind, attack.attacker, attack.target, {x, y, z, 0, 0, 0}});
}

void udpCrashReport(CGameClient& game, HostId sender, uint32_t kind, uint32_t attacker, uint32_t victim) {
    // `sendCrashReport` has already passed the hit to `itemDeath` on this client, so a report that
    // comes back under its own host id is dropped.
    if (sender != game.hostId)
        receiveCrashReport(kind, static_cast<int32_t>(attacker), static_cast<int32_t>(victim));
}

void addPeerHandlers(Rows& rows) {
    addRows(rows, {
                      handlerRow<CLPE::UDP_Chat, udpChat>(),
                      handlerRow<CLPE::UDP_RoomSignal, udpRoomSignal>(),
                      handlerRow<CLPE::UDP_RacingSignal, udpRacingSignal>(),
                      handlerRow<CLPE::UDP_ItemAttack, udpItemAttack>(),
                      handlerRow<CLPE::UDP_CrashReport, udpCrashReport>(),
                  });
}

}  // namespace vantorel
