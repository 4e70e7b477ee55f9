/*
 * Brings up the client's Direct3D rendering inside a test, and offers a cleared frame with a
 * camera, a clock that moves only on request and pictures of the result. startScene has to run
 * before anything that draws or captures, because those use the global device. Device, App and
 * clock are shared by the whole process.
 */
#include "support/scene.h"

#include "client/engine/assets/asset_files.h"
#include "client/engine/effects/particles.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/start_up.h"
#include "client/engine/render/view.h"
#include "client/host/system.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/app.h"
#include "client/state/graphics.h"
#include "client/state/lobby.h"
#include "support/client.h"

#include <cstdlib>
#include <cstring>

namespace vantorel::test {

void startScene() {
    prepareClientOnce();
    // Any existing device ends the set-up here, including one that prepareRace has made.
    if (theDevice)
        return;
    // The same size as `wholeFrame`.
    app().windowWidth = 1024;
    app().windowHeight = 768;
    app().fieldOfView = 3;
    app().frameStep = 1;
    freezeClock(100'000);
    startAssetCipher();
    openTestWindow();
    initD3d();
    // The game's start gives the lobby the sprite, which the lobby's number boxes draw with, in a race too.
    lobby().sprite = Sprite9.get();
}

void beginFrame(Vec3 eye, Vec3 at, D3DCOLOR background) {
    // Depth is cleared with the colour, or shapes from the last frame would hide new ones.
    theDevice->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background);
    theDevice->SetTransform(D3DTS_VIEW, lookAtLH(eye, at, {0, 1, 0}));
    setProjectionMatrix(app().fieldOfView, worldNear, worldFar);
    setTextureAddress(D3DTADDRESS_WRAP);
    resetWorldTransform();
    blendByAlpha();
}

void startParticlesAfresh(Particles& particles) {
    while (!particles.instances.empty())
        releaseFirstModel(particles);
    destroy5bd8b0(particles);
    // Zeroing comes between the destructor and the constructor, so no field keeps a value from the
    // earlier load.
    std::memset(static_cast<void*>(&particles), 0, sizeof particles);
    construct5bd830(particles);
    startParticles(particles, theDevice.get());
}

void advanceClock(uint32_t milliseconds) {
    // Adds to the stopped time, so steps add up: from 100000, two calls with 16 lead to 100032.
    freezeClock(timeGetTime() + milliseconds);
}

DecodedImage snapshot(const std::string& name) {
    DecodedImage frame = captureFrame(theDevice.get());
    if (const char* folder = std::getenv("VANTOREL_TEST_PICTURES"))
        writePng(std::string(folder) + "/" + name + ".png", frame.width, frame.height, frame.pixels.data());
    return frame;
}

}  // namespace vantorel::test
