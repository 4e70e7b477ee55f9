/*
 * Simulates soft boxes as eight point masses and lets them hit racers. addNotice starts a
 * launcher; monkeyBalls lets launchers that are due call addObject, moves the active balls by one
 * step, then draws them and tests them against the cars. A ball's speed is not stored: it is the
 * difference between corners and previousCorners, so code that shifts a corner also changes its
 * speed. initMapObjects has to run first, and collisionMesh must point to a mesh before the
 * physics moves a ball.
 */
#include "client/game/items/monkey_balls.h"

#include "client/engine/audio/sound.h"
#include "client/engine/collision/collision.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/render/meshes.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/driving/driving_rows.h"
#include "client/game/items/weapons.h"
#include "client/game/items/word_effects.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/sound_keys.h"
#include "client/platform/d3d/d3dx_math.h"

namespace vantorel {
namespace {

/// The start-up's share of the image holds it.
constexpr ImageText fileMeshName{0x6b7a2c, "CD3DFile_Mesh"};

constexpr uint32_t launchInterval = 1000;
constexpr int32_t ballsPerLauncher = 4;
constexpr float launchHeight = 20;
constexpr float launchPush = 10;

constexpr int32_t lifetime = 400;  ///< In steps.
// Added once a corner, so eight times a step. A push of 10 reaches the first corner as 9.9 and the
// eighth as about 6.9, and has died out after some 13 steps.
constexpr float pushFadeStep = 0.01f;
constexpr float facesMargin = 200;
constexpr int32_t facesLifetime = 60;
/// Makes the first step list the faces.
constexpr int32_t facesNeverListed = 99999;
constexpr float groundFriction = 0.5f;
constexpr int32_t springPasses = 10;

constexpr float reach = 99.999996f;
constexpr float bounceSpeed = 60;
constexpr float modelScale = 4;

constexpr Global<Matrix> boxIdentity{0x9e9800};

/// Three corners a triangle, two triangles a side.
constexpr uint16_t cubeTriangles[] = {5, 4, 7, 5, 7, 6, 1, 5, 6, 1, 6, 2, 0, 1, 2, 0, 2, 3,
                                      4, 0, 3, 4, 3, 7, 4, 5, 1, 4, 1, 0, 3, 2, 6, 3, 6, 7};

// The order matters: corners 3, 1 and 4 are the neighbours of corner 0 along x, y and z, from
// which step takes the model's axes, and springs uses the same numbers.
constexpr Vec3 unitCorners[MonkeyBall::cornerCount] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0},
                                                       {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
/// The twelve edges, and a diagonal of each side.
constexpr int32_t springs[MonkeyBall::springCount][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                                         {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7},
                                                         {0, 2}, {2, 7}, {1, 4}, {3, 4}, {1, 6}, {5, 7}};

void launch(MonkeyBalls& balls, BallLauncher& launcher) {
    if (launcher.slot == app().localSlot)
        playPlainSound("WAV/item-monkyball-apply.wav", monkeyBallLaunchSoundKey.get());
    const RacerRecord& racer = racerAt(launcher.slot);
    // The point passed is a corner of the box, not its middle: with edges of 100 the centre starts
    // 50 units further along each world axis, whichever way the car faces.
    addObject(balls, balls.launchLook, racer.position + racer.axes.up * launchHeight,
              racer.axes.look * -launchPush, launcher.slot, launcher.value);
    // A launch counts even when addObject found the pool full. The fourth makes 4 < 4 false and
    // frees the launcher.
    launcher.active = ++launcher.launches < ballsPerLauncher;
}

/// The push fades from one corner to the next, which makes the ball tumble.
void moveCorners(MonkeyBall& ball) {
    for (int index = 0; index < MonkeyBall::cornerCount; ++index) {
        if (ball.pushFade < 1.0f)
            ball.pushFade += pushFadeStep;
        ball.push = ball.push + (Vec3{} - ball.push) * ball.pushFade;
        Vec3& corner = ball.corners[index];
        // The new place is twice the current one minus the one before, plus push and gravity. A
        // corner that went from 98 to 100 goes on to 102 if nothing acts on it.
        const Vec3 previous = std::exchange(ball.previousCorners[index], corner);
        corner = corner * 2 - previous + ball.push + ball.gravity;
    }
    // Taken before the ground test and the springs move the corners, so the ball is drawn and
    // tested against cars at this earlier mean.
    ball.centre = {};
    for (const Vec3& corner : ball.corners)
        ball.centre += corner * 0.125f;
}

void listFaces(MonkeyBall& ball, const CollisionMesh& mesh, const Matrix& world) {
    // A ball rolls some 10 units a step: listed only every 60 steps, its faces would lie far behind it,
    // it would sink through the road, and the next list would throw it high into the air.
    if (ball.facesAge++ <= facesLifetime - 1 && distance(ball.centre, ball.facesCentre) < facesMargin / 2)
        return;
    // A list serves for 60 steps, at ages 0 to 59, or until the ball has gone 100 units, half the
    // margin. The other half keeps the faces around the ball in the list until then.
    ball.facesAge = 0;
    ball.facesCentre = ball.centre;
    facesNear(ball.centre, facesMargin, ball.faces, world, mesh);
}

void restOnGround(MonkeyBall& ball) {
    // The ray starts above the centre, not at the corner, so that a corner already below the road
    // still meets the face over it.
    const float probeHeight = ball.centre.y + 10;
    for (int index = 0; index < MonkeyBall::cornerCount; ++index) {
        Vec3& corner = ball.corners[index];
        const float ground =
            probeHeight - rayHitFaces(*theWorld, {corner.x, probeHeight, corner.z}, {0, -1, 0}, ball.faces);
        if (corner.y < ground) {
            // Halves the way from the previous place, which acts as friction because that way is
            // the speed: 0 to 8 becomes 0 to 4. The height is then replaced by the ground's.
            corner = mix(corner, ball.previousCorners[index], groundFriction);
            corner.y = ground;
        }
    }
}

void relaxSprings(MonkeyBall& ball) {
    for (int spring = 0; spring < MonkeyBall::springCount; ++spring) {
        Vec3& start = ball.corners[ball.springStarts[spring]];
        Vec3& end = ball.corners[ball.springEnds[spring]];
        const Vec3 span = end - start;
        const float rest = ball.restLengths[spring] * ball.restLengths[spring];
        // Zero at rest length, where the fraction is one half; `rest` is the squared length, which
        // saves a square root. A spring of 100 stretched to 110 gives 10000 / 22100 - 0.5, about
        // -0.048, so both ends move some 5.2 units inwards. Each correction disturbs the springs
        // that share a corner, hence the repeated passes.
        const Vec3 correction = span * (rest / (dot(span, span) + rest) - 0.5f);
        start -= correction;
        end += correction;
    }
}

void step(MonkeyBall& ball, const CollisionMesh& mesh, const Matrix& world) {
    moveCorners(ball);
    listFaces(ball, mesh, world);
    // Toggles, so the ground is tested in alternate steps, while the springs run in both.
    ball.groundTested = !ball.groundTested;
    if (ball.groundTested)
        restOnGround(ball);
    for (int32_t pass = 0; pass < springPasses; ++pass)
        relaxSprings(ball);

    // The edges from corner 0 give the axes. They are normalised one by one and not squared up, so
    // a deformed box also skews the model.
    for (int axis = 0; const int corner : {3, 1, 4})
        ball.world.setAxis(axis++, normalized(ball.corners[corner] - ball.corners[0]));
    ball.world.setPosition(ball.centre);
    ball.moved = true;
}

void hitPlayer(int32_t owner) {
    // A hit that the shield takes ends here, but the ball is gone all the same: hitCars has
    // already switched it off.
    if (shieldTakesHit(owner))
        return;
    showWord(app().localSlot, Word::Hit);
    localRacer().hitPoints -= app().car.damage.monkeyBall;
    reportHit(weaponKind::monkeyBall, owner);
    knockBack(bounceSpeed);
}

/// One ball can hit several cars at once.
void hitCars(MonkeyBall& ball) {
    for (const RacerRecord& racer : racers()) {
        const int32_t slot = slotOf(racer);
        if (slot >= app().slotCount || !racer.inUse || slot == ball.owner || inSameTeam(slot, ball.owner) ||
            distance(ball.centre, racer.position) >= reach)
            continue;
        ball.active = false;
        playEffectAt(*theExplosion, ball.centre);
        playSound(*theSound, monkeyBallRumbleSoundKey.get(), false, &racer.position, false, 0, 0,
                  StreamKind::Flat, "WAV/item-monkyball-rumble.wav", SoundClass::Effect);
        if (slot == app().localSlot)
            hitPlayer(ball.owner);
        else
            bots::itemHit(slot, weaponKind::monkeyBall, ball.owner);
    }
}

void drawBall(MonkeyBall& ball, bool seeThrough) {
    const Matrix world = scalingMatrix(modelScale) * ball.world;
    theDevice->SetTransform(D3DTS_WORLD, world);
    ball.lastDrawnAt = world.position();
    if (seeThrough) {
        theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
        theDevice->SetRenderState(D3DRS_ZWRITEENABLE, false);
    }
    drawEffectMesh(*ball.model);
    if (seeThrough)
        theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    resetWorldTransform();
}

void makeCube(MonkeyBalls& balls) {
    IDirect3DDevice9& device = *theDevice;
    constexpr uint32_t positionAndTexture = D3DFVF_XYZ | D3DFVF_TEX1;
    device.CreateVertexBuffer(160, 0, positionAndTexture, D3DPOOL_MANAGED, balls.cubeVertices);
    if (FAILED(device.CreateIndexBuffer(sizeof cubeTriangles, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                        balls.cubeIndices)))
        return;
    std::ranges::copy(cubeTriangles, balls.cubeIndices->lock<uint16_t>().begin());
    balls.cubeIndices->Unlock();
}

}  // namespace

MonkeyBalls& constructBox(MonkeyBalls& balls) {
    for (D3DMESH& mesh : balls.meshes)
        client::namedObject(mesh, fileMeshName.get());
    return balls;
}

void initMapObjects(MonkeyBalls& balls) {
    resetPool(balls);
    *boxIdentity = Matrix::identity();
    balls.identity = boxIdentity.get();
    clearMonkeyBalls(balls);
    makeCube(balls);
    loadDrawableMesh(balls.meshes[hostileBall], "./Media/Model/Box/box.x");
    loadDrawableMesh(balls.meshes[friendlyBall], "./Media/Model/Box/BoxMyteam.X");
    // The kinds point into this MonkeyBalls, so it must stay where it is once set up. Gravity is
    // added once a step: a falling ball gains 0.05 units a step, 0.5 after ten.
    for (const BallLook look : {hostileBall, friendlyBall})
        balls.kinds[look] = {.size = {100, 100, 100}, .model = &balls.meshes[look], .gravity = -0.05f};
}

void clearMonkeyBalls(MonkeyBalls& balls) {
    deactivate<BallLauncher>(balls.launchers);
    clearFlags(balls);
}

void addNotice(MonkeyBalls& balls, int32_t slot, int32_t value) {
    BallLauncher* launcher = firstInactive<BallLauncher>(balls.launchers);
    if (!launcher)
        return;
    *launcher = {.active = true, .launchedAt = 0, .value = value, .slot = slot, .launches = 0};
    balls.launchLook = isFriendly(slot) ? friendlyBall : hostileBall;
}

void addObject(MonkeyBalls& balls, BallLook look, Vec3 corner, Vec3 push, int32_t owner, int32_t value) {
    MonkeyBall* ball = takeFreeEntry(balls);
    if (!ball)
        return;
    const BallKind& kind = balls.kinds[look];
    for (int index = 0; const Vec3& unit : unitCorners)
        ball->corners[index++] =
            corner + Vec3{unit.x * kind.size.x, unit.y * kind.size.y, unit.z * kind.size.z};
    // Equal places mean no speed, so push and gravity alone set a new ball moving; places left
    // from the entry's last use would fling it away.
    std::ranges::copy(ball->corners, ball->previousCorners);
    for (int index = 0; const auto& [start, end] : springs) {
        ball->springStarts[index] = start;
        ball->springEnds[index] = end;
        ball->restLengths[index++] = distance(ball->corners[start], ball->corners[end]);
    }
    ball->model = kind.model;
    ball->gravity = {0, kind.gravity, 0};
    ball->push = push;
    ball->pushFade = 0;
    ball->clearedByAdd = 0;
    ball->steps = 0;
    ball->facesAge = facesNeverListed;
    ball->owner = owner;
    ball->value = value;
}

void monkeyBallPhysics(MonkeyBalls& balls) {
    for (MonkeyBall& ball : activeEntries(balls)) {
        // Steps 1 to 400 move the ball; the 401st ends it with an explosion where it is, and hits
        // no car.
        ball.active = ++ball.steps <= lifetime;
        if (ball.active) {
            step(ball, *balls.collisionMesh, *balls.identity);
        } else {
            ball.steps = 0;
            playEffectAt(*theExplosion, ball.centre);
        }
    }
}

void monkeyBalls(MonkeyBalls& balls) {
    for (BallLauncher& launcher : balls.launchers)
        if (launcher.active && takeStep(launcher.launchedAt, launchInterval))
            launch(balls, launcher);
    // Runs before the drawing, because addObject sets no world matrix: a ball launched in this
    // frame gets its own in its first step.
    monkeyBallPhysics(balls);
    for (MonkeyBall& ball : activeEntries(balls)) {
        // Depth writing stays off for what the frame draws after the balls.
        drawBall(ball, true);
        hitCars(ball);
        ball.moved = false;
    }
}

void drawObjects(MonkeyBalls& balls) {
    for (MonkeyBall& ball : activeEntries(balls))
        drawBall(ball, false);
}

}  // namespace vantorel
