#pragma once

#include "client/host/record.h"

namespace vantorel {

class IDirect3DTexture9;
class ImageBuilder;

inline constexpr int32_t noMission = -1;
inline constexpr int32_t missionKindCount = 3;
inline constexpr int32_t missionRewards[missionKindCount] = {25, 40, 80};

/// The mission event of a race.
struct Missions {
    Ptr32<IDirect3DTexture9> guide;
    Ptr32<IDirect3DTexture9> taskPanel;
    CLIENT_GAP(8, 16);
    Ptr32<IDirect3DTexture9> digits;
    Ptr32<IDirect3DTexture9> resultDigits;
    CLIENT_GAP(24, 28);
    Ptr32<IDirect3DTexture9> progressFrame;
    CLIENT_GAP(32, 40);
    Ptr32<IDirect3DTexture9> successPicture;
    Ptr32<IDirect3DTexture9> bonusPicture;
    CLIENT_GAP(48, 400);
    bool introRunning;
    bool progressShown;
    int32_t kind;        ///< noMission, or 0 to 2 by rising goal; all are about collecting mobiles.
    int32_t teamFactor;  ///< Multiplies the goal of a team.
    bool wonFirstPlace;
    bool on;
    bool bonusShown;
    bool successShown;
    bool bonusFading;
    bool successFading;
    int32_t progress;
    int32_t teamProgress;
    int32_t goal;
    int32_t goalPerLap[missionKindCount];
};
CLIENT_OFFSET(Missions, kind, 404);
CLIENT_OFFSET(Missions, wonFirstPlace, 412);
CLIENT_SIZE(Missions, 444);

inline constexpr Global<Ptr32<Missions>> theMissions{0x9e90e4};

struct MissionTexture {
    Ptr32<IDirect3DTexture9> Missions::*slot;
    int32_t width;
    int32_t height;
    const char* path;
};

inline constexpr MissionTexture missionTextures[] = {
    {&Missions::guide, 184, 168, "./Media/Interface/Mission/HelpGirl.png"},
    {&Missions::taskPanel, 200, 600, "./Media/Interface/Mission/[%c]MissionText(176X133).png"},
    {&Missions::digits, 210, 27, "./Media/Interface/Mission/MissionPreFont(21X27).png"},
    {&Missions::resultDigits, 270, 30, "./Media/Interface/Mission/MissionResultFont(27X30).png"},
    {&Missions::progressFrame, 245, 66, "./Media/Interface/Mission/MissionResult1.png"},
    {&Missions::successPicture, 225, 250, "./Media/Interface/Mission/[%c]MissionSuccess.png"},
    {&Missions::bonusPicture, 212, 212, "./Media/Interface/Mission/[%c]Bonus.png"},
};

void loadTexturesMissions(Missions& missions);
/// Draws the mission of the coming race, the likelier the higher `setting` is, and tells the server.
void startEvent(Missions& missions, int32_t setting);
/// Clears the progress of the last race, and makes `kind` the mission of the next.
void setMission(Missions& missions, int32_t kind, int32_t setting);
/// Gives the player the mission's reward once its goal is reached.
void eventGoal(Missions& missions);
/// Once a race frame, in the overlay's sprite batch.
void missionHud(Missions& missions);
/// A count up to 999 in the mission digits, one digit at each of the three places.
void drawThreeDigitsMissions(Missions& missions, int32_t value, int32_t x0, int32_t y0, int32_t x1,
                             int32_t y1, int32_t x2, int32_t y2);
void describeMissions(ImageBuilder& image);

}  // namespace vantorel
