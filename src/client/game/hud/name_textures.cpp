/*
 * Keeps the names as pictures in textures, renders them again only when needed, and places them
 * over the cars. updateNameTextures writes the textures and the white name's width through the
 * racer records; racerLabels and drawNames read them from there, so it has to run before a new
 * name can show. World positions go through onScreen, and a racer whose point gives no usable
 * pixel is skipped. Both label functions draw nothing while the results are shown.
 */
#include "client/game/hud/name_textures.h"

#include "client/engine/render/view.h"
#include "client/engine/ui/buttons.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/hud/text_texture.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/game/shop/qiv_shop.h"
#include "client/state/game_client.h"

#include <algorithm>
#include <optional>

namespace vantorel {
namespace {

constexpr Global<uint32_t> namesRefreshedAt{0x9e9300};
// The holder's name as last rendered; while it is equal, measuring and rendering are skipped.
constexpr Global<FixedText<128>> renderedRecordHolder{0x9e9280};

constexpr D3DCOLOR targetColour = 0xffff0000;
// Indexed by slot, so it needs an entry for every racer slot: slot 3 gets 51.
constexpr uint32_t offlineSignalValues[racerSlotCount] = {31, 36, 42, 51, 63, 85, 127, 255};

void render(IDirect3DTexture9* texture, std::string_view text, D3DCOLOR colour) {
    textToTexture(*theIdTextures, texture, text, false, colour);
}

/// The value that the server gave the player's recommendations.
constexpr ClientFunction<0x54e6f0, uint32_t(const GameClient&)> recommendationsOf;

void renderWhiteName(RacerRecord& racer) {
    if (!(racer.whiteName == racer.renderedWhiteName)) {
        // The next frame compares with this copy; without it the texture would be rendered again
        // every frame.
        racer.renderedWhiteName = racer.whiteName;
        racer.whiteNameWidth = measureTextWidth(racer.whiteName);
        render(racer.whiteNameTexture, racer.whiteName, untinted);
    }
}

/// Once a slot: the player's own name yellow, the player's target red in item races.
void renderColouredName(RacerRecord& racer) {
    // The first call sets the flag, so a later change of name or target does not reach the texture
    // while it stays set.
    if (std::exchange(racer.nameTextureMade, true))
        return;
    const App& game = app();
    const int32_t slot = slotOf(racer);
    render(racer.nameTexture, racer.name,
           slot == game.localSlot ? ownColour : nameColour(racer.name, untinted));
    if (game.rules.itemRace && slot != game.localSlot && !game.freeView && localRacer().target == slot &&
        localRacer().target != game.localSlot)
        render(racer.nameTexture, racer.name, targetColour);
}

void renderRecordHolder(App& game) {
    // A map or lap count beyond the record table has no holder: it would be read past the table.
    const SpeedRecord* record = speedRecord(game.mapIndex, game.laps);
    if (!record || record->holder == *renderedRecordHolder)
        return;
    *renderedRecordHolder = record->holder;
    game.recordHolderWidth = measureTextWidth(record->holder);
    render(theRaceHud->recordHolderTexture, record->holder, untinted);
}

struct ScreenPoint {
    float x;
    float y;
};

/// Nothing for a point that is behind the camera, or so far away that its pixel would not fit an integer.
std::optional<ScreenPoint> onScreen(const Vec3& world) {
    constexpr float farOutside = 10000;
    Vec3 screen;
    projectPointToScreen(screen, world);
    // The sum is tested, so x 6000 with y 5000 fails at 11000. The negated comparison also rejects
    // a NaN, which a plain >= would let through.
    if (screen.x == offScreen || !(std::abs(screen.x) + std::abs(screen.y) < farOutside))
        return std::nullopt;
    return ScreenPoint{screen.x, screen.y};
}

int32_t rounded(float value) {
    return static_cast<int32_t>(value + 0.5f);
}

/// Centred on `x`, in a sprite batch of its own.
void drawCentred(IDirect3DTexture9* name, int32_t width, float x, int32_t top) {
    const SpriteBatch batch;
    // The whole texture width is drawn, and the text's width only shifts it: a width of 100 at x
    // 512 starts at 462.
    drawArea(name, {0, 0, 256, textTextureHeight}, {rounded(x - 0.5f * static_cast<float>(width)), top});
}

/// The coloured name at `top`, the white one above it.
void drawBothNames(const RacerRecord& racer, float x, int32_t top) {
    drawCentred(racer.whiteNameTexture, racer.whiteNameWidth, x, top - 14);
    drawCentred(racer.nameTexture, racer.nameWidth, x, top);
}

bool isTeamMate(const RacerRecord& racer) {
    // In a team race this is true for the player's own record too, so the callers leave out the
    // local slot first.
    return app().rules.teamRace && racer.team == localRacer().team;
}

void drawRivalMarks(const RacerRecord& racer, ScreenPoint point) {
    {
        const SpriteBatch batch;
        Sprite9->draw(theRaceHud->picture(HudPicture::LabelPlaces), cellOf({16, 16}, racer.place),
                      point.x - 7, point.y - 40);
    }
    if (app().rules.teamRace) {
        const SpriteBatch batch;
        Sprite9->draw(theRaceHud->picture(isTeamMate(racer) ? HudPicture::AlliedMark : HudPicture::EnemyMark),
                      {0, 0, 16, 16}, point.x - 6, point.y - 63);
    }
}

Vec3 labelAnchor(const RacerRecord& racer) {
    // Measured along the car's own up axis, so the label point tilts with the car.
    return racer.position + racer.axes.up * 55;
}

}  // namespace

void updateNameTextures(RacerSlots& slots) {
    App& game = app();
    const auto records = std::span(slots.records).first<racerSlotCount>();
    if (!game.netMode)
        for (RacerRecord& racer : records)
            racer.signalValue = offlineSignalValues[slotOf(racer)];
    // Every 5 seconds outside a race the remembered text is overwritten, so that the comparison in
    // renderWhiteName fails and the loop below renders the white names again. The coloured names
    // keep their textures.
    if (!game.inRace && periodElapsed(*namesRefreshedAt, 5000)) {
        if (game.netMode)
            localRacer().signalValue = recommendationsOf(gameClient());
        for (RacerRecord& racer : records)
            racer.renderedWhiteName = "Reset";
    }
    for (RacerRecord& racer : records)
        if (racer.inUse)
            renderWhiteName(racer);
    for (RacerRecord& racer : records)
        if (racer.inUse)
            renderColouredName(racer);
    renderRecordHolder(game);
}

void racerLabels() {
    const App& game = app();
    if (game.resultsShown)
        return;
    // Each picture is drawn in a sprite batch of its own.
    for (const RacerRecord& racer : racers()) {
        if (!racer.inUse)
            continue;
        // While the race runs, the player's own names stay at a fixed place, the coloured one at
        // 97 and the white one at 83. Other labels follow the car: an anchor at y 300 gives 240
        // and 226.
        if (slotOf(racer) == game.localSlot && game.raceRunning)
            drawBothNames(racer, 512, 97);
        else if (const auto anchor = onScreen(labelAnchor(racer)))
            drawBothNames(racer, anchor->x, rounded(anchor->y - 45 - 15));
    }
    // The marks go over every name.
    for (const RacerRecord& racer :
         racers().first(static_cast<size_t>(std::clamp(game.slotCount, 0, racerSlotCount)))) {
        if (!racer.inUse || slotOf(racer) == game.localSlot)
            continue;
        if (const auto anchor = onScreen(labelAnchor(racer)))
            drawRivalMarks(racer, *anchor);
    }
}

void drawNames() {
    const auto nearAimPoint = [](ScreenPoint point) {
        // A square of 200 pixels around (512, 384), its edges excluded.
        return 412 < point.x && point.x < 612 && 284 < point.y && point.y < 484;
    };
    if (app().resultsShown)
        return;
    for (const RacerRecord& racer : racers()) {
        if (!racer.inUse || !racer.alive || slotOf(racer) == app().localSlot)
            continue;
        // Takes the car's position, not the raised label point. Outside team races isTeamMate is
        // false and only the aim point counts.
        if (const auto point = onScreen(racer.position); point && (isTeamMate(racer) || nearAimPoint(*point)))
            drawCentred(racer.nameTexture, racer.nameWidth, point->x, rounded(point->y - 15));
    }
}

void drawNameBars(RaceHud& hud) {
    // Opens no sprite batch of its own, so the sprite must already be begun.
    for (const NameBar& bar : std::span(hud.nameBars).first(static_cast<size_t>(app().slotCount))) {
        if (bar.shown)
            Sprite9->draw(bar.texture, {0, 0, 512, 32}, bar.position.x, bar.position.y);
    }
}

}  // namespace vantorel
