#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/lobby/input.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

using enum HudPicture;

/// Each needle moves half of the way to its target angle every frame.
struct NeedleAngle {
    Global<float> shown;
    Global<float> target;
};
constexpr NeedleAngle engineNeedleAngle{{0x9e9530}, {0x9e9534}};
constexpr NeedleAngle speedNeedleAngle{{0x9e9518}, {0x9e951c}};
constexpr Global<Vec3> previousPosition{0x9e9520};
constexpr Global<bool> frameRateInSpeedometer{0x9e9511};
constexpr Global<uint32_t> dialsOnce{0x9e952c};
constexpr Global<int32_t> speedDigitsTop{0x9e9514};

/// The frames of the last whole second, for the read-out's frame-rate mode.
struct FrameCount {
    Global<int32_t> counting;
    Global<uint32_t> since;
    Global<int32_t> lastSecond;
};
constexpr FrameCount dialFrames{{0x9e9540}, {0x9e953c}, {0x9e9538}};

void countFrame(const FrameCount& frames) {
    ++*frames.counting;
    if (millisecondsSince(*frames.since) > 1000) {
        *frames.since = timeGetTime();
        *frames.lastSecond = std::exchange(*frames.counting, 0);
    }
}

/// Radians clockwise from pointing left.
constexpr float restAngle = -0.8038980f;
constexpr float fullScaleAngle = 3.9448841f;

constexpr float highestEngineSpeed = 65;
/// The move in a sixtieth of a second that fills the speed dial, and what the read-out then shows.
constexpr float fullScaleMove = 75;
constexpr float fullScaleSpeed = 333;

/// Moves a needle half of the way to `share` of its dial, whose centre is at `x`.
void needle(HudPicture picture, const NeedleAngle& angle, float share, float x) {
    *angle.target = restAngle + share * (fullScaleAngle - restAngle);
    *angle.shown += (*angle.target - *angle.shown) / 2;
    theSprite->SetTransform(translationMatrix(-128, -128, 0) * rotationZ(*angle.shown) *
                            translationMatrix(x, 660, 0));
    drawWhole(picture, {0, 0});
    theSprite->SetTransform(Matrix::identity());
}

}  // namespace

void speedDials(RaceHud&) {
    const App& game = app();
    const PlayerCar& car = *thePlayerCar;
    countFrame(dialFrames);

    const float engineSpeed = std::abs(std::min(localRacer().speed, highestEngineSpeed));
    drawWhole(EngineDial, {662, 532});
    needle(EngineNeedle, engineNeedleAngle, car.topSpeed > 0 ? engineSpeed / car.topSpeed : 0, 790);
    drawCell(Gears, {64, 64}, game.gear, {801, 565});

    const float move = length(car.frame.position - std::exchange(*previousPosition, car.frame.position));
    const float share = std::min(fullScaleMove, move / game.frameStep) / fullScaleMove;
    drawWhole(SpeedDial, {791, 532});
    needle(SpeedNeedle, speedNeedleAngle, share, 919);

    // The read-out's height is taken once a run; its columns follow the layout.
    if (!(*dialsOnce & 1)) {
        *dialsOnce |= 1;
        *speedDigitsTop = game.layoutOffsetX + 719;
    }
    const int32_t shown =
        *frameRateInSpeedometer ? *dialFrames.lastSecond : static_cast<int32_t>(share * fullScaleSpeed);
    const int32_t left = game.layoutOffsetX + 909;
    drawDigits(SpeedDigits, {21, 27}, shown, {left, left + 21, left + 42}, *speedDigitsTop);
}

}  // namespace vantorel
