#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/lobby/input.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

#include <algorithm>
#include <cmath>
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

/// The needles' angles run from -`restOffset` at 0 to `fullScaleAngle` at full scale, as the client's data
/// keeps them.
constexpr Global<float> restOffset{0x9e5530}, fullScaleAngle{0x9e5534};
constexpr Global<int32_t> speedDigitWidth{0x9e552c};

constexpr float highestEngineSpeed = 65;
/// The move in a sixtieth of a second that fills the speed dial, and what the read-out then shows.
constexpr float fullScaleMove = 75;
constexpr float fullScaleSpeed = 333;

/// Moves a needle half of the way to `share` of its dial, whose centre is at `x`.
void needle(HudPicture picture, const NeedleAngle& angle, float share, float x) {
    *angle.target = share * (*fullScaleAngle + *restOffset) - *restOffset;
    *angle.shown += 0.5f * (*angle.target - *angle.shown);
    Sprite9->SetTransform(translationMatrix(-128, -128, 0) * rotationZ(*angle.shown) *
                          translationMatrix(x, 660, 0));
    drawWhole(picture, {0, 0});
    Sprite9->SetTransform(Matrix::identity());
}

/// How far the car went since the last frame.
float moveSinceLastFrame(const Vec3& position) {
    const Vec3 before = std::exchange(*previousPosition, position);
    const long double dx = position.x - before.x, dy = position.y - before.y, dz = position.z - before.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

}  // namespace

void speedDials(RaceHud&) {
    const App& game = app();
    const PlayerCar& car = *thePlayerCar;
    countFrame(dialFrames);

    const float engineSpeed = std::abs(std::min(localRacer().speed, highestEngineSpeed));
    drawWhole(EngineDial, {662, 532});
    // A car without a top speed would turn the needle by an infinite angle.
    needle(EngineNeedle, engineNeedleAngle, car.topSpeed > 0 ? engineSpeed / car.topSpeed : 0, 790);
    drawCell(Gears, {64, 64}, game.gear, {801, 565});

    drawWhole(SpeedDial, {791, 532});
    // The move is counted per sixtieth of a second: at a lower frame rate the car goes further in each frame,
    // and the needle and the read-out would show it faster than it goes (the read-out, divided only after its
    // cut, would show a car at full speed slower).
    float move = moveSinceLastFrame(car.frame.position) / game.frameStep;
    if (move > fullScaleMove)
        move = fullScaleMove;
    needle(SpeedNeedle, speedNeedleAngle, std::abs(move) / fullScaleMove, 919);

    // The read-out's height is taken once a run; its columns follow the layout.
    if (!(*dialsOnce & 1)) {
        *dialsOnce |= 1;
        *speedDigitsTop = game.layoutOffsetX + 719;
    }
    const int32_t speed = std::min(static_cast<int32_t>(std::abs(move / fullScaleMove) * fullScaleSpeed),
                                   int32_t(fullScaleSpeed));
    int32_t shown = speed;
    if (*frameRateInSpeedometer)
        shown = *dialFrames.lastSecond;
    const int32_t width = *speedDigitWidth;
    const int32_t left = game.layoutOffsetX + 909;
    drawDigits(SpeedDigits, {width, 27}, shown, {left, left + width, left + 2 * width}, *speedDigitsTop);
}

void describeDials(ImageBuilder& image) {
    image.set(restOffset, 0.8038980f);
    image.set(fullScaleAngle, 3.9448841f);
    image.set(speedDigitWidth, 21);
}

}  // namespace vantorel
