#pragma once

#include "client/containers/records/record_base.h"
#include "client/host/vec3.h"

namespace vantorel {

/// What a player in the waiting room tells the other members about himself.
struct RealTime_Room_Packet {
    VirtualTable table{0x6c1a38};
    std::array<uint8_t, 11> keys{};
    uint32_t slot = 0;
    int32_t score = 0;        ///< Not sent.
    uint32_t statusWord = 0;  ///< Not sent.
    std::array<int32_t, 2> trophies{};
    float steering = 0;
    uint8_t mapLoaded = 0;
    uint32_t sequence = 0;  ///< Not sent.
    uint8_t roomMaster = 0;
    cstring note{};     ///< Not sent.
    uint8_t ready = 0;  ///< Not sent.
    std::array<int32_t, 3> medals{};
    int32_t roomState = 0;
    uint32_t clanIndex = 0;
    int32_t emblemBack = 0;
    int32_t emblemFront = 0;
    cstring clanName{};
    uint8_t hasClan = 0;

    /// Keeps the score, the status word, the trophies, the note and the room state.
    void reset() {
        *this = {.score = score,
                 .statusWord = statusWord,
                 .trophies = trophies,
                 .note = note,
                 .roomState = roomState};
    }
};
CLIENT_OFFSET(RealTime_Room_Packet, steering, 36);
CLIENT_OFFSET(RealTime_Room_Packet, medals, 60);
CLIENT_OFFSET(RealTime_Room_Packet, hasClan, 92);
CLIENT_SIZE(RealTime_Room_Packet, 96);

/// One racer's state, sent to the others many times a race.
struct RealTime_Racing_Packet {
    VirtualTable table{0x6c1a40};
    Vec3 direction{};
    Vec3 up{};
    Vec3 across{};
    Vec3 position{};
    uint32_t slot = 0;
    Vec3 groundNormal{};
    float groundHeight = 0;
    float shadowScale = 0;
    float speed = 0;
    float topSpeed = 0;
    Vec3 target{};  ///< Not sent.
    int32_t targetSlot = 0;
    int32_t progress = 0;
    uint8_t airborne = 0;
    uint8_t finished = 0;
    uint8_t shieldUp = 0;
    float hitPoints = 0;
    float shield = 0;
    uint8_t mapLoaded = 0;
    int32_t finishSeconds = 0;
    int32_t finishMinutes = 0;
    int32_t finishSixtieths = 0;
    int32_t finalPlace = 0;
    int32_t currentPlace = 0;
    int16_t missionObjects = 0;
    int32_t missionReward = 0;
    uint32_t statusWord = 0;
    uint8_t statusFlag = 0;
    cstring note{};  ///< Not sent.
    Vec3 velocity{};
    uint32_t timeStamp = 0;  ///< The sender's clock, in milliseconds.

    /// Keeps the status word, the note, the velocity and the time stamp.
    void reset() {
        *this = {.statusWord = statusWord, .note = note, .velocity = velocity, .timeStamp = timeStamp};
    }
};
CLIENT_OFFSET(RealTime_Racing_Packet, slot, 52);
CLIENT_OFFSET(RealTime_Racing_Packet, targetSlot, 96);
CLIENT_OFFSET(RealTime_Racing_Packet, finishSeconds, 120);
CLIENT_OFFSET(RealTime_Racing_Packet, velocity, 160);
CLIENT_SIZE(RealTime_Racing_Packet, 176);

using roomSignal = RealTime_Room_Packet;
using racingSignal = RealTime_Racing_Packet;

}  // namespace vantorel
