/*
 * Races whole tracks with an automatic pilot to show that they can be driven from start to finish.
 * Each frame lets the pilot set the keys, lets a test override keys or speed, and then steps the
 * race; that order matters, because the pilot would undo a change made before it. Speeds from
 * before and after a step reveal wall hits, and the race log reveals cars that were put back.
 */
#include "client/game/track/checkpoints.h"
#include "client/game/track/map_definitions.h"
#include "client/game/track/race_log.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/virtual_keys.h"
#include "client/runtime/c_runtime.h"
#include "support/client.h"
#include "support/race.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

struct Drive {
    int frames = 0;
    int wallHits = 0;
    int wrongWayFrames = 0;
    int jumps = 0;
    int mostNearFaces = 0;
    bool staysOnMinimap = true;
};

// Needs a map with known minimap corners, since value() throws without them. The point has to stay
// more than 4 inside each edge of the picture.
bool isOnMinimap(Vec3 position) {
    const auto [first, second] = minimapCorners(app().mapIndex).value();
    const Minimap minimap{{}, {first.x, 0, first.y}, {second.x, 0, second.y}};
    const Vec2 point = minimapPoint(minimap, app().mapIndex, position) - minimapPictureAt;
    return std::min(point.x, point.y) > 4 && std::max(point.x, point.y) < minimapSize - 4;
}

Drive driveToFinish(int mostFrames) {
    Drive drive;
    const PlayerCar& car = *thePlayerCar;
    // Stops at the finish or after the given number of frames, so callers must check for
    // themselves that the race was finished.
    for (; !localRacer().finished && drive.frames < mostFrames; ++drive.frames) {
        const float speed = car.speed;
        const bool flying = app().jumpPadFlight;
        test::pilotCar();
        test::stepRace();
        // A drop from over 5 to under 1 within one frame is taken as a wall hit, as braking does
        // not slow the car that fast.
        drive.wallHits += speed > 5 && car.speed < 1;
        drive.wrongWayFrames += app().wrongWay;
        // Counts the frame in which a flight begins, not the frames spent in the air.
        drive.jumps += !flying && app().jumpPadFlight;
        drive.mostNearFaces = std::max(drive.mostNearFaces, car.nearFaces.count);
        drive.staysOnMinimap &= isOnMinimap(car.frame.position);
    }
    return drive;
}

class SampleTrack : public testing::TestWithParam<std::tuple<int32_t, bool>> {};

TEST_P(SampleTrack, APlainPilotFinishesTwoCleanLaps) {
    constexpr int laps = 2;
    const auto [mapIndex, itemRace] = GetParam();
    test::prepareRace(itemRace);
    // Installed before the race starts, so that the log text covers the start as well as the
    // drive.
    installRaceLog();
    ASSERT_TRUE(test::startRaceOn(mapIndex, laps)) << test::logText();

    // Allows 60 seconds a lap at 60 frames a second: 7200 frames for two laps.
    const Drive drive = driveToFinish(laps * 60 * 60);
    const double lapSeconds = drive.frames / 60.0 / laps;
    RecordProperty("lap_seconds", std::to_string(lapSeconds));
    EXPECT_TRUE(localRacer().finished) << "stuck at checkpoint " << localRacer().checkpoint;
    // Together with the frame limit, this keeps an average lap between 35 and 60 seconds.
    EXPECT_GT(lapSeconds, 35);
    EXPECT_EQ(drive.wallHits, 0);
    EXPECT_EQ(drive.wrongWayFrames, 0);
    // Each built-in track is expected to have one jump pad flight a lap.
    EXPECT_EQ(drive.jumps, laps);
    EXPECT_LT(drive.mostNearFaces, 200);
    EXPECT_TRUE(drive.staysOnMinimap);
    EXPECT_EQ(test::logText().find("after reset"), std::string::npos);
}

// Range leaves out its end, so this covers maps 0 to builtInMapCount - 1, each as a speed race and
// as an item race.
INSTANTIATE_TEST_SUITE_P(Maps, SampleTrack,
                         testing::Combine(testing::Range(0, builtInMapCount), testing::Bool()));

TEST(SampleTracks, ACarTooSlowForTheJumpIsPutBackBeyondIt) {
    test::prepareRace(false);
    installRaceLog();
    ASSERT_TRUE(test::startRaceOn(2, 1));
    for (int frame = 0; frame < 60 * 400 && !localRacer().finished; ++frame) {
        test::pilotCar();
        // Released after the pilot has run, so its gear shifts do not reach the race.
        window::setKey('A', false);
        thePlayerCar->speed = std::min(thePlayerCar->speed, 5.0f);
        test::stepRace();
    }
    EXPECT_TRUE(localRacer().finished);
    const std::string log = test::logText();
    EXPECT_NE(log.find("after reset"), log.npos);
    // The first and last match being the same means that the car was put back exactly once; a
    // return short of the jump would repeat.
    EXPECT_EQ(log.find("after reset"), log.rfind("after reset"));
}

TEST(SampleTracks, ARecklessDriverStaysBetweenTheWalls) {
    test::prepareRace(true);
    // Nine laps at over 35 seconds each take more than 315 seconds, so the race outlasts the 300
    // driven here.
    ASSERT_TRUE(test::startRaceOn(5, 9));
    const PlayerCar& car = *thePlayerCar;
    int wallHits = 0;
    int32_t swerve = 0;
    for (int frame = 0; frame < 60 * 300; ++frame) {
        if (frame % 70 == 0)
            swerve = crt::rand() % 4;
        test::pilotCar();
        // Draws 0 and 1 hold the wheel left or right for 70 frames, and 2 and 3 leave the steering
        // to the pilot. Both arrows are set, or the pilot's own arrow would stay down beside the
        // swerve.
        if (swerve < 2) {
            window::setKey(VK_LEFT, swerve == 0);
            window::setKey(VK_RIGHT, swerve == 1);
        }
        const float speed = car.speed;
        test::stepRace();
        wallHits += speed > 5 && car.speed < 1;
        // Off the side of the road there is nothing to land on.
        ASSERT_TRUE(car.airborne || car.fallSpeed > -15) << "fell off in frame " << frame;
    }
    // Shows that the swerves really reached the walls; without hits, the check above would prove
    // little.
    EXPECT_GT(wallHits, 20);
}

}  // namespace
}  // namespace vantorel
