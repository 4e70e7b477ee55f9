// One frame of the overlay: its fixed panels, and the order of its pieces.

#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/race_course.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/lobby/input.h"
#include "client/game/modes/item_death.h"
#include "client/game/modes/spectate.h"
#include "client/game/modes/watching.h"
#include "client/game/shell/switches.h"
#include "client/game/track/map_pictures.h"
#include "client/game/track/minimap.h"
#include "client/platform/d3d/d3dx_math.h"

namespace vantorel {
namespace {

using enum HudPicture;

constexpr Blink coinCapBlink{{0x9e94bc}, {0x9e94b8}, 1000};
/// Its lowest bit is set once an overlay frame has been drawn.
constexpr Global<uint32_t> overlayDrawn{0x9e947c};

/// How far the left panels make way for the enlarged weapon slots of the touch controls.
constexpr float leftPanelDrop = 12;
constexpr float coinsDrop = 15;

constexpr SIZE mapStripSize{216, 36};
constexpr int32_t mapsOnStripSheet = 20;

bool weaponsShown(const App& game) {
    return game.rules.itemRace && !game.noFinish && !spectate::spectating();
}

void drawLeftPanel(const App& game) {
    const TouchGroup group(leftPanelDrop);
    drawWhole(LeftPanel, {6, 139});
    if (game.rules.itemRace && !game.noFinish)
        drawWhole(HitListPanel, {6, 139});
}

void capCoins(App& game) {
    const int32_t cap = game.car.maxCoinsBonus + game.coinCapacity;
    if (game.coins < cap)
        return;
    game.coins = cap;
    if (coinCapBlink.on())
        drawWhole(MaxCoins, {110, 112});
}

void drawChatFrame(const App& game) {
    drawWhole(ChatWindow, {6, 624});
    if (game.cameraMode == CameraMode::Reverse)
        theFont->draw(appText(TextId::ReverseView), {400, 617, 636, 637}, DT_CENTER | DT_WORDBREAK,
                      0xffff0000);
}

void drawMapStrip(int32_t mapIndex) {
    constexpr POINT place{808, 35};
    RECT source = RECT::at(0, mapStripSize.cy * mapIndex, mapStripSize.cx, mapStripSize.cy);
    if (mapIndex < mapsOnStripSheet)
        drawArea(MapStrips, source, place);
    else if (IDirect3DTexture9* strip = tabPicture(mapIndex, source))
        drawArea(strip, source, place);
}

/// The view backwards of the last frame, with left and right swapped.
void drawMirror() {
    drawWhole(MirrorFrame, {751, 416});
    const SpritePause pause;
    Sprite9->Begin(0);
    Sprite9->SetTransform(scalingMatrix(-1, 1, 1) * translationMatrix(1010, 419, 0));
    drawWhole(theSmallTargetTexture.get(), {0, 0});
    Sprite9->SetTransform(Matrix::identity());
    Sprite9->End();
}

void drawPanels(RaceHud& hud, App& game) {
    drawTwoDigits(hud, static_cast<int32_t>(hud.frameRate));
    drawLeftPanel(game);
    drawKeyHelp();
    capCoins(game);
    drawChatFrame(game);
    drawMapStrip(game.mapIndex);
    if (game.rearMirror)
        drawMirror();
    const TouchGroup group(leftPanelDrop);
    drawMinimap(*theMinimap);
}

void drawRaceFigures(RaceHud& hud) {
    recordBox(hud);
    drawRaceTime(hud);
    if (!spectate::spectating())
        speedDials(hud);
    drawLapCounter(hud);
    drawPosition(hud);
    const TouchGroup group(leftPanelDrop);
    raceStandings(hud);
}

void drawItemPanels(RaceHud& hud, const App& game) {
    if (weaponsShown(game)) {
        hudExtras(hud);
        weaponHud(hud);
        const TouchGroup group(coinsDrop);
        drawCoinsRaceHud(hud, game.coins);
    }
    {
        const TouchGroup group(leftPanelDrop);
        drawHitList(hud);
    }
    if (!spectate::spectating())
        itemHud(hud);
}

void drawWhileRacing(RaceHud& hud, App& game) {
    drawSpeedLines();
    drawHandicapSigns();
    drawPanels(hud, game);
    drawRaceFigures(hud);
    drawBanner(hud);
    drawModePicture(hud);
    drawItemPanels(hud, game);
}

/// Over the countdown and the race's end.
void drawOverCourse(RaceHud& hud, const App& game) {
    if (game.resultsShown)
        return;
    shieldMeter(hud);
    if (weaponsShown(game) && !game.freeView)
        missionHud(*theMissions);
    if (game.wrongWay && !localRacer().finished)
        drawWhole(WrongWay, {452, 94});
}

void runCourse(RaceHud& hud, const App& game) {
    if (!game.freeView && !game.teamLeadersDecide)
        checkFinished(hud);
    if (!game.freeView && game.teamLeadersDecide)
        teamLeaders(hud);
}

}  // namespace

void drawRaceHud(RaceHud& hud) {
    App& game = app();
    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    hud.sprite->Begin(D3DXSPRITE_ALPHABLEND);
    vantorelHudAnchors(true);
    if (!game.resultsShown)
        drawWhileRacing(hud, game);
    // The countdown and the race's end keep to the middle of a wider screen. They run on once the results
    // are up, where the in-race block stops: without them the results would never end, nor the race
    // return to the room.
    vantorelHudAnchors(false);
    runCourse(hud, game);
    vantorelHudAnchors(true);
    drawOverCourse(hud, game);
    vantorelHudAnchors(false);
    leaveDialog();
    if (driftGaugeOn())
        driftGauge();
    hud.sprite->End();
    *overlayDrawn |= 1;
    timeAttack::drawHud();
    itemDeath::drawHud();
    if (game.debugMode)
        drawDebugLines();
}

}  // namespace vantorel
