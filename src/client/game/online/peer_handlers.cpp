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

#include <algorithm>
#include <cmath>

namespace vantorel {
namespace {

constexpr std::array<uint32_t, racerSlotCount> slotColours{0xff0ff0a8, 0xff94bda8, 0xffdecca8, 0xff4f7ba8,
                                                           0xffefd3a8, 0xffffffef, 0xffc5aa60, 0xff2be8b0};

bool foreignSlot(uint32_t slot) {
    if (slot > avatarSlot) {
        log("p2p: a signal for place %d ignored", static_cast<int32_t>(slot));
        return false;
    }
    const bool own = std::cmp_equal(slot, app().localSlot);
    if (own && ownSlotSignalReported())
        MessageBoxA({}, "누가 내꺼에 쓰려고함", "zz", 9);
    return !own;
}

/// Finite, and small enough to be counted in whole units.
bool isPlausible(Vec3 value) {
    constexpr float limit = 1e9f;
    return std::abs(value.x) < limit && std::abs(value.y) < limit && std::abs(value.z) < limit;
}

bool holdsPlausibleNumbers(const racingSignal& signal) {
    const auto vectors = {signal.direction,    signal.up,
                          signal.across,       signal.position,
                          signal.groundNormal, Vec3{signal.groundHeight, signal.shadowScale, signal.speed},
                          signal.velocity,     Vec3{signal.topSpeed, signal.hitPoints, 0}};
    return std::ranges::all_of(vectors, isPlausible);
}

/// Racing signals carry no keys, so the driver's animation is guessed from the car's motion.
void keysFromSignal(RacerRecord& racer, const racingSignal& signal, float seconds) {
    if (signal.finished || app().resultsShown) {
        racer.keys = {};
        return;
    }
    const Vec3 before = racer.netAxes.look;
    const float turn =
        seconds > 0.001f ? (before.z * signal.direction.x - before.x * signal.direction.z) / seconds : 0;
    racer.keys.forward = signal.speed > 1;
    racer.keys.backward = signal.speed < -0.5f;
    racer.keys.left = turn < -0.5f;
    racer.keys.right = turn > 0.5f;
    racer.keys.hardLanding = racer.airborne && !signal.airborne;
}

void noteArrival(RacerRecord& racer, uint32_t stamp, float seconds) {
    if (stamp < racer.newestSignalStamp) {
        racer.signalOutOfOrder = 1;
        ++racer.lateSignals;
    }
    racer.newestSignalStamp = stamp;
    ++racer.signalCount;
    racer.lastSignalInterval = seconds;
    racer.framesSinceSignal = 0;
    racer.signalArrived = 1;
    ringPush(racer.signalIntervals, seconds);
    racer.lastSignalAt = timeGetTime();
}

void takeMotion(RacerRecord& racer, const racingSignal& signal) {
    racer.previousPosition = std::exchange(racer.netPosition, signal.position);
    racer.previousVelocity = std::exchange(racer.netVelocity, signal.velocity);
    racer.netAxes = {signal.direction, signal.up, signal.across};
    racer.groundNormal = signal.groundNormal;
    racer.groundHeight = signal.groundHeight;
    racer.shadowScale = signal.shadowScale;
    racer.speed = signal.speed;
    racer.topSpeed = signal.topSpeed;
    racer.airborne = signal.airborne;
    racer.follower.follow(signal.position, signal.velocity);
}

void takeRaceState(RacerRecord& racer, const racingSignal& signal) {
    const int32_t slot = slotOf(racer);
    // The signal is the only news of a bot's shield.
    const bool shieldRises = signal.shieldUp && !racer.shielded;
    racer.shielded = signal.shieldUp;
    if (shieldRises && isRacerSlot(slot) && bots::botInSlot(slot))
        showShield(slot);

    racer.target = isRacerSlot(signal.targetSlot) ? signal.targetSlot : slot;
    racer.progressKey = signal.progress;
    racer.finished = signal.finished;
    racer.hitPoints = signal.hitPoints;
    racer.mapLoaded = signal.mapLoaded;
    racer.finishTime = {std::clamp(signal.finishMinutes, 0, 999), std::clamp(signal.finishSeconds, 0, 99),
                        std::clamp(signal.finishSixtieths, 0, 99)};
    racer.finalPlace = std::clamp(signal.finalPlace, 0, racerSlotCount);
    racer.finishFlag = signal.currentPlace;
    racer.missionObjects = signal.missionObjects;
    racer.missionReward = signal.missionReward;
    racer.signalValue = signal.statusWord;
    racer.roomCoinsOff = signal.statusFlag;
}

}  // namespace

void udpChat(CGameClient&, const cstring& text, uint32_t colour) {
    FixedText<256> line{};
    line = narrowText(text);
    traceConsole("Chat : %s \n", line.c_str());
    if (colour < slotColours.size())
        chat(line, slotColours[colour]);
}

void udpRoomSignal(CGameClient& game, const roomSignal& signal) {
    if (!foreignSlot(signal.slot))
        return;
    if (signal.slot < peerSlotCount)
        ++game.peers[signal.slot].roomSignals;

    RacerRecord& racer = racerAt(static_cast<int32_t>(signal.slot));
    std::array<bool, sizeof(CarKeys)> keys;
    std::ranges::copy(signal.keys, keys.begin());
    racer.keys = std::bit_cast<CarKeys>(keys);
    racer.earnedMoney = signal.score;
    racer.signalValue = signal.statusWord;
    racer.engineValue = std::isfinite(signal.steering) ? signal.steering : 0;
    racer.mapLoaded = signal.mapLoaded;
    racer.roomMaster = signal.roomMaster;
    racer.lobbyMenu = signal.roomState;
    std::ranges::copy(signal.trophies, racer.wornTrophies);
    std::ranges::copy(signal.medals, racer.medals);
    racer.hasClan = signal.hasClan;
    racer.emblemBack = signal.hasClan ? signal.emblemBack : -1;
    racer.emblemFront = signal.hasClan ? signal.emblemFront : -1;
    racer.clanName = narrowText(signal.clanName);
}

void udpRacingSignal(CGameClient&, const racingSignal& signal) {
    localRacingSignal(signal);
}

void localRacingSignal(const racingSignal& signal) {
    if (!foreignSlot(signal.slot) || !holdsPlausibleNumbers(signal))
        return;
    RacerRecord& racer = racerAt(static_cast<int32_t>(signal.slot));
    const float seconds = static_cast<float>(timeGetTime() - racer.lastSignalAt) / 1000;
    keysFromSignal(racer, signal, seconds);
    takeMotion(racer, signal);
    takeRaceState(racer, signal);
    noteArrival(racer, signal.timeStamp, seconds);
}

void udpItemAttack(CGameClient& game, HostId sender, uint32_t kind, uint32_t attacker, uint32_t target,
                   uint32_t x, uint32_t y, uint32_t z, uint32_t v7, uint32_t v8, uint32_t v9) {
    const ItemAttack attack{
        kind, static_cast<int32_t>(attacker), static_cast<int32_t>(target), {x, y, z, v7, v8, v9}};
    // The attacks of this client's bots took effect when they were sent.
    const bool byOwnBot =
        sender == game.hostId && isRacerSlot(attack.attacker) && bots::botInSlot(attack.attacker);
    if (!byOwnBot)
        receiveItemAttack(attack);
}

void localItemAttack(const ItemAttack& attack) {
    receiveItemAttack(attack);
}

void udpCrashReport(CGameClient& game, HostId sender, uint32_t kind, uint32_t attacker, uint32_t victim) {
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
