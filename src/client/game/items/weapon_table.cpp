/*
 * Holds the built-in weapons, car parameters and shop records, and copies them to where the game
 * uses them. constructWeapons fills a WeaponTable from the constants, and shopDefaults also works
 * out missing points prices. From the filled table, sortShop builds the garage items in display
 * order and copyItemsToApp hands the weapons to the app, so both depend on the defaults having
 * been loaded.
 */
#include "client/game/items/weapon_table.h"

#include "client/state/garage.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace vantorel {
namespace {

// Records with this period code keep their zero points prices; without the exception a price of
// 300 QIV would give 3000 points.
constexpr int32_t soldForGood = 6;
constexpr int32_t pointsPerQiv = 10;

// Copied in this order, which copyItemsToApp keeps, so a row's place here is also its index in
// app().weapons. table.weapons needs room for the eleven rows.
constexpr WeaponRecord weaponHeaderTable[] = {
    {5, 7, 101, 0, 3000, 1},    // Monkey ball
    {3, 3, 102, 1, 1000, 1},    // Bomb
    {8, 2, 103, 2, 54, 1},      // Shield
    {2, 2, 104, 3, 500, 1},     // Guided missile
    {1, 5, 105, 4, 2000, 1},    // Missile strike
    {11, 5, 106, 5, 1000, 1},   // Mine
    {7, 11, 107, 6, 2000, 2},   // Missiles at everybody
    {14, 8, 182, 9, 6000, 1},   // Lightning
    {15, 6, 175, 7, 2000, 1},   // Booster
    {13, 7, 184, 10, 3000, 1},  // Key inverter
    {16, 6, 188, 11, 2000, 1},  // Piggy Bank
};

constexpr CarParameters carDefaultTable{
    .targetPixels = 40,
    .hpChargeInterval = 7,
    .wallBounce = 0.95f,
    .maxExtraHp = 40,
    .baseHp = 40,
    .baseHpChargeInterval = 7,
    .baseTargetPixels = 40,
    .hpPerCharge = 1,
    .carBounce = 0.11f,
    .jumpPower = 10.8f,
    .speedRaceShiftTurn = 0.0075f,
    .itemRaceShiftTurn = 0.0075f,
    .itemRaceShiftSlowdown = 0.985f,
    .gearTurn = {1.1f, 0.9f, 0.8f, 0.6f, 0.4f},
    .itemRaceTurn = 1.2f,
    .gearPower = {1.0f, 0.8f, 0.5f, 0.3f, 0.1f},
    .itemRacePower = 0.5f,
    .damage = {.missile = 2, .bomb = 2, .mine = 3, .strike = 1, .monkeyBall = 5},
    .itemDrift = 3.5f,
    .speedDrift = 5,
    .maxTurn = 0.45f,
    .turnStep = 0.01f,
    .turnReturn = 0.9f,
    .targetRangeLevel = 1,
};

/// In catalogue order. Prices in Reveze that a record leaves at 0 follow from those in QIV.
constexpr ShopRecord weaponDefaultTable[shopRecordCount] = {
    {1, {}, 0, 1, 1, 1, 0, 0, 0, 0, {300, 0, 0}, 0, 1, 6},
    {1, {}, 0, 0, 1, 2, 1, 0, 1, 0, {300, 0, 0}, 0, 1, 6},
    {1, {}, 0, 2, 1, 3, 2, 0, 2, 0, {300, 0, 0}, 0, 1, 6},
    {1, {}, 0, 3, 1, 4, 3, 0, 3, 0, {300, 0, 0}, 0, 1, 6},
    {2, {}, 0, 6, 2, 5, 1001, 1, 0, 0, {0, 0, 0}, 0, 1, 6},
    {2, {750, 3150, 7200}, 0, 4, 2, 6, 1002, 1, 1, 0, {75, 315, 720}, 0, 1, 3},
    {2, {}, 0, 5, 2, 7, 1003, 1, 2, 0, {100, 420, 960}, 0, 3, 3},
    {2, {}, 0, 7, 2, 9, 1004, 1, 3, 0, {95, 399, 912}, 0, 2, 3},
    {2, {}, 0, 8, 2, 11, 1005, 1, 4, 0, {90, 378, 864}, 0, 2, 3},
    {2, {900, 3780, 8640}, 0, 9, 2, 13, 1006, 1, 5, 0, {90, 378, 864}, 0, 2, 3},
    {2, {800, 3360, 7680}, 0, 10, 2, 15, 1007, 1, 0, 1, {80, 336, 768}, 0, 1, 3},
    {2, {}, 0, 91, 2, 16, 1008, 1, 1, 1, {80, 336, 768}, 0, 1, 3},
    {2, {}, 0, 88, 2, 17, 1009, 1, 2, 1, {85, 357, 816}, 0, 1, 3},
    {2, {950, 3990, 9120}, 0, 94, 2, 18, 1010, 1, 3, 1, {95, 399, 912}, 0, 3, 3},
    {3, {}, 0, 23, 3, 20, 5001, 2, 0, 0, {75, 315, 720}, 0, 1, 3},
    {3, {700, 2940, 6720}, 0, 24, 3, 21, 5002, 2, 1, 0, {70, 294, 672}, 0, 1, 3},
    {3, {}, 0, 25, 3, 22, 5003, 2, 2, 0, {80, 336, 768}, 0, 2, 3},
    {3, {}, 0, 26, 3, 24, 5004, 2, 3, 0, {85, 357, 816}, 0, 3, 3},
    {4, {550, 2310, 5280}, 0, 18, 4, 26, 2001, 4, 0, 0, {55, 231, 528}, 0, 1, 3},
    {4, {}, 0, 19, 4, 27, 2002, 4, 1, 0, {70, 294, 672}, 0, 1, 3},
    {4, {}, 0, 20, 4, 28, 2003, 4, 2, 0, {75, 315, 720}, 0, 3, 3},
    {4, {}, 0, 21, 4, 30, 2004, 4, 3, 0, {65, 273, 624}, 0, 2, 3},
    {4, {500, 2100, 4800}, 0, 22, 4, 32, 2005, 4, 4, 0, {50, 210, 480}, 0, 1, 3},
    {5, {}, 0, 11, 4, 33, 3001, 3, 0, 0, {70, 294, 672}, 0, 2, 3},
    {5, {}, 0, 12, 4, 35, 3002, 3, 1, 0, {65, 273, 624}, 0, 2, 3},
    {5, {600, 2520, 5760}, 0, 13, 4, 37, 3003, 3, 2, 0, {60, 252, 576}, 0, 1, 3},
    {5, {500, 2100, 4800}, 0, 14, 4, 38, 3004, 3, 3, 0, {50, 210, 480}, 0, 1, 3},
    {5, {550, 2310, 5280}, 0, 87, 4, 39, 3005, 3, 4, 0, {55, 231, 528}, 0, 1, 3},
    {5, {}, 0, 90, 4, 40, 3006, 3, 5, 0, {75, 315, 720}, 0, 3, 3},
    {6, {}, 0, 15, 4, 42, 4001, 5, 0, 0, {55, 231, 528}, 0, 2, 3},
    {6, {500, 2100, 4800}, 0, 16, 4, 44, 4002, 5, 1, 0, {50, 210, 480}, 0, 1, 3},
    {6, {450, 1890, 4320}, 0, 17, 4, 45, 4003, 5, 2, 0, {45, 189, 432}, 0, 1, 3},
    {6, {}, 0, 102, 4, 46, 4004, 5, 3, 0, {60, 252, 576}, 0, 1, 3},
    {2, {1000, 4200, 9600}, 0, 164, 2, 50, 1011, 1, 4, 1, {100, 420, 960}, 0, 3, 3},
    {2, {1000, 4200, 9600}, 0, 165, 2, 52, 1012, 1, 5, 1, {100, 420, 960}, 0, 3, 3},
    {4, {}, 0, 166, 4, 54, 2006, 4, 1, 1, {90, 378, 864}, 0, 2, 4},
    {4, {}, 0, 167, 4, 56, 2007, 4, 5, 0, {90, 378, 864}, 0, 2, 4},
    {4, {}, 0, 168, 4, 58, 2008, 4, 0, 1, {90, 378, 864}, 0, 2, 4},
    {6, {}, 0, 101, 4, 60, 4005, 5, 4, 0, {70, 294, 672}, 0, 3, 3},
    {3, {}, 0, 97, 3, 62, 5007, 2, 4, 0, {100, 420, 960}, 2057, 3, 3},
    {3, {}, 0, 98, 3, 64, 5008, 2, 5, 0, {100, 420, 960}, 0, 3, 3},
    {3, {}, 0, 100, 3, 66, 5009, 2, 0, 1, {100, 420, 960}, 0, 3, 3},
    {3, {}, 0, 99, 3, 68, 5010, 2, 1, 1, {100, 420, 960}, 2057, 3, 3},
    {7, {}, 0, 169, 5, 70, 8001, 6, 0, 0, {120, 504, 0}, 0, 1, 2},
    {3, {750, 3150, 7200}, 0, 170, 3, 71, 5012, 2, 2, 1, {75, 315, 720}, 0, 1, 3},
    {3, {700, 2940, 6720}, 0, 171, 3, 72, 5013, 2, 3, 1, {70, 294, 672}, 0, 1, 3},
    {2, {}, 0, 172, 2, 73, 1014, 1, 1, 2, {105, 441, 1008}, 0, 4, 3},
    {2, {}, 0, 173, 2, 75, 1015, 1, 0, 2, {105, 441, 1008}, 0, 4, 3},
    {2, {}, 0, 174, 2, 77, 1016, 1, 2, 2, {105, 441, 1008}, 0, 4, 3},
    {2, {}, 0, 175, 2, 79, 1017, 1, 3, 2, {95, 399, 912}, 0, 1, 3},
    {2, {}, 0, 176, 2, 80, 1018, 1, 4, 2, {95, 399, 912}, 0, 1, 3},
    {2, {}, 0, 177, 2, 81, 1019, 1, 5, 2, {95, 399, 912}, 0, 1, 3},
    {2, {}, 0, 178, 2, 82, 1020, 1, 0, 3, {95, 399, 912}, 0, 1, 3},
    {3, {}, 0, 179, 3, 83, 5014, 2, 4, 1, {80, 336, 768}, 0, 1, 3},
    {4, {}, 0, 180, 4, 84, 2009, 4, 2, 1, {60, 252, 576}, 0, 1, 3},
    {6, {}, 0, 181, 4, 85, 4006, 5, 5, 0, {55, 231, 528}, 0, 1, 3},
    {7, {200, 840, 0}, 0, 189, 5, 88, 8004, 6, 3, 0, {20, 84, 0}, 0, 1, 2},
    {7, {300, 1260, 0}, 0, 192, 5, 91, 8007, 6, 0, 1, {30, 126, 0}, 0, 1, 2},
    {2, {}, 0, 194, 2, 94, 1021, 1, 1, 3, {105, 441, 1008}, 0, 3, 3},
    {2, {}, 0, 195, 2, 96, 1022, 1, 2, 3, {105, 441, 1008}, 0, 3, 3},
    {2, {}, 0, 196, 2, 98, 1023, 1, 3, 3, {100, 420, 960}, 0, 2, 3},
    {2, {}, 0, 197, 2, 100, 1024, 1, 4, 3, {100, 420, 960}, 0, 2, 3},
    {2, {}, 0, 198, 2, 102, 1025, 1, 5, 3, {100, 420, 960}, 0, 2, 3},
    {2, {}, 0, 199, 2, 104, 1026, 1, 0, 4, {100, 420, 960}, 0, 2, 3},
    {2, {}, 0, 200, 2, 106, 1027, 1, 1, 4, {100, 420, 960}, 0, 2, 3},
    {5, {}, 0, 203, 4, 108, 3007, 3, 0, 1, {60, 252, 576}, 0, 1, 3},
    {5, {}, 0, 204, 4, 109, 3008, 3, 1, 1, {60, 252, 576}, 0, 1, 3},
    {5, {}, 0, 205, 4, 110, 3009, 3, 2, 1, {60, 252, 576}, 0, 1, 3},
    {3, {}, 0, 201, 3, 111, 5015, 2, 5, 1, {90, 378, 864}, 0, 2, 3},
    {3, {}, 0, 202, 3, 113, 5016, 2, 0, 2, {90, 378, 864}, 0, 1, 6},
    {2, {}, 0, 233, 2, 114, 1028, 1, 2, 4, {100, 420, 960}, 0, 1, 6},
};

// sortShop passes the rank in the sorted list as index, so shopIndex is not the record's place in
// table.shop. The record's tab is not stored in the item and shows only in the order of the list.
void fill(GarageItem& item, const ShopRecord& record, int32_t index) {
    item.inUse = true;
    item.shopIndex = index;
    item.kind = static_cast<ItemKind>(record.kind);
    item.previewMesh = record.previewMesh;
    // Prices are copied as they stand, so shopDefaults must have filled in the missing points
    // prices before.
    std::ranges::copy(record.pointsPrices, item.pointsPrices);
    item.sparePointsPrice = record.sparePointsPrice;
    std::ranges::copy(record.qivPrices, item.qivPrices);
    item.spareQivPrice = record.spareQivPrice;
    item.name = appText(static_cast<TextId>(record.nameText));
    item.sheet = record.sheet;
    item.column = record.column;
    item.row = record.row;
    item.code = record.code;
    item.level = record.level;
    item.periodCode = record.periodCode;
}

}  // namespace

// carDefaults and shopDefaults can each run again on their own to restore their part; neither
// touches the weapon rows.
WeaponTable& constructWeapons(WeaponTable& table) {
    std::ranges::copy(weaponHeaderTable, table.weapons);
    carDefaults(table);
    shopDefaults(table);
    return table;
}

void carDefaults(WeaponTable& table) {
    CarParameters& car = table.car;
    // The defaults name every field but these, which keep what they hold.
    const int32_t maxCoinsBonus = car.maxCoinsBonus, boosterTimeBonus = car.boosterTimeBonus;
    // to_array takes a real copy; a reference to the array would see the zeros that the next line
    // writes. A boosterTimeBonus of 5 before the call is likewise 5 after it, not 0.
    const std::array unnamed = std::to_array(car.gap156);
    car = carDefaultTable;
    car.maxCoinsBonus = maxCoinsBonus;
    car.boosterTimeBonus = boosterTimeBonus;
    std::ranges::copy(unnamed, car.gap156);
}

void shopDefaults(WeaponTable& table) {
    // Starting from the constants makes repeated calls give the same prices, and drops changes
    // made to the shop since.
    std::ranges::copy(weaponDefaultTable, table.shop);
    for (ShopRecord& record : table.shop) {
        // The points prices must be zero in all three places to be replaced. QIV prices of {75,
        // 315, 720} then give {750, 3150, 7200}, and {120, 504, 0} gives {1200, 5040, 0}; points
        // of {200, 840, 0} have one zero and stay.
        if (record.periodCode != soldForGood && std::ranges::count(record.pointsPrices, 0) == 3)
            std::ranges::transform(record.qivPrices, record.pointsPrices,
                                   [](int32_t qiv) { return qiv * pointsPerQiv; });
    }
}

void findWeaponTable(const WeaponTable& table, int32_t code, int32_t& nameText) {
    // The first record with the code counts. Without a match nameText keeps the caller's value, so
    // it must be set beforehand.
    if (const auto found = std::ranges::find(table.shop, code, &ShopRecord::code);
        found != std::end(table.shop))
        nameText = found->nameText;
}

void sortShop(const WeaponTable& table, GarageItem* list) {
    // Sorts a copy, which leaves table.shop in catalogue order.
    auto records = std::to_array(table.shop);
    // The pair compares the tab first and then the level, so tab 1 at level 6 comes before tab 2
    // at level 1. The stable sort keeps records with equal pairs in catalogue order.
    std::ranges::stable_sort(records, {},
                             [](const ShopRecord& record) { return std::pair(record.tab, record.level); });
    for (int32_t rank = 0; const ShopRecord& record : records) {
        // The list must have room for shopRecordCount items, since one is written for each record.
        // Entries after those are left as they were.
        fill(list[rank], record, rank);
        ++rank;
    }
}

void copyItemsToApp(const WeaponTable& table) {
    // Copies values, so later changes to the table reach the app only through another call. The
    // braces fill WeaponEntry by position, so a change in the order of its fields has to be
    // matched here. app().weapons needs at least as many entries as table.weapons.
    std::ranges::transform(table.weapons, app().weapons, [](const WeaponRecord& weapon) {
        return WeaponEntry{weapon.cost, weapon.itemNumber, weapon.picture, weapon.key, weapon.reloadMs};
    });
}

}  // namespace vantorel
