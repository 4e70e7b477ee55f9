#pragma once

// The catalogue: the weapons, the base values of the car, and the shop's items.

#include "client/host/calls.h"
#include "client/state/app.h"

namespace vantorel {

struct GarageItem;

struct WeaponRecord {
    int32_t itemNumber;  ///< The kind sent with an item attack.
    int32_t cost;        ///< Gold coins a shot.
    int32_t picture;     ///< A HudPicture.
    int32_t key;
    int32_t reloadMs;
    int32_t level;
};

struct ShopRecord {
    int32_t tab;
    int32_t pointsPrices[3];  ///< In Reveze, by rental period.
    int32_t sparePointsPrice;
    int32_t nameText;  ///< A TextId.
    int32_t kind;      ///< An ItemKind.
    int32_t previewMesh;
    int32_t code;
    int32_t sheet;  ///< The picture that holds its description, and its cell there.
    int32_t column;
    int32_t row;
    int32_t qivPrices[3];
    int32_t spareQivPrice;
    int32_t level;
    int32_t periodCode;  ///< See GarageItem.
};

inline constexpr int shopRecordCount = 71;

struct WeaponTable {
    WeaponRecord weapons[weaponEntryCount];
    CLIENT_GAP(360, 964);
    CarParameters car;
    ShopRecord shop[shopRecordCount];
    CLIENT_GAP(6280, 8368);
};
CLIENT_OFFSET(WeaponTable, shop, 1168);
CLIENT_SIZE(WeaponTable, 8368);

inline constexpr Global<Ptr32<WeaponTable>> theWeaponTable{0x9e9088};

/// The object that the float setters of the car values are called on. It has no state: they
/// always change the app's car.
struct ItemBonuses {
    uint8_t unused;
};
CLIENT_SIZE(ItemBonuses, 1);

inline constexpr Global<Ptr32<ItemBonuses>> theItemBonuses{0x9e9134};

WeaponTable& constructWeapons(WeaponTable& table);
void carDefaults(WeaponTable& table);
void shopDefaults(WeaponTable& table);

/// Writes the name text of the item with that code; an unknown code writes nothing.
void findWeaponTable(const WeaponTable& table, int32_t code, int32_t& nameText);
namespace client {
inline constexpr ClientFunction<0x4b5ff0, void(const WeaponTable&, int32_t, int32_t&)> findWeaponTable;
}  // namespace client
/// Fills the first `shopRecordCount` items of the list, ordered by tab and level.
void sortShop(const WeaponTable& table, GarageItem* list);
/// Gives the race its weapons.
void copyItemsToApp(const WeaponTable& table);

}  // namespace vantorel
