/*
 * Fires the cloud weapon and shows its effect on those it reaches: thick fog on the track and a
 * pale veil over the screen. cloudHit only notes the request and the end time; cloudFrame later
 * swaps the device's fog for the cloud's and puts the track's back when time is up. drawCloudVeil
 * reads the same end time for its opacity and leaves the device states as it found them.
 * clearCloud ends everything early.
 */
#include "client/game/items/cloud.h"

#include "client/engine/render/device_states.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/weapons.h"
#include "client/game/online/peer_signals.h"
#include "client/host/log.h"
#include "client/host/system.h"

#include <optional>

namespace vantorel {
namespace {

// Milliseconds.
constexpr int32_t cloudTime = 3000;
// The veil thickens over the first 250 ms and thins over the last 700.
constexpr int32_t veilRiseTime = 250;
constexpr int32_t veilFallTime = 700;

// Below 255, so the track stays faintly visible even at the thickest.
constexpr int32_t thickestVeil = 224;
constexpr D3DCOLOR veilColour = 0xd8dce0;

template <size_t Count>
using States = std::array<RenderState, Count>;

// Render states take 32-bit integers, so the distances are passed as the bit patterns of their
// floats. D3DRS_FOGENABLE is not in the set: the cloud changes the look of the fog but does not
// switch it on.
constexpr States<3> cloudFog{{{D3DRS_FOGSTART, std::bit_cast<uint32_t>(0.0f)},
                              {D3DRS_FOGEND, std::bit_cast<uint32_t>(800.0f)},
                              {D3DRS_FOGCOLOR, 0xffd0d4d8}}};
// Fog is off here so that the cloud's own fog does not tint the veil, and depth is neither tested
// nor written, so the veil covers everything drawn before it.
constexpr States<7> veilStates{{{D3DRS_ALPHABLENDENABLE, true},
                                {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                                {D3DRS_ZENABLE, false},
                                {D3DRS_LIGHTING, false},
                                {D3DRS_FOGENABLE, false},
                                {D3DRS_ZWRITEENABLE, false}}};

struct StageState {
    D3DTEXTURESTAGESTATETYPE type;
    uint32_t value;
};
using StageStates = std::array<StageState, 4>;
// Makes stage 0 take colour and alpha from the vertices alone, whatever texture operation was set
// before.
constexpr StageStates diffuseOnly{{{D3DTSS_COLOROP, D3DTOP_SELECTARG1},
                                   {D3DTSS_COLORARG1, D3DTA_DIFFUSE},
                                   {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                                   {D3DTSS_ALPHAARG1, D3DTA_DIFFUSE}}};

// Set by cloudHit and used up by cloudFrame, which alone applies the cloud's fog to the device.
bool fogRequested = false;
uint32_t fogEnd = 0;                ///< GetTickCount; 0 while there is no cloud.
std::optional<States<3>> trackFog;  ///< While the cloud's fog stands in for it.

// These set states and answer what they were.

template <size_t Count>
States<Count> swapStates(States<Count> states) {
    // Works on its own copy: each value is replaced by the one the device held, so passing the
    // result back in restores the former states.
    for (auto& [type, value] : states) {
        const uint32_t wanted = value;
        theDevice->GetRenderState(type, &value);
        theDevice->SetRenderState(type, wanted);
    }
    return states;
}

StageStates swapStates(StageStates states) {
    for (auto& [type, value] : states) {
        const uint32_t wanted = value;
        theDevice->GetTextureStageState(0, type, &value);
        theDevice->SetTextureStageState(0, type, wanted);
    }
    return states;
}

int32_t timeLeft() {
    // The signed difference stays right when the tick count wraps: an end of 0x100 at tick
    // 0xffffff00 leaves 512 ms. Once the end has passed it is zero or negative.
    return static_cast<int32_t>(fogEnd - GetTickCount());
}

// The cloud's set serves only as the list of types; its values are overwritten with the device's
// present ones.
States<3> fogStates() {
    States<3> states = cloudFog;
    for (auto& [type, value] : states)
        theDevice->GetRenderState(type, &value);
    return states;
}

void setStates(const States<3>& states) {
    for (const auto& [type, value] : states)
        theDevice->SetRenderState(type, value);
}

void fillScreen(D3DCOLOR colour) {
    struct Vertex {
        Vec4 position;
        D3DCOLOR colour;
    };
    D3DVIEWPORT9 viewport{};
    theDevice->GetViewport(&viewport);
    const auto width = static_cast<float>(viewport.Width);
    const auto height = static_cast<float>(viewport.Height);
    // Corners in screen pixels, already transformed, in strip order so that two triangles cover
    // the viewport.
    const Vertex corners[] = {{{0, 0, 0, 1}, colour},
                              {{width, 0, 0, 1}, colour},
                              {{0, height, 0, 1}, colour},
                              {{width, height, 0, 1}, colour}};
    theDevice->SetTexture(0, nullptr);
    theDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    theDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(Vertex));
}

}  // namespace

void fireCloud() {
    cloudFired();
}

// The local side of firing: tells the peers when online, then the bots and the race display. The
// firer gets no fog from this call.
void cloudFired() {
    if (!extraWeaponsOn())
        return;
    const int32_t me = app().localSlot;
    if (app().netMode)
        sendItemAttack(gameClient(), {weaponKind::cloud, me, me});
    bots::cloudArrived(me, cloudTime);
    client::pushPosition(*theRaceHud, me, allRacers, weaponKind::cloud);
    log("extra_weapons: cloud fired");
}

void cloudHit(int32_t firer) {
    if (!extraWeaponsOn())
        return;
    // Bots are told before the friendship test, so they learn of the cloud even when the player is
    // spared.
    bots::cloudArrived(firer, cloudTime);
    if (isFriendly(firer))
        return;
    fogRequested = true;
    // 0 stands for no cloud.
    fogEnd = GetTickCount() + cloudTime;
    if (fogEnd == 0)
        fogEnd = cloudTime + 1;
    client::pushPosition(*theRaceHud, firer, app().localSlot, weaponKind::cloud);
    log("extra_weapons: cloud from slot %u, fog for %u ms", firer, cloudTime);
}

void cloudFrame() {
    if (!extraWeaponsOn())
        return;
    if (std::exchange(fogRequested, false)) {
        // Saved only when nothing is saved yet. A second cloud during the first would otherwise
        // store the cloud's fog as the track's, and it would never go away.
        if (!trackFog)
            trackFog = fogStates();
        setStates(cloudFog);
    }
    if (trackFog && fogEnd != 0 && timeLeft() <= 0) {
        clearCloud();
        log("extra_weapons: the cloud's fog is over");
    }
}

// Also drops a request that cloudFrame has not yet applied. With no cloud about, it changes
// nothing on the device.
void clearCloud() {
    if (trackFog)
        setStates(*trackFog);
    trackFog.reset();
    fogRequested = false;
    fogEnd = 0;
}

uint32_t veilAlpha(int32_t remaining) {
    // Two ramps, of which the lower wins. With 2900 ms left, rising gives 100 * 224 / 250 = 89;
    // with 350 left, falling gives 350 * 224 / 700 = 112; in between both exceed 224 and are
    // clamped. Past the end, falling is negative and becomes 0.
    const int32_t rising = (cloudTime - remaining) * thickestVeil / veilRiseTime;
    const int32_t falling = remaining * thickestVeil / veilFallTime;
    return std::clamp(std::min(rising, falling), 0, thickestVeil);
}

void drawCloudVeil() {
    if (fogEnd == 0)
        return;
    // fillScreen clears the texture and sets its own vertex format, so both are kept here and put
    // back last.
    ComPtr<IDirect3DTexture9> texture;
    uint32_t vertexFormat = 0;
    theDevice->GetTexture(0, texture);
    theDevice->GetFVF(&vertexFormat);
    const auto states = swapStates(veilStates);
    const auto stage = swapStates(diffuseOnly);

    // The alpha goes in the top byte, which veilColour leaves empty: 112 gives 0x70d8dce0.
    fillScreen(veilAlpha(timeLeft()) << 24 | veilColour);

    swapStates(stage);
    swapStates(states);
    theDevice->SetFVF(vertexFormat);
    theDevice->SetTexture(0, texture.get());
}

}  // namespace vantorel
