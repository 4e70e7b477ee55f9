#pragma once

#include "client/platform/d3d/state.h"

namespace vantorel::d3d {

D3DCAPS9 fillCaps();

/// Records what the game sets, and hands draws, clears and presents to the renderer.
class Device final : public Com<IDirect3DDevice9> {
public:
    /// `parameters` states the back buffer's size and format.
    Device(const D3DPRESENT_PARAMETERS& parameters, HWND deviceWindow);

    HRESULT TestCooperativeLevel() override;
    uint32_t GetAvailableTextureMem() override;
    HRESULT EvictManagedResources() override;
    HRESULT GetDeviceCaps(D3DCAPS9& caps) override;
    HRESULT Reset(const D3DPRESENT_PARAMETERS& parameters) override;
    HRESULT Present() override;
    HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE type,
                          Out<IDirect3DSurface9> surface) override;
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                          D3DPOOL pool, Out<IDirect3DTexture9> texture) override;
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               Out<IDirect3DVertexBuffer9> buffer) override;
    HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              Out<IDirect3DIndexBuffer9> buffer) override;
    HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                               Out<IDirect3DSurface9> surface) override;
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                      Out<IDirect3DSurface9> surface) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* destination) override;
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                        Out<IDirect3DSurface9> surface) override;
    HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(uint32_t index, Out<IDirect3DSurface9> surface) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(Out<IDirect3DSurface9> surface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(std::span<const D3DRECT> areas, uint32_t flags, D3DCOLOR colour, float z) override;

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const Matrix& matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, Matrix& matrix) override;
    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE type, const Matrix& matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9& viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9& viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL9& material) override;
    HRESULT GetMaterial(D3DMATERIAL9& material) override;
    HRESULT SetLight(uint32_t index, const D3DLIGHT9& light) override;
    HRESULT GetLight(uint32_t index, D3DLIGHT9& light) override;
    HRESULT LightEnable(uint32_t index, bool enable) override;
    HRESULT GetLightEnable(uint32_t index, bool& enabled) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE type, uint32_t value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE type, uint32_t& value) override;
    HRESULT GetTexture(uint32_t stage, Out<IDirect3DTexture9> texture) override;
    HRESULT SetTexture(uint32_t stage, IDirect3DTexture9* texture) override;
    HRESULT GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t& value) override;
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override;
    HRESULT GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t& value) override;
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override;
    HRESULT SetScissorRect(const RECT& area) override;
    HRESULT GetScissorRect(RECT& area) override;
    HRESULT SetSoftwareVertexProcessing(bool software) override;

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                 uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                            uint32_t stride) override;
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minVertexIndex, uint32_t numVertices,
                                   uint32_t primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                   const void* vertices, uint32_t stride) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    Out<IDirect3DVertexDeclaration9> declaration) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT GetVertexDeclaration(Out<IDirect3DVertexDeclaration9> declaration) override;
    HRESULT SetFVF(uint32_t fvf) override;
    HRESULT GetFVF(uint32_t& fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                            uint32_t stride) override;
    HRESULT GetStreamSource(uint32_t stream, Out<IDirect3DVertexBuffer9> buffer, uint32_t& offset,
                            uint32_t& stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
    HRESULT GetIndices(Out<IDirect3DIndexBuffer9> buffer) override;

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
