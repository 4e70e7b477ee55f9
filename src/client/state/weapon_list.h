#pragma once

#include "client/containers/client_list.h"
#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/state/drag_page.h"

namespace vantorel {

class IDirect3DTexture9;

inline constexpr int weaponIconCount = 20;
inline constexpr int weaponsPerPage = 15;

struct WeaponIcon {
    Ptr32<IDirect3DTexture9> colour;
    Ptr32<IDirect3DTexture9> gray;
};

struct WeaponIconRecord {
    int32_t icon;  ///< Its own index: what a key slot holds.
    int32_t weapon;
    int32_t infoRow;    ///< In the picture of the weapons' descriptions.
    WeaponIcon large;   ///< 96 x 96.
    WeaponIcon medium;  ///< 64 x 64.
    WeaponIcon small;   ///< 18 x 18.
    CLIENT_GAP(36, 40);
};

struct OwnedWeapon {
    Ptr32<WeaponIconRecord> record;
    int32_t code;  ///< Of the item that gave it, if one did.
    int32_t serial;
};

/// The weapons page of my room.
struct WeaponList {
    WeaponIconRecord records[weaponIconCount];
    ClientList<OwnedWeapon> owned;
    Ptr32<listNode<OwnedWeapon>> visible[weaponsPerPage];  ///< The list's head marks an empty place.
    CLIENT_GAP(872, 904);
    DragPage view;
    int32_t sparePage;       ///< Always 1.
    int32_t sparePageCount;  ///< Always 1.
};

inline constexpr Global<Ptr32<WeaponList>> theWeaponList{0x9e9114};

}  // namespace vantorel
