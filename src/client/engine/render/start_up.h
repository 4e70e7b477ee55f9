#pragma once

#include "client/host/image.h"
#include "client/state/graphics.h"

namespace vantorel {

/// Whether the rear mirror starts on, for each class of device. The rear_mirror group sets both.
inline constexpr CodeOperand<> rearMirrorWithShaders{0x406cd1};
inline constexpr CodeOperand<> rearMirrorWithoutShaders{0x406f14};

struct VideoMemoryInfo {
    uint32_t total;  ///< Bytes, like the next three.
    uint32_t free;
    uint32_t used;
    uint32_t forTextures;
    CLIENT_GAP(16, 24);
    Ptr32<IDirect3DDevice9> device;
    Ptr32<IDirectDraw7> directDraw;
};
CLIENT_SIZE(VideoMemoryInfo, 32);

inline constexpr Global<Ptr32<VideoMemoryInfo>> theVideoMemoryInfo{0x9e9174};

inline constexpr GUID IID_IDirectDraw7{
    0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};
/// The client's copy of the interface id.
inline constexpr Global<GUID> directDrawInterface{0x6b667c};

/// Makes the objects of graphics.h for the main window. Without a device the program ends.
void initD3d();
/// A renderer for surfaces of 512 x 32.
void createRenderSurface(Ptr32<ID3DXRenderToSurface>& slot);
bool createDirectDraw(VideoMemoryInfo& info, IDirect3DDevice9* device);

}  // namespace vantorel
