/*
 * Runs the race's per-frame update on a prepared race and checks what a player would see: exhaust
 * trails, racer movement, the chase camera, the view key and targeting. The fixture gives the
 * local racer a known heading, and tests add opponents by slot. Time is frozen and moves on only
 * in steps of 20 ms, so results depend on the number of frames and not on the speed of the
 * machine. In each step the racers are updated before the camera, which looks at the result.
 */
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/game/driving/camera.h"
#include "client/game/driving/car.h"
#include "client/game/driving/frames.h"
#include "client/game/driving/racer_motion.h"
#include "client/game/hud/race_hud.h"
#include "client/host/system.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/window/keyboard.h"
#include "client/state/chat.h"
#include "client/state/graphics.h"
#include "support/race.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

constexpr Axes facingZ{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};

class RaceView : public testing::Test {
protected:
    void SetUp() override {
        test::prepareRace(true);
        initFrame(thePlayerCar->frame);
        me.axes = me.netAxes = facingZ;
    }

    // Places an opponent at rest: both sets of axes agree and the follower starts at the same
    // position, so the first frames have no leftover difference to even out.
    RacerRecord& join(int32_t slot, Vec3 position) {
        RacerRecord& racer = racerAt(slot);
        racer.inUse = true;
        racer.axes = racer.netAxes = facingZ;
        racer.position = position;
        racer.follower.place(position);
        return racer;
    }

    static void showFrames(int count) {
        while (count-- > 0) {
            freezeClock(timeGetTime() + 20);
            updateRacers(*theRacerSlots);
            updateCamera();
        }
    }

    // Bound while the fixture is constructed, before SetUp runs, so it stays right only as long as
    // prepareRace keeps the local slot and the storage of its record.
    RacerRecord& me = localRacer();
};

TEST_F(RaceView, ThePlayersPipesDrawTrailsFromTheirTipsOfTheLastFrame) {
    app().avatarsOn = true;
    app().raceRunning = true;
    theRaceHud->countdownState = countdownOver;
    theLineLaser->capacity = std::ssize(theLineLaser->entries);
    const auto activeBeams = [] {
        std::vector<Beam> beams;
        for (const Beam& beam : theLineLaser->entries) {
            if (beam.active)
                beams.push_back(beam);
        }
        return beams;
    };
    // Kart 0 has two pipes and kart 1009 has one, which decides whether pair or single is read
    // below.
    for (const int32_t kart : {0, 1009}) {
        me.outfit.codes[kartSlot] = kart;
        me.netPosition = {0, 0, 0};
        showFrames(1);
        // A copy, because the next frame overwrites the entry; the later read can be a reference.
        const ExhaustPipes before = theEngineEffect->racers[app().localSlot];
        // Beams of the first frame are switched off, so those counted below were all made by the
        // second.
        for (Beam& beam : theLineLaser->entries)
            beam.active = false;
        me.netPosition = {0, 0, 500};
        showFrames(1);
        const ExhaustPipes& after = theEngineEffect->racers[app().localSlot];
        const std::vector<Beam> beams = activeBeams();
        if (kart == 1009) {
            ASSERT_EQ(beams.size(), 1u);
            EXPECT_EQ(beams[0].from, before.single.position());
            EXPECT_EQ(beams[0].to, after.single.position());
        } else {
            ASSERT_EQ(beams.size(), 2u);
            EXPECT_EQ(beams[0].from, before.pair[0].position());
            EXPECT_EQ(beams[1].to, after.pair[1].position());
        }
    }
}

TEST_F(RaceView, RacersWaitOnTheGridAndThenFollowTheirSignals) {
    RacerRecord& other = join(2, {900, 0, 900});
    other.startPlace = {100, 50, 0};
    // At this state racers are still held at startPlace, which is why the position given to join
    // is not where the racer ends up. One state later they are free to move.
    theRaceHud->countdownState = lastHeldCountdownState;
    showFrames(1);
    EXPECT_EQ(other.position, other.startPlace);

    ++theRaceHud->countdownState;
    other.follower.follow(other.startPlace, {0, 0, 1000});
    other.keys.right = true;
    showFrames(50);
    EXPECT_NEAR(other.position.z, 1000, 25);
    // Holding right turns the racer 0.01 radians a frame, so 50 frames give 0.5. The angle is
    // atan2(x, z) because a heading of zero looks along z.
    EXPECT_NEAR(std::atan2(other.netAxes.look.x, other.netAxes.look.z), 50 * 0.01f, 1e-4f);
    // The drawn car sits 10 units above the racer's logical position.
    EXPECT_LT(distance(other.world.position(), other.position + Vec3{0, 10, 0}), 0.01f);
    // Its draw adds the racer's position to the shadow's matrix, which puts it under the car.
    const Matrix shadow = theShadows->entries[2].orientation * translationMatrix(other.position);
    EXPECT_LT(distance(shadow.position(), other.position), 0.01f);
}

TEST_F(RaceView, TheChaseCameraSettlesBehindAndAboveTheCar) {
    me.netPosition = {10, 100, 1000};
    showFrames(600);
    Matrix view{};
    theDevice->GetTransform(D3DTS_VIEW, &view);
    // The view matrix maps the world to the camera, so its inverse holds the camera's own place
    // and axes.
    const Matrix camera = inverted(view);
    // With the car at (10, 100, 1000) this comes to (10, 167.5, 887.5): 67.5 above and 112.5
    // behind. The 600 frames, 12 seconds of game time, let the camera's easing die out.
    EXPECT_LT(distance(camera.position(), {10, 100 + 59.5f + 8, 1000 - 62.5f - 50}), 0.1f);
    EXPECT_GT(camera.axis(2).z, 0.999f);
}

TEST_F(RaceView, AFreeFrameTurnsUpOrDownButNeverToTheVertical) {
    MoveFrame frame{};
    initMoveFrame(frame);
    pitchLimited(frame, 0.5f);
    EXPECT_NEAR(std::abs(frame.frame.look.y), std::sin(0.5f), 1e-5f);

    // A turn past the vertical is turned back.
    const Vec3 look = frame.frame.look, up = frame.frame.up;
    // Added to the 0.5 already turned, this makes 1.5707964, just at the edge of a quarter turn,
    // so look and up must both stay as they were.
    pitchLimited(frame, 1.0707964f);
    EXPECT_LT(distance(frame.frame.look, look), 1e-5f);
    EXPECT_LT(distance(frame.frame.up, up), 1e-5f);
}

TEST_F(RaceView, TheViewKeyLooksBackOnceInAFifthOfASecondAndNotWhileTyping) {
    window::setKey('C', true);
    chatState().main.chatTyping = true;
    showFrames(1);
    EXPECT_EQ(app().cameraMode, CameraMode::Chase);
    chatState().main.chatTyping = false;
    // The key is held throughout. These 11 frames span 220 ms, enough for the look back to come
    // round again on the last of them, and the frame after that is back in Chase.
    showFrames(11);
    EXPECT_EQ(app().cameraMode, CameraMode::Reverse);
    showFrames(1);
    EXPECT_EQ(app().cameraMode, CameraMode::Chase);
}

TEST_F(RaceView, TheTargetIsTheOpponentNearestToTheSightsWithinRange) {
    // With an identity view the camera stands at the origin looking along z, so the positions
    // below are also positions relative to the sights.
    theDevice->SetTransform(D3DTS_VIEW, Matrix::identity());
    join(1, {100, -50, 2000});
    join(2, {0, -50, 2000}).team = 0;
    join(3, {-8, -90, 3800});
    join(4, {0, 0, -500});
    findTarget();
    EXPECT_EQ(me.target, 2);
    EXPECT_TRUE(app().targetLocked);

    app().rules.teamRace = true;
    racerAt(1).team = 1;
    findTarget();
    // Having no target is expressed by the player's own slot, so targetLocked has to be read along
    // with it.
    EXPECT_EQ(me.target, app().localSlot);
    EXPECT_FALSE(app().targetLocked);
}

}  // namespace
}  // namespace vantorel
