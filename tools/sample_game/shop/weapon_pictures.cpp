/*
 * Paints the weapons page and the pictures of the weapons themselves. One table lists the weapons,
 * and its order gives the icon numbers used in the file names and in the icon strip, while the
 * explaining cards follow a row number of their own. weaponTile() draws a weapon at any size for
 * both the files and the strip. The page is put together from a left half with the weapon slots
 * and a right half with the racer's details.
 */
#include "client/game/items/weapons.h"
#include "client/game/shop/dragging.h"
#include "sample_game/overlay/painters.h"
#include "sample_game/shop/shop_art.h"

namespace vantorel::sample {
namespace {

using namespace theme;

struct Weapon {
    int32_t kind;
    // The weapon's row in the picture of explaining cards, which differs from its icon number for
    // some weapons: the booster is icon 8 but row 7. No weapon here uses row 8, so nothing is
    // drawn there.
    int32_t infoRow;
    const char* effect;
};

/// By icon number.
constexpr Weapon weapons[] = {
    {weaponKind::monkeyBall, 0, "Sends monkey balls\nbouncing down\nthe track."},
    {weaponKind::bomb, 1, "Leaves a wall of ice\nfor whoever\nfollows you."},
    {weaponKind::shield, 2, "Wards off attacks\nfor a moment."},
    {weaponKind::missile, 3, "Follows the rival\nin your sights."},
    {weaponKind::strike, 4, "Strikes your rivals\nfrom above."},
    {weaponKind::mine, 5, "Lies in wait\non the track."},
    {weaponKind::salvo, 6, "A missile for\nevery rival."},
    {weaponKind::weaponLock, 10, "Your rivals cannot\nfire for a while."},
    {weaponKind::booster, 7, "A burst of speed."},
    {weaponKind::keyInverter, 9, "A trap that swaps\nleft and right."},
    {weaponKind::piggyBank, 11, "A trap that takes\na rival's coins."},
    {weaponKind::cloud, 12, "Blocks your\nrivals' view."},
};

Canvas weaponTile(const Weapon& weapon, int size, bool greyed) {
    // The name, icon and colour come from the overlay's looks, so the page and the overlay share
    // them.
    const WeaponLook& look = weaponLook(weapon.kind);
    const Color color = greyed ? grey : look.color;
    Canvas tile(size, size);
    const Box box = tile.box();
    // The insets are shares of the size, so the tile keeps its proportions: the margin is 3.2 at
    // 64 pixels and 0.9 at 18.
    const Box face = box.inset(box.width / 20);
    edged(tile, Shape::roundedRectangle(face, box.width / 5),
          Paint::vertical(face, color.lighter(0.25f), color.darker(0.3f)));
    // Of the sizes written here, 96 and 64 carry the name and 18 does not. A named tile moves its
    // icon up by a tenth of its height, 6.4 pixels at 64, to make room for the word.
    const bool named = size > 32;
    sticker(tile, look.icon, box.inset(box.width / 4.5f).moved(0, named ? -box.height / 10 : 0),
            greyed ? pale : white);
    if (named)
        shout(tile, look.name, box.at(0.5f, 0.79f), box.height / 4.6f, greyed ? pale : white, face.width - 6);
    return tile;
}

void iconStrip(Canvas& canvas) {
    // The counter follows the table, so a weapon's place in the strip is its icon number.
    // Inserting a weapon in the middle would shift the later ones, here and in the file names.
    for (int icon = 0; const Weapon& weapon : weapons)
        canvas.blit(weaponTile(weapon, 64, false), 64 * icon++, 0);
}

void infoCards(Canvas& canvas) {
    const auto side = float(infoCardSize.cx);
    for (const Weapon& weapon : weapons) {
        const WeaponLook& look = weaponLook(weapon.kind);
        // Placed by row number and not by table order, in one column of square cards.
        infoCard(canvas, {0, side * float(weapon.infoRow), side, side}, look.name, weapon.effect, look.color);
    }
}

void weaponHalf(Canvas& canvas, std::string_view keys) {
    window(canvas, {0, 0, 362, 423}, "Weapons");
    label(canvas, "Drag a weapon onto a key", {17, 49});
    // One slot for each letter, 77 pixels apart, so the fourth starts at x 248. The key cap is 24
    // wide and centred over its slot.
    for (size_t key = 0; key < keys.size(); ++key) {
        const Box slot{17 + 77 * float(key), 91, 64, 64};
        // The negative inset makes the well 2 pixels larger on each side than the 64 pixel slot.
        well(canvas, slot.inset(-2), 12);
        keyCap(canvas, {slot.centre().x - 12, 63, 24, 24}, keys.substr(key, 1));
    }
    for (int place = 0; place < 15; ++place)
        well(canvas, {12 + 69 * float(place % 5), 177 + 69 * float(place / 5), 64, 64}, 12);
}

void playerHalf(Canvas& canvas) {
    struct Field {
        const char* name;
        Box box;
    };
    constexpr Field fields[] = {{"Name", {444, 38, 119, 28}},   {"Rank", {444, 75, 91, 28}},
                                {"EXP", {594, 75, 91, 28}},     {"Level", {444, 112, 67, 28}},
                                {"Reveze", {444, 149, 91, 28}}, {"QIV", {594, 149, 91, 28}}};
    // Starts at 367, clear of the weapons window, which ends at 362.
    window(canvas, {367, 0, 331, 423}, "Racer and trophies");
    for (const auto& [name, box] : fields) {
        label(canvas, name, {box.x - 8, box.centre().y}, Align::Right);
        field(canvas, box);
    }
    for (int place = 0; place < 3; ++place) {
        // The star sits 25 pixels left of its count, so each medal and its field need 79 of the 90
        // pixels between places.
        const Box count{402 + 90 * float(place), 193, 54, 25};
        field(canvas, count);
        sticker(canvas, Icon::Star, {count.x - 25, count.y + 1, 23, 23}, medals[place]);
    }
    for (int place = 0; place < 8; ++place)
        well(canvas, {386 + 77 * float(place % 4), 228 + 77 * float(place / 4), 64, 64}, 12);
    label(canvas, "Drag to wear", {380, 395}, Align::Left, 13);
    for (float x : {606.0f, 640.0f})
        field(canvas, {x, 378, 32, 32});
}

}  // namespace

void writeWeaponPage(const Folder& folder) {
    for (int icon = 0; const Weapon& weapon : weapons) {
        for (int size : {96, 64, 18})
            for (bool greyed : {false, true})
                weaponTile(weapon, size, greyed)
                    .save(folder, format("Media/WeaponTexture/Weapon%dSize%d%s.png", icon, size,
                                         greyed ? "Gray" : "RGB"));
        // Raised after both inner loops, because the six pictures of a weapon share its number.
        ++icon;
    }
    paintPicture(folder, LobbyPicture::WeaponIcons, iconStrip);
    paintPicture(folder, LobbyPicture::ItemInfo, infoCards);
    paintPicture(folder, LobbyPicture::FourthSlotClosed,
                 [](Canvas& c) { icon(c, Icon::Lock, c.box().inset(16), grey); });
    // The two pages differ just in the letters on the key caps, in the order of the slots.
    for (const auto& [picture, keys] :
         {std::pair{LobbyPicture::WeaponPage, "ASDF"}, {LobbyPicture::WeaponPageAzerty, "QSDF"}})
        paintPicture(folder, picture, [keys = keys](Canvas& canvas) {
            weaponHalf(canvas, keys);
            playerHalf(canvas);
        });
}

}  // namespace vantorel::sample
