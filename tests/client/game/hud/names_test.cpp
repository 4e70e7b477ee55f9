// The racers' name textures: in which colour each name is drawn, and when the names are rendered again.

#include "client/game/hud/name_textures.h"
#include "client/game/shop/qiv_shop.h"
#include "client/platform/d3d/d3d9.h"
#include "client/state/app.h"
#include "client/state/graphics.h"
#include "os/bytes.h"
#include "support/graphics.h"
#include "support/item_race.h"
#include "support/scene.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

// Racer slots. Slot 3 holds "Rival 3", the name that buyGold() is given.
constexpr int32_t me = 0;
constexpr int32_t aimedAt = 2;
constexpr int32_t golden = 3;

/// The colour of the most opaque pixel, without its alpha; 0 for a blank texture.
uint32_t inkOf(IDirect3DTexture9* texture) {
    const D3DSURFACE_DESC desc = texture->desc();
    ComPtr<IDirect3DSurface9> surface;
    ComPtr<IDirect3DSurface9> copy;
    texture->GetSurfaceLevel(0, surface);
    // The texture is a render target, which cannot be locked for reading directly, so its pixels
    // are first copied to a surface in system memory.
    theDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, copy);
    EXPECT_EQ(theDevice->GetRenderTargetData(surface.get(), copy.get()), S_OK);
    D3DLOCKED_RECT locked;
    copy->LockRect(locked);
    uint32_t ink = 0;
    for (uint32_t y = 0; y < desc.Height; ++y)
        for (uint32_t x = 0; x < desc.Width; ++x) {
            // Pitch is in bytes and may be wider than the picture; divided by 4 it gives the
            // pixels per row.
            const uint32_t pixel = static_cast<const uint32_t*>(locked.pBits)[y * locked.Pitch / 4 + x];
            // Shifts bind tighter than the comparison, so this compares the two alphas. Edge
            // pixels are blended and less opaque, so the winner shows the pure text colour. A
            // fully transparent pixel never replaces the starting 0.
            if (pixel >> 24 > ink >> 24)
                ink = pixel;
        }
    copy->UnlockRect();
    return ink & 0xffffff;
}

void buyGold(std::u16string_view name) {
    ByteWriter list;
    list.write(uint16_t{1}).zeros(4).write(uint8_t{1}).write(uint8_t{2}).write(uint8_t{1});
    // The length is a single byte that counts UTF-16 units, not bytes, so a name may have at most
    // 255 of them.
    list.write(static_cast<uint8_t>(name.size()));
    for (const char16_t unit : name)
        list.write(unit);
    qivShop::message(qivShop::NameColourList, list.bytes());
}

void renderAgain() {
    // A new target or view leaves the names themselves unchanged, so each texture is marked as not
    // made to have its colour chosen again.
    for (RacerRecord& racer : racers())
        racer.nameTextureMade = false;
    updateNameTextures(*theRacerSlots);
}

TEST(NameTextures, OwnNameYellowTargetRedOthersInTheirBoughtColour) {
    startItemRace(3);
    buyGold(u"Rival 3");
    localRacer().target = aimedAt;
    renderAgain();
    EXPECT_EQ(inkOf(racerAt(me).nameTexture), 0xffff00u);
    EXPECT_EQ(inkOf(racerAt(1).nameTexture), 0xffffffu);
    EXPECT_EQ(inkOf(racerAt(aimedAt).nameTexture), 0xff0000u);
    EXPECT_EQ(inkOf(racerAt(golden).nameTexture), 0xffc020u);

    // The target loses its red in free view, and also outside item races. Free view is switched
    // off again before the second check, so that each condition is tested alone.
    app().freeView = true;
    renderAgain();
    EXPECT_EQ(inkOf(racerAt(aimedAt).nameTexture), 0xffffffu);
    app().freeView = false;
    app().rules.itemRace = false;
    renderAgain();
    EXPECT_EQ(inkOf(racerAt(aimedAt).nameTexture), 0xffffffu);
}

TEST(NameTextures, AChangedNameShowsAtOnceAndOutsideRacesAllAreRenderedEveryFiveSeconds) {
    startItemRace(1);
    RacerRecord& rival = racerAt(1);
    rival.whiteName = "Someone";
    updateNameTextures(*theRacerSlots);
    EXPECT_EQ(rival.renderedWhiteName, std::string_view("Someone"));
    const int32_t width = rival.whiteNameWidth;
    EXPECT_GT(width, 0);
    // The new name is longer, so a greater width proves that it was rendered, without any clock
    // step.
    rival.whiteName = "Someone Else";
    updateNameTextures(*theRacerSlots);
    EXPECT_GT(rival.whiteNameWidth, width);

    // A width that no rendering gives shows whether the name was rendered again.
    constexpr int32_t notRendered = -1;
    app().inRace = false;
    // More than five seconds bring one rendering and start the interval again from here.
    advanceClock(5001);
    updateNameTextures(*theRacerSlots);
    rival.whiteNameWidth = notRendered;
    // 4000 ms are too few. The 1001 that follow make 5001, but they pass during a race, where an
    // unchanged name is left alone. Back outside the race, the interval is already over and the
    // name is rendered at once.
    advanceClock(4000);
    updateNameTextures(*theRacerSlots);
    EXPECT_EQ(rival.whiteNameWidth, notRendered);
    app().inRace = true;
    advanceClock(1001);
    updateNameTextures(*theRacerSlots);
    EXPECT_EQ(rival.whiteNameWidth, notRendered);
    app().inRace = false;
    updateNameTextures(*theRacerSlots);
    EXPECT_GT(rival.whiteNameWidth, width);
    EXPECT_EQ(inkOf(rival.whiteNameTexture), 0xffffffu);
}

TEST(NameTextures, ThePlayersOwnLabelsMoveToTheTopMiddleWhileTheRaceRuns) {
    startItemRace(0);
    const RECT topMiddle{384, 83, 640, 129};
    // Puts the car where its label falls outside the top middle box, or the check for 0 pixels
    // there would fail.
    localRacer().position = onRoad(600, 400);
    for (const bool running : {true, false}) {
        app().raceRunning = running;
        theDevice->Clear({}, D3DCLEAR_TARGET, 0xff000000, 1);
        racerLabels();
        const DecodedImage frame = snapshot(running ? "own-label-running" : "own-label-over-the-car");
        if (running)
            EXPECT_GT(countDrawn(frame, topMiddle), 50);
        else
            EXPECT_EQ(countDrawn(frame, topMiddle), 0);
        // The whole screen is counted too, so that an empty top middle means that the label moved
        // and not that it vanished.
        EXPECT_GT(countDrawn(frame, {0, 0, 1024, 768}), 50);
    }
    // The app state is shared with later tests, and the loop ends with the race stopped.
    app().raceRunning = true;
}

}  // namespace
}  // namespace vantorel::test
