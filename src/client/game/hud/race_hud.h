#pragma once

#include "client/game/hud/hud_pictures.h"
#include "client/host/calls.h"
#include "client/state/racers.h"

namespace vantorel {

class ID3DXSprite;

/// A best time on one map, over one number of laps.
struct SpeedRecord {
    FixedText<128> holder;
    RaceTime time;
    int32_t experience;  ///< The holder's.
};
CLIENT_SIZE(SpeedRecord, 144);

inline constexpr int32_t recordLapLists = 10;
inline constexpr int32_t recordRanks = 3;
using MapRecords = SpeedRecord[recordLapLists][recordRanks];

struct HudSprite {
    Ptr32<IDirect3DTexture9> texture;
    Vec3 position;
    RECT source;  ///< The bits of `bottom`, as a float, are also its angle.
    Vec3 centre;
    CLIENT_GAP(44, 52);
};

struct NameBar {
    bool shown;
    Ptr32<IDirect3DTexture9> texture;
    Vec3 position;
};

/// As a victim: everybody but the attacker.
inline constexpr int32_t allRacers = racerSlotCount;

struct HitListEntry {
    int32_t attacker;
    int32_t victim;
    int32_t icon;  ///< The kind of the crash report.
};

/// One line of the results table.
struct ResultRow {
    bool used;
    bool missionRewardEarned;
    int32_t slot;
    int32_t emblemBack;
    int32_t emblemFront;
    int32_t grade;
    int32_t tier;
    FixedText<128> name;
    FixedText<256> clanName;
    int32_t money;
    int32_t experience;
    int32_t teamPoints;
    RaceTime time;
    int32_t side;  ///< 0 for the winning team, 1 for the other.
};
CLIENT_SIZE(ResultRow, 436);

/// The steps of the start, a second each.
enum CountdownState : int32_t {
    countdownWaiting = 6,
    countdownReady,
    countdownThree,
    countdownTwo,
    countdownOne,
    countdownGo,
    countdownOver,
};

/// The cars are held on the grid up to this countdown state.
inline constexpr int32_t lastHeldCountdownState = countdownOne;

/// The race overlay: its pictures, the race clock, the countdown and the race end.
struct RaceHud {
    Ptr32<IDirect3DTexture9> recordHolderTexture;
    Ptr32<IDirect3DTexture9> pictures[hudPictureCount];  ///< See picture().
    CLIENT_GAP(804, 808);
    HudSprite sprites[99];
    CLIENT_GAP(5956, 6004);
    int32_t spriteCapacity;
    Ptr32<ID3DXSprite> sprite;
    CLIENT_GAP(6012, 6016);
    float frameRate;  ///< Frames in the last second.
    int64_t counterFrequency;
    int32_t ticksPerFrame;
    bool clockRunning;
    bool clockStopped;
    RaceTime clock;
    NameBar nameBars[racerSlotCount];
    FixedText<344> noneText;
    int32_t countdownState;
    uint32_t countdownSteppedAt;
    int32_t endCounter;  ///< Seconds until the race is over; below 0 it times the results.
    uint32_t endSteppedAt;
    bool lastSecondsShown;
    bool raceEnded;  ///< The player ran out of time, and is told so.
    bool resultsShown;
    int32_t lastHit;  ///< Index into `hits`; -1 for none.
    HitListEntry hits[5];
    CLIENT_GAP(6640, 6700);
    bool coinSpinning;
    MapRecords records[builtInMapCount];  ///< Until they are moved to the records offset; see speedRecord().
    bool finalLapBanner;
    bool modePictureShown;
    bool shieldStarted;  ///< Set by whoever raises the player's shield; it starts the shield's timer.
    bool rowsStale;
    ResultRow rows[racerSlotCount];
    int32_t racersLoaded;

    Ptr32<IDirect3DTexture9>& picture(HudPicture id) { return pictures[static_cast<int32_t>(id)]; }
};
CLIENT_OFFSET(RaceHud, sprite, 6008);
CLIENT_OFFSET(RaceHud, counterFrequency, 6024);
CLIENT_OFFSET(RaceHud, clock, 6040);
CLIENT_OFFSET(RaceHud, countdownState, 6556);
CLIENT_OFFSET(RaceHud, lastHit, 6576);
CLIENT_OFFSET(RaceHud, records, 6704);
CLIENT_OFFSET(RaceHud, finalLapBanner, 58544);
CLIENT_OFFSET(RaceHud, rows, 58548);
CLIENT_SIZE(RaceHud, 62040);

inline constexpr Global<Ptr32<RaceHud>> theRaceHud{0x9e9094};
inline constexpr Global<uint32_t> clockStartedAt{0x9e94cc};

/// The race clock counts a sixtieth for every 16 ms.
constexpr RaceTime raceTimeOf(uint32_t milliseconds) {
    const int32_t ticks = static_cast<int32_t>(milliseconds) / 16;
    return {ticks / 3600, ticks / 60 % 60, ticks % 60};
}

/// The minimaps of the built-in maps, by map index.
inline constexpr HudPicture mapDescPictures[builtInMapCount] = {
    HudPicture::Map0, HudPicture::Map1, HudPicture::Map2,  HudPicture::Map3,
    HudPicture::Map4, HudPicture::Map5, HudPicture::Map6,  HudPicture::Map7,
    HudPicture::Map8, HudPicture::Map9, HudPicture::Map10, HudPicture::Map11};

/// Loads the pictures, once at start-up.
void raceHudInit(RaceHud& hud, ID3DXSprite* sprite);
/// Forgets all that the last race left on the overlay.
void resetRaceHud(RaceHud& hud);
/// Once a race frame: draws the overlay, and runs the countdown, the race end and the overlay's keys.
void drawRaceHud(RaceHud& hud);

/// Null for a map, lap count or rank that has no record. Ranks count from 0.
SpeedRecord* speedRecord(int32_t mapIndex, int32_t laps, int32_t rank = 0);
/// Adds a hit to the hit list of an item race, in place of the oldest when it is full.
void pushPosition(RaceHud& hud, int32_t attacker, int32_t victim, int32_t icon);

namespace client {
inline constexpr ClientFunction<0x433260, void(RaceHud&, int32_t attacker, int32_t victim, int32_t icon)>
    pushPosition;
}

}  // namespace vantorel
