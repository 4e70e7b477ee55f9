/*
 * Declares the device that serves the game's Direct3D 9 interface and the base for D3DX objects
 * tied to it. Calls with a real effect are declared one by one, while the rest of the interface is
 * filled in by macros that return a fixed answer. Device owns its two window buffers and a State,
 * which its methods share: setters fill it and draws hand it over. DeviceChild objects hold a
 * counted reference to the device, so it outlives them.
 */
#pragma once

#include "client/platform/d3d/state.h"

namespace vantorel::d3d {

// Returned by value; GetDeviceCaps asks for it on each call and copies it into the caller's
// record.
D3DCAPS9 fillCaps();

/// Sends the quads that a sprite holds back, if any. Whatever could tell that they are not drawn yet
/// calls this first: a draw, a clear, a present, a read-back, a capture, a lock, a reset, a switch of
/// target, a change of layout and the handling of input.
void sendQueuedQuads();

/// Records what the game sets, and hands draws, clears and presents to the renderer.
class Device final : public Com<IDirect3DDevice9> {
public:
    /// `parameters` states the back buffer's size and format.
    Device(const D3DPRESENT_PARAMETERS& parameters, HWND deviceWindow);
    // With counted references this runs once the last holder lets go, and each DeviceChild is such
    // a holder.
    ~Device() override;

    using IDirect3DDevice9::Clear;
    using IDirect3DDevice9::Present;
    using IDirect3DDevice9::SetRenderState;
    using IDirect3DDevice9::SetTransform;

    // Answers S_OK every time, so a caller that polls for a lost device goes straight on and has
    // no need to call Reset.
    HRESULT TestCooperativeLevel() override;
    uint32_t GetAvailableTextureMem() override;
    HRESULT EvictManagedResources() override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    // The argument is dropped. Direct3D returns the earlier visibility here, so 0 tells the caller
    // that the cursor was hidden.
    BOOL ShowCursor(BOOL show) override;
    uint32_t GetNumberOfSwapChains() override;
    // `parameters` may be null. From 800 x 600, asking for 1024 x 768 resizes the back buffer and,
    // if there is one, the depth buffer; asking for 1024 x 0 changes nothing. The format and the
    // other fields are not taken over.
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    // None of the four arguments is used: there is no partial present and no other window to
    // present to.
    HRESULT Present(const RECT* sourceArea, const RECT* destinationArea, HWND destinationWindow,
                    const RGNDATA* dirtyRegion) override;
    // Only `index` is looked at, and only 0 is valid. The caller must release the surface it gets,
    // or the back buffer outlives the device.
    HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE type,
                          Out<IDirect3DSurface9> surface) override;
    // Fails for a zero side or an empty output. `sharedHandle` is ignored here and in the other
    // create calls.
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                          D3DPOOL pool, Out<IDirect3DTexture9> texture,
                          HANDLE* sharedHandle = nullptr) override;
    // `length` is in bytes and must not be 0. `fvf` is only stored in the buffer's description;
    // the layout for drawing is set through SetFVF or SetVertexDeclaration.
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               Out<IDirect3DVertexBuffer9> buffer, HANDLE* sharedHandle = nullptr) override;
    HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              Out<IDirect3DIndexBuffer9> buffer, HANDLE* sharedHandle = nullptr) override;
    // Multisampling and `lockable` are ignored, so the surface is the same whatever is asked.
    // Unlike CreateTexture, this checks neither the size nor the output.
    HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                               D3DMULTISAMPLE_TYPE multiSample, uint32_t multiSampleQuality, BOOL lockable,
                               Out<IDirect3DSurface9> surface, HANDLE* sharedHandle = nullptr) override;
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, uint32_t multiSampleQuality,
                                      BOOL discard, Out<IDirect3DSurface9> surface,
                                      HANDLE* sharedHandle = nullptr) override;
    // Both surfaces must be given and be equal in size. The formats need to match only when the
    // backend does not do the read-back itself.
    HRESULT GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* destination) override;
    // Made with no usage flags and in the caller's pool; a surface of this kind is the usual
    // destination for GetRenderTargetData.
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                        Out<IDirect3DSurface9> surface,
                                        HANDLE* sharedHandle = nullptr) override;
    // Index 0 needs a surface, since the device always draws somewhere; null is accepted only for
    // higher indices.
    HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(uint32_t index, Out<IDirect3DSurface9> surface) override;
    // Null is allowed and leaves drawing without a depth surface; GetDepthStencilSurface then
    // answers D3DERR_NOTAVAILABLE.
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(Out<IDirect3DSurface9> surface) override;
    // Must alternate with EndScene, or the unpaired call fails. The draw calls do not check
    // whether a scene is open.
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(uint32_t count, const D3DRECT* areas, uint32_t flags, D3DCOLOR colour, float z,
                  uint32_t stencil) override;

    // A null matrix or a transform type without a slot is ignored, yet the answer is S_OK.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const Matrix* matrix) override;
    // Reads the identity matrix for a type without a slot, so the caller gets a usable matrix in
    // every case.
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, Matrix* matrix) override;
    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE type, const Matrix* matrix) override;
    // Copied as given, without a check against the size of the target. The pointer must not be
    // null, unlike that of SetScissorRect.
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT GetMaterial(D3DMATERIAL9* material) override;
    // Stores the light without switching it on; that takes LightEnable. An index of lightCount or
    // more fails in all four light calls.
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light) override;
    HRESULT GetLight(uint32_t index, D3DLIGHT9* light) override;
    HRESULT LightEnable(uint32_t index, BOOL enable) override;
    HRESULT GetLightEnable(uint32_t index, BOOL* enabled) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE type, uint32_t value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE type, uint32_t* value) override;
    // A stage past the table is an error here, although SetTexture ignores it. The caller must
    // release a texture it receives.
    HRESULT GetTexture(uint32_t stage, Out<IDirect3DTexture9> texture) override;
    HRESULT SetTexture(uint32_t stage, IDirect3DTexture9* texture) override;
    HRESULT GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t* value) override;
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override;
    HRESULT GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t* value) override;
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) override;
    // Null keeps the rectangle set before.
    HRESULT SetScissorRect(const RECT* area) override;
    HRESULT GetScissorRect(RECT* area) override;

    // Fails without a stream. The count is in primitives, so for a triangle list 2 means 6
    // vertices from `startVertex` on.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) override;
    // Needs a stream and an index buffer, whose own format gives the index width.
    // `baseVertexIndex` is added to each index and may be negative: index 5 with a base of 100
    // means vertex 105.
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                 uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) override;
    // Clears stream 0 afterwards, so a caller that mixes this with DrawPrimitive has to set its
    // stream again each time.
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                            uint32_t stride) override;
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minVertexIndex, uint32_t numVertices,
                                   uint32_t primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                   const void* vertices, uint32_t stride) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    Out<IDirect3DVertexDeclaration9> declaration) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT GetVertexDeclaration(Out<IDirect3DVertexDeclaration9> declaration) override;
    // Drops any declaration, so GetVertexDeclaration then has none to hand out.
    HRESULT SetFVF(uint32_t fvf) override;
    HRESULT GetFVF(uint32_t* fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                            uint32_t stride) override;
    HRESULT GetStreamSource(uint32_t stream, Out<IDirect3DVertexBuffer9> buffer, uint32_t* offset,
                            uint32_t* stride) override;
    // Null unbinds the buffer. The device holds a reference while the buffer is set, so the game
    // may release its own.
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
    HRESULT GetIndices(Out<IDirect3DIndexBuffer9> buffer) override;

    // What the game never uses. Calls that only configure answer S_OK; calls that would have to make or
    // report something the renderer has no such thing for answer E_NOTIMPL.
#define VANTOREL_FIXED_ANSWER(Result, Name, Parameters, Answer)                                              \
    Result Name Parameters override {                                                                        \
        return Answer;                                                                                       \
    }
    // The parameter list travels in its own parentheses, so its commas do not split it into
    // several macro arguments. The bodies only return: no output argument is written, even where
    // the answer is S_OK. `void()` lets the functions without a result share the same return
    // statement.
    VANTOREL_FIXED_ANSWER(HRESULT, SetDialogBoxMode, (BOOL), S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, UpdateSurface,
                          (IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const POINT*), S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, UpdateTexture, (IDirect3DTexture9*, IDirect3DTexture9*), S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, StretchRect,
                          (IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const RECT*,
                           D3DTEXTUREFILTERTYPE),
                          S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, ColorFill, (IDirect3DSurface9*, const RECT*, D3DCOLOR), S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, SetClipPlane, (uint32_t, const float*), S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, SetClipStatus, (const D3DCLIPSTATUS9*), S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, ValidateDevice, (uint32_t*), S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, SetSoftwareVertexProcessing, (BOOL), S_OK)
    VANTOREL_FIXED_ANSWER(BOOL, GetSoftwareVertexProcessing, (), 0)
    VANTOREL_FIXED_ANSWER(HRESULT, SetNPatchMode, (float), S_OK)
    VANTOREL_FIXED_ANSWER(float, GetNPatchMode, (), 0)
    VANTOREL_FIXED_ANSWER(HRESULT, SetStreamSourceFreq, (uint32_t, uint32_t), S_OK)
    VANTOREL_FIXED_ANSWER(HRESULT, SetPixelShader, (IDirect3DPixelShader9*), S_OK)
    VANTOREL_FIXED_ANSWER(void, SetCursorPosition, (int32_t, int32_t, uint32_t), void())
    VANTOREL_FIXED_ANSWER(void, SetGammaRamp, (uint32_t, uint32_t, const D3DGAMMARAMP*), void())
    VANTOREL_FIXED_ANSWER(void, GetGammaRamp, (uint32_t, D3DGAMMARAMP*), void())
    VANTOREL_FIXED_ANSWER(HRESULT, GetDirect3D, (Out<IDirect3D9>), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetDisplayMode, (uint32_t, D3DDISPLAYMODE*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetCreationParameters, (D3DDEVICE_CREATION_PARAMETERS*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, SetCursorProperties, (uint32_t, uint32_t, IDirect3DSurface9*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, CreateAdditionalSwapChain,
                          (D3DPRESENT_PARAMETERS*, Out<IDirect3DSwapChain9>), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetSwapChain, (uint32_t, Out<IDirect3DSwapChain9>), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetRasterStatus, (uint32_t, D3DRASTER_STATUS*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, CreateVolumeTexture,
                          (uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, D3DFORMAT, D3DPOOL,
                           Out<IDirect3DVolumeTexture9>, HANDLE*),
                          E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, CreateCubeTexture,
                          (uint32_t, uint32_t, uint32_t, D3DFORMAT, D3DPOOL, Out<IDirect3DCubeTexture9>,
                           HANDLE*),
                          E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetFrontBufferData, (uint32_t, IDirect3DSurface9*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetClipPlane, (uint32_t, float*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, CreateStateBlock, (D3DSTATEBLOCKTYPE, Out<IDirect3DStateBlock9>),
                          E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, BeginStateBlock, (), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, EndStateBlock, (Out<IDirect3DStateBlock9>), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetClipStatus, (D3DCLIPSTATUS9*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, SetPaletteEntries, (uint32_t, const PALETTEENTRY*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetPaletteEntries, (uint32_t, PALETTEENTRY*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, SetCurrentTexturePalette, (uint32_t), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetCurrentTexturePalette, (uint32_t*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, ProcessVertices,
                          (uint32_t, uint32_t, uint32_t, IDirect3DVertexBuffer9*,
                           IDirect3DVertexDeclaration9*, uint32_t),
                          E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, CreateVertexShader, (const uint32_t*, Out<IDirect3DVertexShader9>),
                          E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetVertexShader, (Out<IDirect3DVertexShader9>), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetStreamSourceFreq, (uint32_t, uint32_t*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, CreatePixelShader, (const uint32_t*, Out<IDirect3DPixelShader9>),
                          E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, GetPixelShader, (Out<IDirect3DPixelShader9>), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, DrawRectPatch, (uint32_t, const float*, const D3DRECTPATCH_INFO*),
                          E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, DrawTriPatch, (uint32_t, const float*, const D3DTRIPATCH_INFO*), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, DeletePatch, (uint32_t), E_NOTIMPL)
    VANTOREL_FIXED_ANSWER(HRESULT, CreateQuery, (D3DQUERYTYPE, Out<IDirect3DQuery9>), E_NOTIMPL)
#undef VANTOREL_FIXED_ANSWER
    // Constants are taken and dropped; none can be read back.
#define VANTOREL_CONSTANT_ANSWER(Verb, Shader, Kind, Value)                                                  \
    HRESULT Verb##Shader##ShaderConstant##Kind(uint32_t, Value*, uint32_t) override {                        \
        return answerTo##Verb;                                                                               \
    }
    static constexpr HRESULT answerToSet = S_OK, answerToGet = E_NOTIMPL;
    // The macro pastes names together: Set, Vertex and a kind F give SetVertexShaderConstantF, and
    // answerTo with Set picks answerToSet. The two constants must therefore keep names that end in
    // the verb.
    VANTOREL_SHADER_CONSTANTS(VANTOREL_CONSTANT_ANSWER, Vertex)
    VANTOREL_SHADER_CONSTANTS(VANTOREL_CONSTANT_ANSWER, Pixel)
#undef VANTOREL_CONSTANT_ANSWER

    /// Draws from the caller's memory, which leaves no stream set.
    void drawFromMemory(const DrawCall& call);

    // Holds the values after defaults were filled in. Its place before the buffers matters,
    // because their initialisers read it; Reset later updates only the width and height.
    D3DPRESENT_PARAMETERS presentParameters;
    const HWND window;
    // The device keeps its own reference, so the back buffer survives while the game draws to
    // another target and can be fetched again to switch back.
    ComPtr<Surface> backBuffer;
    ComPtr<Surface> depthBuffer;  ///< Null unless the parameters ask for one.
    // Declared after both buffers because it is constructed from them. It holds counted references
    // to what is bound, apart from the device's own.
    State state;
    // Flipped by BeginScene and EndScene alone.
    bool inScene = false;
    // Goes up by one in each Present and is not reset by Reset.
    uint64_t presentCount = 0;
};

/// The one implementation behind the interface.
inline Device* served(IDirect3DDevice9* device) {
    // The cast is unchecked and holds only while every IDirect3DDevice9 in the program is a
    // Device. A second implementation would need another way to tell them apart.
    return static_cast<Device*>(device);
}

/// A D3DX object that holds on to the device it was made for.
template <class Interface>
class DeviceChild : public Com<Interface> {
public:
    // Takes a counted reference, so the object can use the device for as long as it lives.
    explicit DeviceChild(IDirect3DDevice9* device) : device_(served(device)) {}

    // Hands out the device as a shared reference, which the caller releases; the object's own hold
    // on it is not affected.
    HRESULT GetDevice(Out<IDirect3DDevice9> device) override {
        device.share(device_);
        return S_OK;
    }

protected:
    // Const, so an object stays with one device for life. The device must not hold a counted
    // reference back to such an object without a point where it lets go, or neither count would
    // reach zero.
    const ComPtr<Device> device_;
};

}  // namespace vantorel::d3d
