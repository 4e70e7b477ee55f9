#pragma once

#include "client/platform/d3d/vector_math.h"
#include "client/state/app.h"
#include "client/state/follower.h"
#include "client/state/outfit.h"
#include "client/state/room_type.h"
#include "client/state/sample_ring.h"

#include <span>

namespace vantorel {

class IDirect3DTexture9;

/// The places of a room.
inline constexpr int racerSlotCount = 8;
/// The record after the room's places dresses the player's figure in the lobby.
inline constexpr int avatarSlot = racerSlotCount;

/// What a car does in this frame; it also picks the driver's animation.
struct CarKeys {
    bool forward;
    bool backward;
    bool left;
    bool right;
    bool spare[3];
    bool hardLanding;
    bool moreSpare[3];
};

struct Axes {
    Vec3 look;
    Vec3 up;
    Vec3 right;
};

struct RaceTime {
    int32_t minutes;
    int32_t seconds;
    int32_t sixtieths;

    /// Orders times: the digits mmsscc.
    int32_t key() const { return minutes * 10000 + seconds * 100 + sixtieths; }
};

/// Everything known about the racer in one place of the room.
struct RacerRecord {
    bool inUse;
    Axes shown;  ///< As drawn in this frame, with the steering roll.
    Vec3 shownPosition;
    Axes axes;      ///< Eased towards `netAxes`.
    Vec3 position;  ///< The point of every distance test, sound and effect.
    Vec3 overhead;  ///< 20 units above the car.
    CarKeys keys;
    Vec3 rightEffectPoint;
    Vec3 leftEffectPoint;
    Matrix world;  ///< Of the kart and its driver.

    // As last received; the player's own record gets them from the car.
    Axes netAxes;
    Vec3 netPosition;
    Vec3 netVelocity;  ///< Units per second.
    Vec3 previousPosition;
    Vec3 previousVelocity;
    uint32_t lastSignalAt;  ///< timeGetTime of the last racing signal.
    uint32_t createdAt;
    SampleRing signalIntervals;  ///< Seconds.
    CLIENT_GAP(340, 344);
    float lastSignalInterval;  ///< Seconds.
    CLIENT_GAP(348, 352);
    int32_t firstSignalPending;
    int32_t framesSinceSignal;
    int32_t signalArrived;
    uint32_t newestSignalStamp;  ///< On the sender's clock.
    int32_t signalOutOfOrder;
    int32_t lateSignals;
    CLIENT_GAP(376, 392);

    Vec3 groundPoint;
    Vec3 groundNormal;
    float groundHeight;
    float shadowScale;
    float speed;
    float topSpeed;  ///< Of the current gear.
    float engineValue;
    CLIENT_GAP(436, 452);
    int32_t target;  ///< The slot that a missile would fly at; the own slot for none.

    FixedText<32> name;
    bool nameTextureMade;
    Ptr32<IDirect3DTexture9> nameTexture;  ///< In colour.
    FixedText<64> renderedWhiteName;       ///< What `whiteNameTexture` shows.
    FixedText<64> whiteName;
    int32_t whiteNameWidth;  ///< Pixels.
    CLIENT_GAP(628, 632);
    Ptr32<IDirect3DTexture9> whiteNameTexture;

    int32_t lap;          ///< From 1. In the waiting room, the room master's lap count.
    int32_t checkpoint;   ///< The next one to pass.
    int32_t progressKey;  ///< Larger is further ahead.
    int32_t place;        ///< From 1; 0 before the first ranking.
    int32_t earnedExp;
    int32_t teamPoints;   ///< In a clan race.
    int32_t resultBonus;  ///< Cleared at the results stage.
    int32_t finishKey;    ///< The finish time as mmsscc; at the results stage, the ranking key.
    int32_t earnedMoney;
    CLIENT_GAP(672, 676);
    int32_t firedItem;  ///< The item number asked for in this frame; 0 for none.
    uint32_t signalCount;
    bool ready;
    bool airborne;
    bool roomMaster;
    int32_t finalPlace;
    int32_t finishFlag;   ///< Only passed on in the racing signal.
    RaceTime finishTime;  ///< All 0 for a racer who did not finish.
    CLIENT_GAP(708, 724);
    bool finished;
    float itemGauge;  ///< 10000 earns an item.
    CLIENT_GAP(732, 736);
    int32_t nameWidth;  ///< Pixels.
    Outfit outfit;
    Outfit shownOutfit;  ///< What the model wears.
    bool shielded;
    Vec3 startPlace;
    float netSteering;
    float steering;  ///< The roll, in radians; positive to the left.
    int32_t team;
    int32_t itemsHeld;
    CLIENT_GAP(916, 920);

    float experience;
    int32_t grade;  ///< 0 to 6, within the tier.
    int32_t tier;   ///< 0 to 16.
    int32_t shownGrade;
    int32_t shownTier;
    uint32_t levelChangedAt;

    bool mapLoaded;
    bool alive;  ///< Not knocked out; also shows the name over the car.
    float hitPoints;
    float energy;  ///< Takes hits before the hit points; fuel in the fly mode.
    int32_t knockOuts;
    CLIENT_GAP(960, 964);
    int32_t lastAttacker;  ///< A slot, or -1.
    CLIENT_GAP(968, 988);

    int32_t roomSignalAge;  ///< Cleared when the slot changes hands.
    int32_t roomMap;        ///< This and the other room fields are the room master's choices.
    RoomType roomType;
    CLIENT_GAP(1000, 1001);
    bool roomRandomMap;
    int32_t missionReward;
    int16_t missionObjects;  ///< Collected in this race.
    bool missionRewardEarned;
    CLIENT_GAP(1011, 1016);
    uint32_t signalValue;
    bool roomCoinsOff;
    int32_t medals[3];
    bool roomFreeView;
    CLIENT_GAP(1037, 1052);
    int32_t leaderKey;  ///< The smallest in a team is that team's leader.
    bool teamLeader;
    int32_t teamLaps[2];
    CLIENT_GAP(1068, 1076);
    int32_t lobbyMenu;  ///< The lobby screen that the player looks at.
    bool isClanMaster;
    int32_t emblemBack;  ///< -1 without a clan.
    int32_t emblemFront;
    CLIENT_GAP(1092, 1096);
    int32_t wornTrophies[2];  ///< -1 for none.
    FixedText<32> clanName;
    bool hasClan;
    float ping;                  ///< Milliseconds.
    CPositionFollower follower;  ///< Moves a remote car smoothly between its signals.
};

struct RacerSlots {
    RacerRecord records[racerSlotCount + 1];
    SampleRing frameTimes;  ///< Seconds.
    uint32_t updatedAt;
    uint32_t createdAt;
    uint32_t extrapolationStopped;
};

inline constexpr Global<Ptr32<RacerSlots>> theRacerSlots{0x9e9080};

/// Check a slot that came from outside with this before using it.
constexpr bool isRacerSlot(int32_t slot) {
    return slot >= 0 && slot < racerSlotCount;
}

inline RacerRecord& racerAt(int32_t slot) {
    return theRacerSlots->records[slot];
}

inline RacerRecord& localRacer() {
    return racerAt(app().localSlot);
}

/// The records of the room's places, in use or not.
inline std::span<RacerRecord, racerSlotCount> racers() {
    return std::span(theRacerSlots->records).first<racerSlotCount>();
}

inline int32_t slotOf(const RacerRecord& racer) {
    return static_cast<int32_t>(&racer - theRacerSlots->records);
}

}  // namespace vantorel
