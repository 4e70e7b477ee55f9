#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"

namespace vantorel {

class IDirect3DTexture9;

inline constexpr int emblemRowCount = 100;

/// One picture in each size it is drawn in, loaded on first use.
struct EmblemRow {
    Ptr32<IDirect3DTexture9> size100;
    Ptr32<IDirect3DTexture9> size58;
    Ptr32<IDirect3DTexture9> size24;
    Ptr32<IDirect3DTexture9> size18;
    Ptr32<IDirect3DTexture9> size32;
};

/// An emblem is a front picture over a back picture.
struct ClanEmblems {
    EmblemRow front[emblemRowCount];
    EmblemRow back[emblemRowCount];
    EmblemRow ownPlaceholder;  ///< For the player's clan when it has no emblem.
    EmblemRow placeholder;
    int32_t frontCount;
    int32_t backCount;
};

inline constexpr Global<Ptr32<ClanEmblems>> theClanEmblems{0x9e9110};

inline ClanEmblems& emblems() {
    return *theClanEmblems;
}

}  // namespace vantorel
