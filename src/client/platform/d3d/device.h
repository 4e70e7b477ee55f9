#pragma once

#include "client/platform/d3d/state.h"

namespace vantorel::d3d {

D3DCAPS9 fillCaps();

/// Records what the game sets, and hands draws, clears and presents to the renderer.
class Device final : public Com<IDirect3DDevice9> {
public:
    /// `parameters` states the back buffer's size and format.
    Device(const D3DPRESENT_PARAMETERS& parameters, HWND deviceWindow);

    using IDirect3DDevice9::Clear;
    using IDirect3DDevice9::Present;
    using IDirect3DDevice9::SetRenderState;
    using IDirect3DDevice9::SetTransform;

    HRESULT TestCooperativeLevel() override;
    uint32_t GetAvailableTextureMem() override;
    HRESULT EvictManagedResources() override;
    HRESULT GetDirect3D(Out<IDirect3D9> direct3D) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT GetDisplayMode(uint32_t swapChain, D3DDISPLAYMODE* mode) override;
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) override;
    HRESULT SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, IDirect3DSurface9* bitmap) override;
    void SetCursorPosition(int32_t x, int32_t y, uint32_t flags) override;
    BOOL ShowCursor(BOOL show) override;
    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* parameters,
                                      Out<IDirect3DSwapChain9> swapChain) override;
    HRESULT GetSwapChain(uint32_t index, Out<IDirect3DSwapChain9> swapChain) override;
    uint32_t GetNumberOfSwapChains() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* sourceArea, const RECT* destinationArea, HWND destinationWindow,
                    const RGNDATA* dirtyRegion) override;
    HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE type,
                          Out<IDirect3DSurface9> surface) override;
    HRESULT GetRasterStatus(uint32_t swapChain, D3DRASTER_STATUS* status) override;
    HRESULT SetDialogBoxMode(BOOL enable) override;
    void SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP* ramp) override;
    void GetGammaRamp(uint32_t swapChain, D3DGAMMARAMP* ramp) override;
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                          D3DPOOL pool, Out<IDirect3DTexture9> texture,
                          HANDLE* sharedHandle = nullptr) override;
    HRESULT CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                Out<IDirect3DVolumeTexture9> texture, HANDLE* sharedHandle) override;
    HRESULT CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, D3DFORMAT format,
                              D3DPOOL pool, Out<IDirect3DCubeTexture9> texture,
                              HANDLE* sharedHandle) override;
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               Out<IDirect3DVertexBuffer9> buffer, HANDLE* sharedHandle = nullptr) override;
    HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              Out<IDirect3DIndexBuffer9> buffer, HANDLE* sharedHandle = nullptr) override;
    HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                               D3DMULTISAMPLE_TYPE multiSample, uint32_t multiSampleQuality, BOOL lockable,
                               Out<IDirect3DSurface9> surface, HANDLE* sharedHandle = nullptr) override;
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, uint32_t multiSampleQuality,
                                      BOOL discard, Out<IDirect3DSurface9> surface,
                                      HANDLE* sharedHandle = nullptr) override;
    HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceArea, IDirect3DSurface9* destination,
                          const POINT* destinationPoint) override;
    HRESULT UpdateTexture(IDirect3DTexture9* source, IDirect3DTexture9* destination) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* destination) override;
    HRESULT GetFrontBufferData(uint32_t swapChain, IDirect3DSurface9* destination) override;
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceArea, IDirect3DSurface9* destination,
                        const RECT* destinationArea, D3DTEXTUREFILTERTYPE filter) override;
    HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* area, D3DCOLOR colour) override;
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                        Out<IDirect3DSurface9> surface,
                                        HANDLE* sharedHandle = nullptr) override;
    HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(uint32_t index, Out<IDirect3DSurface9> surface) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(Out<IDirect3DSurface9> surface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(uint32_t count, const D3DRECT* areas, uint32_t flags, D3DCOLOR colour, float z,
                  uint32_t stencil) override;

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const Matrix* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, Matrix* matrix) override;
    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE type, const Matrix* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT GetMaterial(D3DMATERIAL9* material) override;
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override;
    HRESULT GetLight(uint32_t index, D3DLIGHT9* light) override;
    HRESULT LightEnable(uint32_t index, BOOL enable) override;
    HRESULT GetLightEnable(uint32_t index, BOOL* enabled) override;
    HRESULT SetClipPlane(uint32_t index, const float* plane) override;
    HRESULT GetClipPlane(uint32_t index, float* plane) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE type, uint32_t value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE type, uint32_t* value) override;
    HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, Out<IDirect3DStateBlock9> block) override;
    HRESULT BeginStateBlock() override;
    HRESULT EndStateBlock(Out<IDirect3DStateBlock9> block) override;
    HRESULT SetClipStatus(const D3DCLIPSTATUS9* status) override;
    HRESULT GetClipStatus(D3DCLIPSTATUS9* status) override;
    HRESULT GetTexture(uint32_t stage, Out<IDirect3DTexture9> texture) override;
    HRESULT SetTexture(uint32_t stage, IDirect3DTexture9* texture) override;
    HRESULT GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t* value) override;
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override;
    HRESULT GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t* value) override;
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override;
    HRESULT ValidateDevice(uint32_t* passCount) override;
    HRESULT SetPaletteEntries(uint32_t palette, const PALETTEENTRY* entries) override;
    HRESULT GetPaletteEntries(uint32_t palette, PALETTEENTRY* entries) override;
    HRESULT SetCurrentTexturePalette(uint32_t palette) override;
    HRESULT GetCurrentTexturePalette(uint32_t* palette) override;
    HRESULT SetScissorRect(const RECT* area) override;
    HRESULT GetScissorRect(RECT* area) override;
    HRESULT SetSoftwareVertexProcessing(BOOL software) override;
    BOOL GetSoftwareVertexProcessing() override;
    HRESULT SetNPatchMode(float segments) override;
    float GetNPatchMode() override;

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                 uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                            uint32_t stride) override;
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minVertexIndex, uint32_t numVertices,
                                   uint32_t primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                   const void* vertices, uint32_t stride) override;
    HRESULT ProcessVertices(uint32_t sourceStart, uint32_t destinationIndex, uint32_t vertexCount,
                            IDirect3DVertexBuffer9* destination, IDirect3DVertexDeclaration9* declaration,
                            uint32_t flags) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    Out<IDirect3DVertexDeclaration9> declaration) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT GetVertexDeclaration(Out<IDirect3DVertexDeclaration9> declaration) override;
    HRESULT SetFVF(uint32_t fvf) override;
    HRESULT GetFVF(uint32_t* fvf) override;
    HRESULT CreateVertexShader(const uint32_t* function, Out<IDirect3DVertexShader9> shader) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT GetVertexShader(Out<IDirect3DVertexShader9> shader) override;
    HRESULT SetVertexShaderConstantF(uint32_t start, const float* values, uint32_t count) override;
    HRESULT GetVertexShaderConstantF(uint32_t start, float* values, uint32_t count) override;
    HRESULT SetVertexShaderConstantI(uint32_t start, const int32_t* values, uint32_t count) override;
    HRESULT GetVertexShaderConstantI(uint32_t start, int32_t* values, uint32_t count) override;
    HRESULT SetVertexShaderConstantB(uint32_t start, const BOOL* values, uint32_t count) override;
    HRESULT GetVertexShaderConstantB(uint32_t start, BOOL* values, uint32_t count) override;
    HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                            uint32_t stride) override;
    HRESULT GetStreamSource(uint32_t stream, Out<IDirect3DVertexBuffer9> buffer, uint32_t* offset,
                            uint32_t* stride) override;
    HRESULT SetStreamSourceFreq(uint32_t stream, uint32_t setting) override;
    HRESULT GetStreamSourceFreq(uint32_t stream, uint32_t* setting) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
    HRESULT GetIndices(Out<IDirect3DIndexBuffer9> buffer) override;
    HRESULT CreatePixelShader(const uint32_t* function, Out<IDirect3DPixelShader9> shader) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT GetPixelShader(Out<IDirect3DPixelShader9> shader) override;
    HRESULT SetPixelShaderConstantF(uint32_t start, const float* values, uint32_t count) override;
    HRESULT GetPixelShaderConstantF(uint32_t start, float* values, uint32_t count) override;
    HRESULT SetPixelShaderConstantI(uint32_t start, const int32_t* values, uint32_t count) override;
    HRESULT GetPixelShaderConstantI(uint32_t start, int32_t* values, uint32_t count) override;
    HRESULT SetPixelShaderConstantB(uint32_t start, const BOOL* values, uint32_t count) override;
    HRESULT GetPixelShaderConstantB(uint32_t start, BOOL* values, uint32_t count) override;
    HRESULT DrawRectPatch(uint32_t handle, const float* segments, const D3DRECTPATCH_INFO* patch) override;
    HRESULT DrawTriPatch(uint32_t handle, const float* segments, const D3DTRIPATCH_INFO* patch) override;
    HRESULT DeletePatch(uint32_t handle) override;
    HRESULT CreateQuery(D3DQUERYTYPE type, Out<IDirect3DQuery9> query) override;

    /// Draws from the caller's memory, which leaves no stream set.
    void drawFromMemory(const DrawCall& call);

    D3DPRESENT_PARAMETERS presentParameters;
    const HWND window;
    const ComPtr<Surface> backBuffer;
    const ComPtr<Surface> depthBuffer;  ///< Null unless the parameters ask for one.
    State state;
    bool inScene = false;
    uint64_t presentCount = 0;
};

/// The one implementation behind the interface.
inline Device* served(IDirect3DDevice9* device) {
    return static_cast<Device*>(device);
}

/// A D3DX object that holds on to the device it was made for.
template <class Interface>
class DeviceChild : public Com<Interface> {
public:
    explicit DeviceChild(IDirect3DDevice9* device) : device_(served(device)) {}

    HRESULT GetDevice(Out<IDirect3DDevice9> device) override {
        device.share(device_);
        return S_OK;
    }

protected:
    const ComPtr<Device> device_;
};

}  // namespace vantorel::d3d
