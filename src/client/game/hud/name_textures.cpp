#include "client/game/hud/name_textures.h"

#include "client/engine/render/view.h"
#include "client/engine/ui/buttons.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/hud/text_texture.h"
#include "client/game/lobby/input.h"
#include "client/game/shop/qiv_shop.h"
#include "client/state/game_client.h"

#include <algorithm>
#include <optional>

namespace vantorel {
namespace {

constexpr Global<uint32_t> namesRefreshedAt{0x9e9300};
constexpr Global<FixedText<128>> renderedRecordHolder{0x9e9280};

constexpr D3DCOLOR targetColour = 0xffff0000;
constexpr uint32_t offlineSignalValues[racerSlotCount] = {31, 36, 42, 51, 63, 85, 127, 255};

void render(IDirect3DTexture9* texture, std::string_view text, D3DCOLOR colour) {
    textToTexture(*theIdTextures, texture, text, false, colour);
}

D3DCOLOR colourOf(const RacerRecord& racer) {
    const App& game = app();
    if (slotOf(racer) == game.localSlot)
        return ownColour;
    const bool aimedAt =
        game.inRace && game.rules.itemRace && !game.freeView && localRacer().target == slotOf(racer);
    return aimedAt ? targetColour : nameColour(racer.name, untinted);
}

void renderNames(RacerRecord& racer) {
    if (!(racer.whiteName == racer.renderedWhiteName)) {
        racer.renderedWhiteName = racer.whiteName;
        racer.whiteNameWidth = measureTextWidth(racer.whiteName);
        render(racer.whiteNameTexture, racer.whiteName, untinted);
    }
    if (!std::exchange(racer.nameTextureMade, true)) {
        racer.nameWidth = measureTextWidth(racer.name);
        render(racer.nameTexture, racer.name, colourOf(racer));
    }
}

void renderRecordHolder(App& game) {
    const SpeedRecord* record = speedRecord(game.mapIndex, game.laps);
    if (!record || record->holder == *renderedRecordHolder)
        return;
    *renderedRecordHolder = record->holder;
    game.recordHolderWidth = measureTextWidth(record->holder);
    render(theRaceHud->recordHolderTexture, record->holder, untinted);
}

/// Nothing for a point that is behind the camera or too far away.
std::optional<POINT> onScreen(const Vec3& world) {
    constexpr float farOutside = 10000;
    Vec3 screen;
    projectPointToScreen(screen, world);
    if (screen.x == offScreen || !(std::abs(screen.x) + std::abs(screen.y) < farOutside))
        return std::nullopt;
    return POINT{static_cast<int32_t>(screen.x + 0.5f), static_cast<int32_t>(screen.y + 0.5f)};
}

void drawCentred(IDirect3DTexture9* name, int32_t width, POINT top) {
    drawArea(name, {0, 0, 256, textTextureHeight}, {top.x - width / 2, top.y});
}

void drawBothNames(const RacerRecord& racer, POINT top) {
    if (!racer.whiteName.empty())
        drawCentred(racer.whiteNameTexture, racer.whiteNameWidth, {top.x, top.y - 14});
    drawCentred(racer.nameTexture, racer.nameWidth, top);
}

bool isTeamMate(const RacerRecord& racer) {
    return app().rules.teamRace && racer.team == localRacer().team;
}

void drawRivalMarks(const RacerRecord& racer, POINT anchor) {
    drawCell(HudPicture::LabelPlaces, {16, 16}, std::clamp(racer.place, 0, racerSlotCount),
             {anchor.x - 7, anchor.y - 40});
    if (app().rules.teamRace)
        drawWhole(isTeamMate(racer) ? HudPicture::AlliedMark : HudPicture::EnemyMark,
                  {anchor.x - 6, anchor.y - 63});
}

}  // namespace

void updateNameTextures(RacerSlots& slots) {
    App& game = app();
    const bool refresh = !game.inRace && periodElapsed(*namesRefreshedAt, 5000);
    if (refresh && game.netMode)
        localRacer().signalValue = gameClient().game.logon.recommendationsReceived();
    for (RacerRecord& racer : std::span(slots.records).first<racerSlotCount>()) {
        if (!game.netMode)
            racer.signalValue = offlineSignalValues[slotOf(racer)];
        if (refresh)
            racer.renderedWhiteName = "Reset";
        if (racer.inUse)
            renderNames(racer);
    }
    renderRecordHolder(game);
}

void racerLabels() {
    const App& game = app();
    if (game.resultsShown)
        return;
    const SpriteBatch batch;
    for (const RacerRecord& racer : racers()) {
        if (!racer.inUse)
            continue;
        const bool isPlayer = slotOf(racer) == game.localSlot;
        if (isPlayer && game.raceRunning) {
            drawBothNames(racer, {512, 97});
        } else if (const auto anchor = onScreen(racer.position + racer.axes.up * 55)) {
            drawBothNames(racer, {anchor->x, anchor->y - 60});
            if (!isPlayer && slotOf(racer) < game.slotCount)
                drawRivalMarks(racer, *anchor);
        }
    }
}

void drawNames() {
    constexpr RECT aimBox{413, 285, 612, 484};
    if (app().resultsShown)
        return;
    const SpriteBatch batch;
    for (const RacerRecord& racer : racers()) {
        if (!racer.inUse || !racer.alive || slotOf(racer) == app().localSlot)
            continue;
        if (const auto point = onScreen(racer.position);
            point && (isTeamMate(racer) || aimBox.contains(*point)))
            drawCentred(racer.nameTexture, racer.nameWidth, {point->x, point->y - 15});
    }
}

void drawNameBars(RaceHud& hud) {
    for (const NameBar& bar : std::span(hud.nameBars).first(static_cast<size_t>(app().slotCount))) {
        if (bar.shown)
            theSprite->draw(bar.texture, bar.position.x, bar.position.y);
    }
}

}  // namespace vantorel
