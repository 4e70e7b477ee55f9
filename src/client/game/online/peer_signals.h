#pragma once

#include <array>
#include <bit>

#include "client/containers/records/peer_signals.h"
#include "client/state/game_client.h"
#include "client/state/racers.h"

namespace vantorel {

// What the players of a room tell each other. Nothing is sent while the player only watches.

void sendRoomSignal(GameClient& client);
/// Once a race frame: sends a racing signal when one is due, or when the peers' guess has gone astray.
/// Also runs the bots' and the race modes' frames.
void sendPosition(GameClient& client, float frameSeconds);
/// `seconds` have passed since the last one.
void sendRacingSignal(GameClient& client, float seconds);
void sendBotSignal(GameClient& client, const racingSignal& signal);
/// The signal that describes a racer record, stamped with the time.
racingSignal racingSignalOf(const RacerRecord& racer);
/// Takes a bot's signal as if a peer had sent it.
void localRacingSignal(const racingSignal& signal);

struct ItemAttack {
    uint32_t kind = 0;  ///< An item number, or one of the race modes' kinds.
    int32_t attacker = 0;
    int32_t target = 0;
    std::array<uint32_t, 6> values{};  ///< Plain numbers or two points, as the kind has it.

    static ItemAttack at(uint32_t kind, int32_t attacker, int32_t target, Vec3 point, Vec3 second = {}) {
        return {kind, attacker, target, std::bit_cast<std::array<uint32_t, 6>>(std::array{point, second})};
    }
    Vec3 point() const { return std::bit_cast<std::array<Vec3, 2>>(values)[0]; }
    Vec3 secondPoint() const { return std::bit_cast<std::array<Vec3, 2>>(values)[1]; }
};

/// The signals' copy constructors: the copy has its own table whatever the source holds, and shares the
/// source's texts.
roomSignal& copyRealTimeRoomPacket(roomSignal& record, const roomSignal& source);
racingSignal& copyRealTimeRacingPacket(racingSignal& record, const racingSignal& source);

/// The sender is one of the receivers.
void sendItemAttack(GameClient& client, const ItemAttack& attack);
/// Takes a bot's attack as if a peer had sent it.
void localItemAttack(const ItemAttack& attack);

/// The kinds of crash report that are not item numbers.
namespace crashKind {
inline constexpr uint32_t gunHit = 42;
inline constexpr uint32_t unreported = 100;
inline constexpr uint32_t knockOut = 101;
inline constexpr uint32_t laserHit = 102;
}  // namespace crashKind

/// Tells the item-death mode and the peers of a hit.
void sendCrashReport(GameClient& client, uint32_t kind, int32_t attacker, int32_t victim);

}  // namespace vantorel
