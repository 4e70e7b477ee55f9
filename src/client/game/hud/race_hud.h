#pragma once

#include "client/state/racers.h"

namespace vantorel {

/// The race overlay: its pictures, the race clock, the countdown and the race end.
struct RaceHud {
    Ptr32<IDirect3DTexture9> pictures[189];  ///< By HudPicture.
    CLIENT_GAP(756, 6036);
    bool clockRunning;
    bool clockStopped;
    RaceTime clock;
    CLIENT_GAP(6052, 6556);
    int32_t countdownState;
    CLIENT_GAP(6560, 6573);
    bool raceEnded;
    CLIENT_GAP(6574, 58544);
    bool finalLapBanner;
    CLIENT_GAP(58545, 62040);
};
CLIENT_OFFSET(RaceHud, clock, 6040);
CLIENT_OFFSET(RaceHud, countdownState, 6556);
CLIENT_OFFSET(RaceHud, finalLapBanner, 58544);
CLIENT_SIZE(RaceHud, 62040);

inline constexpr Global<Ptr32<RaceHud>> theRaceHud{0x9e9094};

/// The cars are held on the grid up to this countdown state.
inline constexpr int32_t lastHeldCountdownState = 10;

enum HudPicture {
    alliedTrianglePicture = 33,
    enemyTrianglePicture = 34,
    miniMapMePicture = 60,
    mePulsePicture = 120,
    missileTrackingPicture = 122,
};

/// The minimaps of the built-in maps, by map index.
inline constexpr int mapDescPictures[builtInMapCount] = {64,  65,  66,  69,  73,  74,
                                                         155, 173, 174, 175, 181, 182};

}  // namespace vantorel
