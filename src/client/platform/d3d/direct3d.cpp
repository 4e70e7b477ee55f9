// The one adapter, and the making of a device on it.

#include "client/platform/d3d/device.h"
#include "client/platform/gl/view.h"

namespace vantorel {
namespace d3d {
namespace {

// Asks for the game's size on each call, so the mode follows whatever vantorelGameSize reports at
// that moment. The refresh rate is a fixed 60 and the format 32-bit X8R8G8B8.
D3DDISPLAYMODE displayMode() {
    int32_t width = 0, height = 0;
    vantorelGameSize(width, height);
    return {static_cast<uint32_t>(width), static_cast<uint32_t>(height), 60, D3DFMT_X8R8G8B8};
}

// Adds no fields of its own: answers come from constants, displayMode and fillCaps, and a device
// made here is given no pointer back to this object.
class Direct3D final : public Com<IDirect3D9> {
public:
    HRESULT RegisterSoftwareDevice(void*) override { return E_NOTIMPL; }

    uint32_t GetAdapterCount() override { return 1; }

    HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER9* identifier) override {
        // With one adapter, D3DADAPTER_DEFAULT is the sole index accepted, here as in
        // GetDeviceCaps and CreateDevice.
        if (adapter != D3DADAPTER_DEFAULT)
            return D3DERR_INVALIDCALL;
        *identifier = {"vantorel", "Vantorel Kesra renderer", R"(\\.\DISPLAY1)"};
        return S_OK;
    }

    // With a count of zero, a caller that loops over the modes never gets to EnumAdapterModes.
    uint32_t GetAdapterModeCount(uint32_t, D3DFORMAT) override { return 0; }

    HRESULT EnumAdapterModes(uint32_t, D3DFORMAT, uint32_t, D3DDISPLAYMODE*) override { return E_NOTIMPL; }

    HRESULT GetAdapterDisplayMode(uint32_t, D3DDISPLAYMODE* mode) override {
        *mode = displayMode();
        return S_OK;
    }

    // Every format the game asks about is drawn; multisampling is not.
    HRESULT CheckDeviceType(uint32_t, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, BOOL) override { return S_OK; }
    HRESULT CheckDeviceFormat(uint32_t, D3DDEVTYPE, D3DFORMAT, uint32_t, D3DRESOURCETYPE,
                              D3DFORMAT) override {
        return S_OK;
    }
    HRESULT CheckDeviceMultiSampleType(uint32_t, D3DDEVTYPE, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE,
                                       uint32_t*) override {
        return E_FAIL;
    }
    HRESULT CheckDepthStencilMatch(uint32_t, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override {
        return S_OK;
    }
    HRESULT CheckDeviceFormatConversion(uint32_t, D3DDEVTYPE, D3DFORMAT, D3DFORMAT) override { return S_OK; }

    HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE, D3DCAPS9* caps) override {
        if (adapter != D3DADAPTER_DEFAULT)
            return D3DERR_INVALIDCALL;
        *caps = fillCaps();
        return S_OK;
    }

    HMONITOR GetAdapterMonitor(uint32_t) override { return nullptr; }

    // The caller's parameters are both input and output, so a null pointer to them is refused
    // before anything is allocated.
    HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE, HWND focusWindow, uint32_t,
                         D3DPRESENT_PARAMETERS* parameters, Out<IDirect3DDevice9> device) override {
        if (adapter != D3DADAPTER_DEFAULT || !parameters || !device)
            return D3DERR_INVALIDCALL;
        // A null hDeviceWindow means that the device presents to the focus window, as Direct3D 9
        // has it.
        auto* made = new Device(*parameters, parameters->hDeviceWindow != HWND{} ? parameters->hDeviceWindow
                                                                                 : focusWindow);
        // Copies back the size and format that the device holds after construction, so that a
        // caller sizing its view from this structure agrees with the device.
        parameters->BackBufferWidth = made->presentParameters.BackBufferWidth;
        parameters->BackBufferHeight = made->presentParameters.BackBufferHeight;
        parameters->BackBufferFormat = made->presentParameters.BackBufferFormat;
        // The new device passes to the caller through adopt; nothing is released here.
        device.adopt(made);
        return S_OK;
    }
};

}  // namespace

// Fields not named here are zero, so a caller testing their bits finds those features absent. The
// stage and light limits come from the renderer's own constants and change with them. A highest
// vertex index of 0xffffff, above 0xffff, also tells the caller that 32-bit indices may be used.
D3DCAPS9 fillCaps() {
    return {.DeviceType = D3DDEVTYPE_HAL,
            .MaxTextureWidth = 4096,
            .MaxTextureHeight = 4096,
            .MaxTextureBlendStages = textureStageCount,
            .MaxSimultaneousTextures = textureStageCount,
            .VertexProcessingCaps = 0x1fb,
            .MaxActiveLights = lightCount,
            .MaxUserClipPlanes = 6,
            .MaxVertexBlendMatrices = 4,
            .MaxPrimitiveCount = 0xffffff,
            .MaxVertexIndex = 0xffffff,
            .MaxStreams = 16,
            .MaxStreamStride = 255,
            .VertexShaderVersion = D3DVS_VERSION(2, 0),
            .MaxVertexShaderConst = 256,
            .PixelShaderVersion = D3DPS_VERSION(2, 0)};
}

}  // namespace d3d

IDirect3D9* Direct3DCreate9(uint32_t sdkVersion) {
    // A caller built against another SDK version gets null, as with the real entry point, and has
    // to test for it.
    return sdkVersion == D3D_SDK_VERSION ? new d3d::Direct3D : nullptr;
}

// DirectDraw is not offered: the caller's pointer is cleared before the failure is returned, so it
// never holds a stale interface.
HRESULT DirectDrawCreateEx(const void*, Out<IDirectDraw7> directDraw, const void*, IUnknown*) {
    if (directDraw)
        directDraw.adopt(nullptr);
    return E_FAIL;
}

}  // namespace vantorel
