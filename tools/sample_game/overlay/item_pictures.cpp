// Weapons, coins, the reticle and the shield.

#include "client/game/items/weapons.h"
#include "sample_game/overlay/painters.h"

#include <algorithm>
#include <numbers>

namespace vantorel::sample {
namespace {

using enum HudPicture;
using namespace theme;

constexpr float pi = std::numbers::pi_v<float>;

// Built on the first call and kept until the program ends, so references to its entries stay
// valid; `weaponLook` and the painters below rely on that. Each kind should appear once, as a
// lookup takes the first match.
const std::vector<WeaponLook>& weaponLooks() {
    // The last two lists are the pictures painted as slots and those painted as single icons. A
    // weapon may fill several of either, as the booster does with three slots, or leave the icons
    // empty.
    static const std::vector<WeaponLook> looks = {
        {weaponKind::strike, "Strike", Icon::Bolt, violet, {StrikeSlot}, {StrikeIcon}},
        {weaponKind::missile, "Missile", Icon::Rocket, red, {MissileSlot}, {MissileIcon, Missile}},
        {weaponKind::bomb, "Ice wall", Icon::Gem, sky, {BombSlot}, {WallIcon}},
        {weaponKind::monkeyBall, "Monkeys", Icon::People, orange, {MonkeyBallSlot}, {MonkeyBallIcon}},
        {weaponKind::salvo, "Salvo", Icon::Rocket, pink, {MultiMissileSlot}, {AllMissileIcon}},
        {weaponKind::shield, "Shield", Icon::Shield, blue, {ShieldSlot}, {GuardIcon}},
        {weaponKind::mine, "Mine", Icon::Gear, steel, {MineSlot}, {MineIcon}},
        {weaponKind::keyInverter, "Reverse", Icon::Wheel, teal, {KeyInvertSlot}, {KeyInvertIcon}},
        {weaponKind::weaponLock, "Lock", Icon::Lock, violet, {WeaponLockSlot}, {WeaponLockIcon}},
        {weaponKind::booster, "Boost", Icon::Up, green, {BoosterSlot, BoosterASlot, BoosterBSlot}, {}},
        {weaponKind::piggyBank, "Piggy", Icon::Coin, pink, {PiggyBankSlot}, {}},
        {weaponKind::cloud, "Cloud", Icon::Question, steel, {CloudSlot}, {}},
    };
    return looks;
}

// Corners and edge follow the box: the radius is a fifth of the width, and boxes up to 20 pixels
// wide get the thinner edge so that it doesn't swallow them.
void tile(Canvas& canvas, Box box, Color color) {
    edged(canvas, Shape::roundedRectangle(box, box.width / 5),
          Paint::vertical(box, color.lighter(0.25f), color.darker(0.3f)), box.width > 20 ? 3 : 2);
}

// The icon keeps a margin of a fifth of the width on each side: in a box 40 wide it is 24 wide.
void badge(Canvas& canvas, Box box, const WeaponLook& look) {
    tile(canvas, box.inset(1.5f), look.color);
    icon(canvas, look.icon, box.inset(box.width / 5));
}

/// The second cell shows the weapon while it cannot be fired.
void slot(Canvas& canvas, const WeaponLook& look) {
    // Four states of the slot side by side, 96 pixels apart, so the tile in cell 2 starts at x =
    // 17 + 192 = 209. Apart from the greyed one they look alike.
    for (int cell = 0; cell < 4; ++cell) {
        const Box box = Box{17, 19, 58, 55}.moved(96 * float(cell), 0);
        const bool greyed = cell == 1;
        tile(canvas, box, greyed ? grey : look.color);
        sticker(canvas, look.icon, {box.x + 11, box.y + 5, 32, 32}, greyed ? pale.darker(0.25f) : white);
        shout(canvas, look.name, box.at(0.5f, 0.84f), 13, white, 54);
        edged(canvas, Shape::circle({box.x + 59, 32}, 7), orange.darker(0.25f));
    }
}

// The kind itself is the cell index, so the order of the table doesn't matter and cells without a
// weapon stay clear. `cells` must be larger than any kind that is to be seen, since a higher one
// lands past the right edge.
Painter kindIcons(int cells) {
    return [=](Canvas& canvas) {
        for (const WeaponLook& look : weaponLooks())
            badge(canvas, cellOf(canvas, look.kind, cells), look);
    };
}

// Holds only a view of `keys`, which must outlive the painter. Each character gets its own cap, 66
// pixels after the last, so the keys have to be single-byte characters.
Painter keyStrip(std::string_view keys) {
    return [=](Canvas& canvas) {
        for (size_t key = 0; key < keys.size(); ++key) {
            const Box cap{66 * float(key), 0, 14, 16};
            canvas.fill(Shape::roundedRectangle(cap, 3), ink.withAlpha(0.8f));
            canvas.text(keys.substr(key, 1), cap.centre(), {.size = 14});
        }
    };
}

/// Low in its cells, clear of the weapon slots.
void coinSpin(Canvas& canvas) {
    for (int frame = 0; frame < 8; ++frame) {
        const Point centre = cellOf(canvas, frame, 8).at(0.74f, 0.83f);
        // The cosine narrows the coin as it turns: full width in frame 0, 0.71 in frame 2, and 0
        // in frame 4, where the minimum of 0.15 keeps it visible edge-on. Eight frames make half a
        // turn, so frame 7 leads back into frame 0.
        const float width = std::max(0.15f, std::abs(std::cos(float(frame) * pi / 8)));
        // All three layers are scaled about the same centre by the same factor, so rim, face and
        // star turn as one coin.
        edged(canvas, Shape::circle(centre, 17).scaled(centre, width, 1), orange, 4);
        canvas.fill(Shape::circle(centre, 14).scaled(centre, width, 1), sun);
        canvas.fill(Shape::star(centre, 4.5f, 10, 5).scaled(centre, width, 1), orange);
    }
}

/// One dot for each level of range.
Painter reticle(int range) {
    return [=](Canvas& canvas) {
        const Point centre = canvas.box().centre();
        const auto mark = [&](const Shape& shape) {
            canvas.outline(shape, 2, ink.withAlpha(0.35f));
            canvas.fill(shape, white.withAlpha(0.8f));
        };
        // Two brackets, on the right at angle 0 and on the left at pi, each reaching half a radian
        // up and down.
        for (const float middle : {0.0f, pi})
            mark(Shape::arc(centre, 38, 40.5f, middle - 0.5f, middle + 0.5f));
        // The dots sit around the top, at -pi / 2, spaced 0.22 rad and centred as a group: three
        // lie at -0.22, 0 and 0.22, two at -0.11 and 0.11. Range 0 leaves just the brackets.
        for (int dot = 0; dot < range; ++dot)
            mark(Shape::circle(polar(centre, 39, -pi / 2 + 0.22f * (float(dot) - float(range - 1) / 2)), 2));
    };
}

// The angle is drawn for the top left and turned clockwise about (16, 16). One quarter turn takes
// its corner from (3, 3) to (29, 3), the top right.
Painter lockCorner(int quarterTurns) {
    return [=](Canvas& canvas) {
        const Shape corner = Shape::polygon({{3, 3}, {22, 3}, {22, 8}, {8, 8}, {8, 22}, {3, 22}});
        edged(canvas, corner.rotated({16, 16}, float(quarterTurns) * pi / 2), red, 3);
    };
}

Painter emblem(Icon which, Color color) {
    return
        [=](Canvas& canvas) { sticker(canvas, which, canvas.box().inset(canvas.box().width / 16), color); };
}

/// A driver who gloats, in three ways.
Painter faces(Color color) {
    return [=](Canvas& canvas) {
        // `cell` counts along with the cries, so the divisor 3 in `cellOf` must match the number
        // of cries.
        for (int cell = 0; const char* cry : {"Gotcha!", "Ha ha!", "Take that!"}) {
            const Point head = cellOf(canvas, cell++, 3).at(0.5f, 0.45f);
            edged(canvas, Shape::circle(head, 46), color, 6);
            edged(canvas, Shape::roundedRectangle({head.x - 32, head.y - 16, 64, 50}, 22), rgb(0xffdcb8), 3);
            for (const float side : {-13.0f, 13.0f})
                canvas.fill(Shape::circle(head + Point{side, 1}, 4.5f), ink);
            // From 0 to pi clockwise is the lower half of the disc, which makes an open grin.
            canvas.fill(Shape::arc(head + Point{0, 12}, 0, 14, 0, pi), red.darker(0.3f));
            shout(canvas, cry, head + Point{0, 68}, 32, sun);
        }
    };
}

}  // namespace

// The reference points into the static table, so callers may keep it.
const WeaponLook& weaponLook(int32_t kind) {
    return *std::ranges::find(weaponLooks(), kind, &WeaponLook::kind);
}

void addItemPictures(Painters& painters) {
    // The painters capture `look` by reference and run after this function has returned. That
    // works because it refers to an entry of the static table; a copy local to the loop would be
    // gone by then.
    for (const WeaponLook& look : weaponLooks()) {
        for (const HudPicture picture : look.slots)
            painters[picture] = [&](Canvas& canvas) { slot(canvas, look); };
        for (const HudPicture picture : look.icons)
            painters[picture] = [&](Canvas& canvas) { badge(canvas, canvas.box(), look); };
    }
    // `merge` leaves keys that are already present alone, whereas the assignments above replace
    // them.
    painters.merge(Painters{
        {HitIcons, kindIcons(20)},
        {LockOnIcons, kindIcons(14)},
        {WeaponKeys, keyStrip("ASDF")},
        {WeaponKeysAzerty, keyStrip("QSDF")},
        {CoinSpin, coinSpin},
        {Reticle0, reticle(0)},
        {Reticle1, reticle(1)},
        {Reticle2, reticle(2)},
        {Reticle3, reticle(3)},
        {Reticle4, reticle(4)},
        {LockTopLeft, lockCorner(0)},
        {LockTopRight, lockCorner(1)},
        {LockBottomRight, lockCorner(2)},
        {LockBottomLeft, lockCorner(3)},
        {ShieldMeter1, emblem(Icon::Shield, white)},
        {ShieldMeter2, emblem(Icon::Shield, sky)},
        {Heart, emblem(Icon::Heart, red)},
        {MessageArrow, emblem(Icon::Right, sun)},
        {Driver0, faces(red)},
        {Driver1, faces(pink)},
        {Driver2, faces(blue)},
        {Driver3, faces(green)},
    });
}

}  // namespace vantorel::sample
