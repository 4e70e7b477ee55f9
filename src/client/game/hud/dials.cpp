#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

using enum HudPicture;

constexpr Global<float> engineNeedleAngle{0x9e9530};
constexpr Global<float> speedNeedleAngle{0x9e9518};
constexpr Global<Vec3> previousPosition{0x9e9520};
constexpr Global<bool> frameRateInSpeedometer{0x9e9511};

/// Radians clockwise from pointing left.
constexpr float restAngle = -0.8038980f;
constexpr float fullScaleAngle = 3.9448841f;

constexpr float highestEngineSpeed = 65;
/// The move in a sixtieth of a second that fills the speed dial, and what the read-out then shows.
constexpr float fullScaleMove = 75;
constexpr float fullScaleSpeed = 333;

/// Moves a needle half of the way to `share` of its dial, whose centre is at `x`.
void needle(HudPicture picture, float& angle, float share, float x) {
    angle += (restAngle + share * (fullScaleAngle - restAngle) - angle) / 2;
    theSprite->SetTransform(translationMatrix(-128, -128, 0) * rotationZ(angle) *
                            translationMatrix(x, 660, 0));
    drawWhole(picture, {0, 0});
    theSprite->SetTransform(Matrix::identity());
}

}  // namespace

void speedDials(RaceHud& hud) {
    const App& game = app();
    const PlayerCar& car = *thePlayerCar;

    const float engineSpeed = std::abs(std::min(localRacer().speed, highestEngineSpeed));
    drawWhole(EngineDial, {662, 532});
    needle(EngineNeedle, *engineNeedleAngle, car.topSpeed > 0 ? engineSpeed / car.topSpeed : 0, 790);
    drawCell(Gears, {64, 64}, game.gear, {801, 565});

    const float move = length(car.frame.position - std::exchange(*previousPosition, car.frame.position));
    const float share = std::min(fullScaleMove, move / game.frameStep) / fullScaleMove;
    drawWhole(SpeedDial, {791, 532});
    needle(SpeedNeedle, *speedNeedleAngle, share, 919);

    const float shown = *frameRateInSpeedometer ? hud.frameRate : share * fullScaleSpeed;
    drawDigits(SpeedDigits, {21, 27}, static_cast<int32_t>(shown), {909, 930, 951}, 719);
}

}  // namespace vantorel
