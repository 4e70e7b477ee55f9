/*
 * Draws the race minimap on the shared sprite: the map's picture, then the other racers, the
 * missiles aimed at the player, a pulse and the player's own icon on top. takeCorners first copies
 * the current map's corners into the Minimap, since minimapPoint derives both scale and position
 * from them. iconPlace adds the heading to that point, and drawIcon applies the resulting
 * transform for one picture.
 */
#include "client/game/track/minimap.h"

#include "client/game/hud/race_hud.h"
#include "client/game/items/missiles.h"
#include "client/game/track/map_definitions.h"
#include "client/game/track/map_pictures.h"
#include "client/game/track/object_pools.h"
#include "client/host/system.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/graphics.h"

namespace vantorel {
namespace {

constexpr Global<uint32_t> lastPulseStep{0x9e9934};
constexpr Global<int32_t> pulseFrame{0x9e5654};

IDirect3DTexture9* hudPicture(HudPicture picture) {
    return theRaceHud->picture(picture);
}

// The corners' y holds the world's z. A map without corners keeps those already in the Minimap.
void takeCorners(Minimap& minimap) {
    if (const auto corners = minimapCorners(app().mapIndex)) {
        minimap.firstCorner = {corners->first.x, 0, corners->first.y};
        minimap.secondCorner = {corners->second.x, 0, corners->second.y};
    }
}

/// The icons point down the screen, which is the world's +z.
Matrix iconPlace(const Minimap& minimap, Vec3 position, Vec3 heading, float pivot) {
    const Vec2 point = minimapPoint(minimap, app().mapIndex, position);
    // Moving the pivot to the origin first makes the icon turn about it; heading (0, 0, 1) gives
    // angle 0.
    return translationMatrix(-pivot, -pivot, 0) * rotationZ(std::atan2(heading.x, heading.z)) *
           translationMatrix(point.x, point.y, 0);
}

void drawIcon(HudPicture picture, int32_t size, const Matrix& place) {
    Sprite9->SetTransform(place);
    Sprite9->draw(hudPicture(picture), {0, 0, size, size}, 0, 0);
    // Later draws give plain screen positions, which a leftover transform would shift.
    Sprite9->SetTransform(Matrix::identity());
}

void iconAt(const Minimap& minimap, const RacerRecord& racer, HudPicture picture) {
    drawIcon(picture, 9, iconPlace(minimap, racer.position, racer.axes.look, 4.5f));
}

void drawPulse(Vec2 centre) {
    constexpr int32_t size = 32;
    // The unsigned difference stays right when the timer wraps; a long pause still moves the pulse
    // by one frame.
    if (timeGetTime() - *lastPulseStep > 100) {
        *lastPulseStep = timeGetTime();
        *pulseFrame = (*pulseFrame + 1) % 3;
    }
    Sprite9->draw(hudPicture(HudPicture::MePulse), RECT::at(size * *pulseFrame, 0, size, size),
                  centre.x - size / 2.0f, centre.y - size / 2.0f);
}

}  // namespace

Vec2 minimapOrigin(int32_t mapIndex) {
    switch (mapIndex) {
    case 5: return {152, 417};
    case 7: return {152, 420};
    case 8: return {152, 436};
    case 9: return {178, 413};
    // The default is the picture's bottom right: 24 + 128 = 152 and 295 + 128 = 423.
    default: return {152, 423};
    }
}

Vec2 minimapPoint(const Minimap& minimap, int32_t mapIndex, Vec3 world) {
    // The x span alone sets the scale, so the corners must differ in x. With x at 0 and 1280 the
    // scale is 0.1, and a world x of 640 lands 64 pixels left of the origin.
    const float scale = minimapSize / std::abs(minimap.firstCorner.x - minimap.secondCorner.x);
    const Vec3 offset = (world - minimap.firstCorner) * scale;
    return minimapOrigin(mapIndex) + Vec2{-offset.x, offset.z};
}

void drawMinimap(Minimap& minimap) {
    const App& game = app();
    const bool builtIn = game.mapIndex >= 0 && game.mapIndex < builtInMapCount;
    if (auto* picture = builtIn ? hudPicture(mapDescPictures[game.mapIndex]) : mapDescPicture(game.mapIndex))
        Sprite9->draw(picture, {0, 0, minimapSize, minimapSize}, minimapPictureAt.x, minimapPictureAt.y);

    takeCorners(minimap);
    const RacerRecord& me = localRacer();
    for (const RacerRecord& other : racers()) {
        const bool ally = game.rules.teamRace && other.team == me.team;
        if (other.inUse && &other != &me)
            iconAt(minimap, other, ally ? HudPicture::AlliedTriangle : HudPicture::EnemyTriangle);
    }
    minimapItems(minimap);
    drawPulse(minimapPoint(minimap, game.mapIndex, me.position));
    iconAt(minimap, me, game.rules.teamRace ? HudPicture::MinimapMe : HudPicture::AlliedTriangle);
}

void minimapItems(Minimap& minimap) {
    takeCorners(minimap);
    for (const Missile& missile : firstEntries(theMissiles->entries, theMissiles->count)) {
        if (!missile.active || missile.target != app().localSlot)
            continue;
        // The last movement gives the heading; a missile that has not moved gets angle 0 and
        // points down.
        Matrix place = iconPlace(minimap, missile.position, missile.position - missile.previousPosition, 8);
        // The game's own quarter turn, a little short of pi / 2.
        constexpr float quarterTurn = 1.5707951f;
        if (app().mapIndex == 2)
            place *= translationMatrix(-88, -283, 0) * rotationZ(quarterTurn) * translationMatrix(88, 283, 0);
        drawIcon(HudPicture::MissileTracking, 15, place);
    }
}

void describeMinimap(ImageBuilder& image) {
    // Starting at 2 makes the first step wrap to frame 0.
    image.set(pulseFrame, 2);
}

}  // namespace vantorel
