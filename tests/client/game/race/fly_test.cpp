// Flying in place of driving: the keys' rates, their limits, and what ends in the racer record.

#include "client/game/driving/fly_mode.h"
#include "client/game/driving/frames.h"
#include "client/platform/d3d/vector_math.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/shell_globals.h"
#include "support/race.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantorel {
namespace {

using window::setKey;

// The flight speed lives in the game's own memory and not in the Flyer, so it is read by its
// address.
constexpr Global<float> flightSpeed{0x9e9bbc};

class Fly : public testing::Test {
protected:
    void SetUp() override {
        test::prepareRace(false);
        *windowActive = true;
        initFrame(car.frame);
        // The flyer moves the car's own frame, so what it does can be read from car.frame.
        flyer.frame = &car.frame;
        localRacer().alive = true;
        localRacer().energy = 1000;
        app().frameStep = 1;
    }
    void TearDown() override {
        // Key states outlive the fixture, so a key left down would steer a later test. The casts
        // give the braced list a single element type, which the loop needs.
        for (const int32_t key : {int32_t{'W'}, int32_t{'A'}, int32_t{'D'}, int32_t{VK_LEFT}})
            setKey(key, false);
    }

    // This hides the game's function of the same name, so the call inside has to name the
    // namespace or it would call itself.
    void fly(int32_t frames = 1) {
        while (frames-- > 0)
            vantorel::fly(flyer);
    }

    PlayerCar& car = *thePlayerCar;
    Flyer flyer{};
};

TEST_F(Fly, ThrustSpendsFuelUpToTopSpeedAndStopsWithTheFuel) {
    setKey('W', true);
    fly();
    // The thrust of 0.01 loses 0.001 in the same frame.
    EXPECT_FLOAT_EQ(*flightSpeed, 0.009f);
    EXPECT_FLOAT_EQ(localRacer().energy, 999.9f);
    fly(2000);
    // 2000 frames at 0.009 would pass the limit of 6 long before the end, and the loss still comes
    // off it. They burn 200 units of fuel, so fuel is not what stops the climb.
    EXPECT_FLOAT_EQ(*flightSpeed, 5.999f);

    localRacer().energy = 2;
    fly();
    // With 2 units left the thrust is already off: the speed drops by 0.001 and the fuel stays as
    // it is.
    EXPECT_FLOAT_EQ(*flightSpeed, 5.998f);
    EXPECT_FLOAT_EQ(localRacer().energy, 2);
}

TEST_F(Fly, WithoutFlyControlsOnlyTheUnscaledStepsAct) {
    localRacer().alive = false;
    const Vec3 start = car.frame.position;
    setKey('W', true);
    setKey(VK_LEFT, true);
    fly();
    // Fuel is still spent although the racer is not alive, and the speed gains 0.03 instead of
    // 0.009.
    EXPECT_FLOAT_EQ(localRacer().energy, 999.9f);
    EXPECT_FLOAT_EQ(*flightSpeed, 0.03f);
    EXPECT_FLOAT_EQ(localRacer().steering, 0.009f);
    EXPECT_NEAR(std::atan2(car.frame.look.x, car.frame.look.z), -0.001f, 1e-5f);
    EXPECT_NEAR(std::hypot(car.frame.position.x - start.x, car.frame.position.z - start.z), 0.03f, 1e-4f);
}

TEST_F(Fly, StrafingBanksWithinItsLimitAndTheCraftHoversAtOneHeight) {
    car.frame.position = {500, 300, 500};
    setKey('D', true);
    fly(100);
    // The bank stops at 0.2, less 0.001 a frame. D makes it negative, while the left arrow made it
    // positive.
    EXPECT_FLOAT_EQ(localRacer().steering, -0.199f);
    // The height is set and not approached: a start at 300 ends at exactly 20.
    EXPECT_EQ(car.frame.position.y, 20);
    EXPECT_EQ(localRacer().netPosition, car.frame.position);
    EXPECT_TRUE(flyer.moved);
    EXPECT_NE(flyer.view, Matrix{});
    // Measured from the hover height, so that the drop from 300 does not count as strafing.
    EXPECT_GT(dot(car.frame.position - Vec3{500, 20, 500}, car.frame.right), 0);
}

}  // namespace
}  // namespace vantorel
