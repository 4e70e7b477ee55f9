/*
 * Fills the weapon records with their icon textures and lists the stock weapons as owned. initKeys
 * does both for the table below and then resets the page view; loadWeaponIcons and addListKey do
 * the same work for a single weapon. Owned entries point into the records of the same WeaponList.
 */
#include "client/game/shop/weapon_icons.h"

#include "client/engine/assets/textures.h"
#include "client/game/shop/dragging.h"

namespace vantorel {
namespace {

struct StockWeapon {
    int32_t icon, weapon, infoRow;
    int32_t code = 99, serial = 12;
};

// Icon 7 is absent, so icon 8 goes with info row 7: the two numbers must not be used for each
// other. Entries that stop after infoRow get code 99 and serial 12.
constexpr StockWeapon stockWeapons[] = {{0, 5, 0, 12, 1}, {1, 3, 1},  {2, 8, 2}, {3, 2, 3},
                                        {4, 1, 4},        {5, 11, 5}, {6, 7, 6}, {8, 15, 7}};

void loadIcon(WeaponIcon& pictures, int32_t icon, uint32_t size) {
    const auto load = [&](Ptr32<IDirect3DTexture9>& texture, const char* look) {
        // Lets go of the old texture, so loading an icon again does not leak it. The pointer must
        // be null or valid beforehand.
        safeRelease(texture);
        loadTextureOrSay(format("./Media/WeaponTexture/Weapon%dSize%u%s.png", icon, size, look).c_str(),
                         {.width = size, .height = size, .mipLevels = 1, .filter = D3DX_FILTER_NONE},
                         texture);
    };
    load(pictures.colour, "RGB");
    load(pictures.gray, "Gray");
}

}  // namespace

void initKeys(WeaponList& list) {
    // All records are filled before the first entry points to one.
    for (const StockWeapon& stock : stockWeapons)
        loadWeaponIcons(list, stock.icon, stock.weapon, stock.infoRow);
    for (const StockWeapon& stock : stockWeapons)
        addListKey(list, stock.icon, stock.code, stock.serial);
    resetView(list.view);
    list.sparePage = list.sparePageCount = 1;
}

void loadWeaponIcons(WeaponList& list, int32_t icon, int32_t weapon, int32_t infoRow) {
    // icon is used as an index unchecked, so it must lie within records.
    WeaponIconRecord& record = list.records[icon];
    record.icon = icon;
    record.weapon = weapon;
    record.infoRow = infoRow;
    loadIcon(record.large, icon, 96);
    loadIcon(record.medium, icon, 64);
    loadIcon(record.small, icon, 18);
}

OwnedWeapon& addListKey(WeaponList& list, int32_t icon, int32_t code, int32_t serial) {
    for (OwnedWeapon& weapon : list.owned)
        if (weapon.record == &list.records[icon])
            return weapon;
    list.owned.push_back({&list.records[icon], code, serial});
    return list.owned.back();
}

}  // namespace vantorel
