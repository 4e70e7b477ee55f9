/*
 * Sets the device's view transform once a frame for the racer in app().watchedSlot. updateCamera
 * serves the keys first, skips the camera modes if the time attack or item death camera returns
 * true, and otherwise runs the function of the current mode. Some modes cut: cutTo stores the view
 * in app().camera and sends it to the device unchanged. The others ease: easeView moves the shown
 * view, kept in client globals between frames, towards app().camera. cutTo leaves those globals
 * alone, so easing after a cut starts from the last eased view.
 */
#include "client/game/driving/camera.h"

#include "client/game/driving/race_keys.h"
#include "client/game/modes/item_death.h"
#include "client/game/modes/watching.h"
#include "client/host/system.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/chat.h"
#include "client/state/graphics.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr Vec3 worldUp{0, 1, 0};
/// Aiming this far ahead makes the view parallel to a direction.
constexpr float horizon = 100000;

// The view as it is shown, which trails the App's target in the modes that smooth.
constexpr Global<Vec3> shownEye{0x9e91f8};
constexpr Global<Vec3> shownLookAt{0x9e91ec};
constexpr Global<Vec3> shownUp{0x9e91e0};

// Radians, of the orbit in front of the car and of the one after the finish.
constexpr Global<float> orbitAngle{0x9e91dc};
constexpr Global<float> finishOrbitAngle{0x9e91d8};

constexpr Global<float> chaseDistance{0x9e54e8};
constexpr Global<float> chaseHeight{0x9e54ec};
constexpr Global<bool> lookingAhead{0x9e54f0};
constexpr Global<uint32_t> lastViewSwitch{0x9e9204};

void setView(const CameraView& view) {
    theDevice->SetTransform(D3DTS_VIEW, lookAtLH(view.eye, view.lookAt, view.up));
}

/// Moves the shown view by a share of the way to the App's target.
void easeView(float share) {
    // A share of 1 jumps to the target, 0 sends the old view again and 0.5 halves the gap. The
    // share counts per call and not per second, so easing is faster at a higher frame rate.
    const CameraView& target = app().camera;
    *shownEye = mix(*shownEye, target.eye, share);
    *shownUp = mix(*shownUp, target.up, share);
    *shownLookAt = mix(*shownLookAt, target.lookAt, share);
    setView({*shownEye, *shownUp, *shownLookAt});
}

void cameraModeF2(const RacerRecord& racer) {
    // The small step to the right keeps the line of sight from running exactly along the up
    // vector, where a look-at matrix has no defined right axis.
    cutTo({racer.position + racer.axes.right + racer.axes.up * 120, racer.axes.up, racer.position});
}

void cameraMode1(const RacerRecord& racer) {
    cutTo({racer.position - racer.axes.look * 1600 + worldUp * 800, worldUp,
           racer.position + racer.axes.look * horizon});
}

// Looks down from `height` with the car's heading towards the top of the screen. The offsets along
// the look vector tilt the line of sight slightly off worldUp, which the look-at matrix needs.
void topView(const RacerRecord& racer, float height) {
    cutTo({racer.position - racer.axes.look + worldUp * height, worldUp,
           racer.position + racer.axes.look * 10});
}

void cameraMode4(const RacerRecord& racer) {
    topView(racer, 1000);
}

void cameraMode7(const RacerRecord& racer) {
    topView(racer, 2500);
}

CameraView trailingView(const RacerRecord& racer) {
    App& game = app();
    const PlayerCar& car = *thePlayerCar;
    // Each call closes 2% of the gap to the car's axes, so after a sharp turn about half of it is
    // left after 34 frames. This lag swings the car's side into view.
    game.smoothedLook = mix(game.smoothedLook, racer.shown.look, 0.02f);
    game.smoothedUp = mix(game.smoothedUp, racer.shown.up, 0.02f);
    // With the starting values and settled axes the eye is 62.5 behind the car and 59.5 above it,
    // before the extras. Steering shifts it sideways by 10 per unit, against the right vector.
    const Vec3 eye = racer.shownPosition + game.smoothedLook * *chaseDistance +
                     game.smoothedUp * *chaseHeight - car.frame.right * (10 * car.steering) +
                     racer.shown.up * game.chaseExtraHeight - racer.shown.look * game.chaseExtraDistance;
    return {eye, game.smoothedUp, racer.shownPosition + game.smoothedLook * horizon};
}

void cameraModeF1(const RacerRecord& racer) {
    App& game = app();
    switch (game.cameraSubMode) {
    case CameraSubMode::Bonnet:
        game.camera = {racer.shownPosition + racer.shown.look * 100 + racer.shown.up * 20, racer.shown.up,
                       racer.shownPosition + racer.shown.look * horizon};
        return easeView(1);
    // The held sub-modes write no new target: the view stays at, or eases to, whatever
    // app().camera last received.
    case CameraSubMode::Held: return easeView(1);
    case CameraSubMode::HeldEasing: return easeView(game.chaseSmoothing);
    case CameraSubMode::Following: game.camera = trailingView(racer); return easeView(game.chaseSmoothing);
    }
    // A sub-mode without a case keeps the shown view where it is.
    easeView(0);
}

void cameraModeF3(const RacerRecord& racer) {
    // How far ahead of the car and above it the eye is, by sub-mode.
    constexpr Vec2 places[] = {{-100, 20}, {1, 36.29f}, {89.57f, 55.58f}, {135, 63}};
    const auto subMode = static_cast<size_t>(app().cameraSubMode);
    // A sub-mode past the table leaves the target as it was, and the view still jumps to it below.
    if (subMode < std::size(places)) {
        const auto& [look, up, right] = racer.axes;
        app().camera = {racer.position + look * places[subMode].x + up * places[subMode].y, up,
                        racer.position - look * horizon};
    }
    easeView(1);
}

/// Swings to and fro in front of the car.
void orbit(const RacerRecord& racer, float radius, float swing, float& angle) {
    const Vec3 driver = racer.position + racer.axes.up * 40;
    // Taken from the clock and not summed up, so the swing does not depend on the frame rate. One
    // swing to and fro takes 2 pi * 2 s, about 12.6 s; a `swing` of 0.5 reaches about 29 degrees
    // to each side.
    angle = static_cast<float>(timeGetTime() / 2000.0);
    const float yaw = swing * std::sin(angle);
    app().camera = {driver + transformNormal(racer.axes.look * radius, rotationY(yaw)), racer.axes.up,
                    driver};
    easeView(0.5f);
}

void cameraModeF4(const RacerRecord& racer) {
    orbit(racer, 160, 0.5f, *orbitAngle);
}

void cameraModeAfterFinish(const RacerRecord& racer) {
    orbit(racer, 80, 1, *finishOrbitAngle);
}

void readCameraKeys() {
    App& game = app();
    constexpr std::pair<int32_t, CameraMode> modeKeys[] = {{VK_F1, CameraMode::Chase},
                                                           {VK_F2, CameraMode::Overhead},
                                                           {VK_F3, CameraMode::Reverse},
                                                           {VK_F4, CameraMode::Orbit}};
    for (const auto& [key, mode] : modeKeys) {
        if (raceKey(key))
            game.cameraMode = mode;
    }

    const bool mayLookBack = game.raceRunning && !game.freeView && !chatState().main.chatTyping;
    // A held key flips the view at most once in 200 ms. The unsigned difference stays right when
    // the millisecond clock wraps.
    if (mayLookBack && raceKey('C') && timeGetTime() - *lastViewSwitch > 200) {
        *lastViewSwitch = timeGetTime();
        *lookingAhead = !*lookingAhead;
        // lookingAhead starts true, so the first press looks back.
        game.cameraMode = *lookingAhead ? CameraMode::Chase : CameraMode::Reverse;
    }
}

}  // namespace

void cutTo(const CameraView& view) {
    app().camera = view;
    setView(view);
}

void updateCamera() {
    readCameraKeys();
    timeAttack::input();
    itemDeath::input();
    if (timeAttack::spectateCamera() || itemDeath::droneCamera())
        return;

    const RacerRecord& racer = racerAt(app().watchedSlot);
    switch (app().cameraMode) {
    case CameraMode::Overhead: return cameraModeF2(racer);
    case CameraMode::FarChase: return cameraMode1(racer);
    case CameraMode::Chase: return cameraModeF1(racer);
    case CameraMode::Reverse: return cameraModeF3(racer);
    case CameraMode::Top: return cameraMode4(racer);
    case CameraMode::HighTop: return cameraMode7(racer);
    case CameraMode::Orbit: return cameraModeF4(racer);
    case CameraMode::AfterFinish: return cameraModeAfterFinish(racer);
    }
}

void describeCamera(ImageBuilder& image) {
    image.set(chaseDistance, -62.5f);
    image.set(chaseHeight, 59.5f);
    image.set(lookingAhead, true);
}

}  // namespace vantorel
