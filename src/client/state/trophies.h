#pragma once

#include "client/containers/client_list.h"
#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/state/drag_page.h"

namespace vantorel {

class IDirect3DTexture9;

inline constexpr int trophyCount = 50;
inline constexpr int trophiesPerPage = 8;
/// Its small picture is the crown over the leader of an item-death race.
inline constexpr int crownTrophy = 17;

struct TrophySlot {
    int32_t id;
    Ptr32<IDirect3DTexture9> large;  ///< 64 x 64.
    Ptr32<IDirect3DTexture9> small;  ///< 32 x 32.
};

struct Trophies {
    TrophySlot slots[trophyCount];
    ClientList<Ptr32<TrophySlot>> owned;  ///< In the order they were added.
    /// The list's head marks an empty place.
    Ptr32<listNode<Ptr32<TrophySlot>>> visible[trophiesPerPage];
    CLIENT_GAP(644, 652);
    DragPage view;
};

inline constexpr Global<Ptr32<Trophies>> theTrophies{0x9e9090};

inline Trophies& trophies() {
    return *theTrophies;
}

/// Puts trophy `index` (0..49) at the end of the owned list.
inline void listAppend(Trophies& all, int32_t index) {
    all.owned.push_back(&all.slots[index]);
}

}  // namespace vantorel
