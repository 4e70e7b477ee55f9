#pragma once

// The weapon table and the car parameters as files, for tuning.
#include "client/game/items/weapon_table.h"

namespace vantorel {

/// Weapon records as they are saved, and as they have been loaded.
struct WeaponFileRecords {
    static constexpr size_t recordsInFile = 7;

    WeaponRecord saved[recordsInFile];
    CLIENT_GAP(168, 484);
    WeaponRecord loaded[weaponEntryCount];
};
CLIENT_OFFSET(WeaponFileRecords, loaded, 484);

/// Writes "Item1.txt".
void saveItems(const WeaponTable& table);
/// Writes "ItemOption.txt" from the player's car parameters.
void saveItemOptions();

/// Reads the file over the first loaded records, and gives all of them to the race, which keeps its keys.
bool loadItems(WeaponFileRecords& records, const char* path);
bool saveOptions(const WeaponFileRecords& records, const char* path);

}  // namespace vantorel
