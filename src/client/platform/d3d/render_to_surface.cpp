#include "client/platform/d3d/d3dx9.h"
#include "client/platform/d3d/device.h"

namespace vantorel {
namespace {

class RenderToSurface final : public d3d::DeviceChild<ID3DXRenderToSurface> {
public:
    RenderToSurface(IDirect3DDevice9* device, const D3DXRTS_DESC& desc) : DeviceChild(device), desc_(desc) {
        if (desc.DepthStencil)
            device->CreateDepthStencilSurface(desc.Width, desc.Height, desc.DepthStencilFormat,
                                              D3DMULTISAMPLE_NONE, 0, 0, depthSurface);
    }

    HRESULT GetDesc(D3DXRTS_DESC& desc) override {
        desc = desc_;
        return S_OK;
    }

    HRESULT BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport) override {
        if (!surface || savedTarget)
            return D3DERR_INVALIDCALL;
        // Begun inside the device's own scene, as the race draws its car shadow, it draws on in that scene.
        // Asking the device for a second scene would fail with the targets already switched, and the
        // caller, seeing the failure, would never end it: the rest of the race would go into the texture.
        ownsScene = !device_->inScene;
        if (const HRESULT begun = ownsScene ? device_->BeginScene() : S_OK; FAILED(begun))
            return begun;
        device_->GetRenderTarget(0, savedTarget);
        device_->GetDepthStencilSurface(savedDepth);
        device_->GetViewport(&savedViewport);

        device_->SetRenderTarget(0, surface);
        device_->SetDepthStencilSurface(depthSurface);
        if (viewport)
            device_->SetViewport(viewport);
        return S_OK;
    }

    HRESULT EndScene(uint32_t) override {
        if (!savedTarget)
            return D3DERR_INVALIDCALL;
        const HRESULT ended = ownsScene ? device_->EndScene() : S_OK;
        device_->SetRenderTarget(0, std::exchange(savedTarget, nullptr));
        device_->SetDepthStencilSurface(std::exchange(savedDepth, nullptr));
        device_->SetViewport(&savedViewport);
        return ended;
    }

    HRESULT OnLostDevice() override { return S_OK; }
    HRESULT OnResetDevice() override { return S_OK; }

private:
    const D3DXRTS_DESC desc_;
    ComPtr<IDirect3DSurface9> depthSurface;
    ComPtr<IDirect3DSurface9> savedTarget;  ///< Set exactly while a scene is open.
    ComPtr<IDirect3DSurface9> savedDepth;
    D3DVIEWPORT9 savedViewport{};
    bool ownsScene = false;  ///< The device's scene was begun here, so EndScene ends it.
};

}  // namespace

HRESULT D3DXCreateRenderToSurface(IDirect3DDevice9* device, uint32_t width, uint32_t height, D3DFORMAT format,
                                  bool depthStencil, D3DFORMAT depthStencilFormat,
                                  Out<ID3DXRenderToSurface> renderer) {
    if (!device || !renderer)
        return D3DERR_INVALIDCALL;
    renderer.adopt(new RenderToSurface(device, {width, height, format, depthStencil, depthStencilFormat}));
    return S_OK;
}

}  // namespace vantorel
