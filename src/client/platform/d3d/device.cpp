/*
 * Implements the Direct3D 9 device as a recorder in front of a renderer. Setters write into
 * `state`, getters read it back, and each draw or clear passes the whole of `state` to the
 * backend, so what counts is what was set last before the call. Draws, clears, presents,
 * read-backs, resets and switches of target call sendQueuedQuads first, so that quads held back by
 * a sprite keep their place in the order. The small helpers at the top store, look up or hand out
 * a value and answer an HRESULT, which keeps most methods to one expression.
 */
#include "client/platform/d3d/device.h"

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/gl/backend.h"
#include "client/platform/gl/view.h"

namespace vantorel::d3d {
namespace {

// In bytes: 256 << 20 is 268,435,456. It is a fixed figure and does not shrink as textures are
// made.
constexpr uint32_t availableTextureMemory = 256 << 20;

/// A size of 0 on either side takes the game's screen; an unknown format takes X8R8G8B8.
D3DPRESENT_PARAMETERS withDefaults(D3DPRESENT_PARAMETERS parameters) {
    // One zero side replaces both, so 800 x 0 does not keep its 800.
    if (parameters.BackBufferWidth == 0 || parameters.BackBufferHeight == 0) {
        int32_t width = 0, height = 0;
        vantorelGameSize(width, height);
        parameters.BackBufferWidth = static_cast<uint32_t>(width);
        parameters.BackBufferHeight = static_cast<uint32_t>(height);
    }
    if (parameters.BackBufferFormat == D3DFMT_UNKNOWN)
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    return parameters;
}

// Makes a buffer of the presentation size. It reads the width and height as they stand, so the
// parameters must have been through withDefaults first.
ComPtr<Surface> windowSurface(const D3DPRESENT_PARAMETERS& parameters, D3DFORMAT format, uint32_t usage) {
    // adopt takes over the reference that the new object starts with; adding another here would
    // keep the surface alive for good.
    auto surface = ComPtr<Surface>::adopt(
        new Surface(parameters.BackBufferWidth, parameters.BackBufferHeight, format, usage));
    surface->followsWindow = true;
    return surface;
}

// Copies and answers S_OK, so that a getter or setter is one expression. Both sides must have the
// same type T, which is why LightEnable and GetLightEnable convert their values explicitly.
template <class T>
HRESULT assign(T& to, const T& from) {
    to = from;
    return S_OK;
}

// For objects just made: the caller receives the first reference, and the device keeps none.
// Compare share, for objects the device goes on holding.
template <class Interface, class Object>
HRESULT give(Out<Interface> out, Object* made) {
    out.adopt(made);
    return S_OK;
}

// For objects the device already holds: its own ComPtr stays as it was, and the caller gets a
// reference to release, as COM getters require.
template <class Interface, class Object>
HRESULT share(Out<Interface> out, const ComPtr<Object>& object) {
    out.share(object);
    return S_OK;
}

/// A state outside its table is ignored when set, and reads 0.
template <size_t Size>
uint32_t* slotOf(std::array<std::array<uint32_t, Size>, textureStageCount>& table, uint32_t stage,
                 uint32_t type) {
    // Both indices are checked before the table is touched. They are unsigned, so a negative enum
    // value turns into a huge number and fails the same check.
    return stage < textureStageCount && type < Size ? &table[stage][type] : nullptr;
}

uint32_t* slotOf(RenderStates& table, uint32_t type) {
    return type < table.size() ? &table[type] : nullptr;
}

// A null slot drops the value and still answers S_OK, so the caller cannot tell an unknown state
// from a stored one.
HRESULT store(uint32_t* slot, uint32_t value) {
    if (slot)
        *slot = value;
    return S_OK;
}

HRESULT load(const uint32_t* slot, uint32_t& value) {
    return assign(value, slot ? *slot : 0);
}

}  // namespace

// Members are built in the order the class declares them, and each step here needs the one before:
// the defaults fix the size, the buffers take that size, and `state` starts with those buffers as
// its targets. Reordering the fields in the class would break this.
Device::Device(const D3DPRESENT_PARAMETERS& parameters, HWND deviceWindow)
    : presentParameters(withDefaults(parameters)), window(deviceWindow),
      backBuffer(windowSurface(presentParameters, presentParameters.BackBufferFormat, D3DUSAGE_RENDERTARGET)),
      depthBuffer(presentParameters.EnableAutoDepthStencil
                      ? windowSurface(presentParameters, presentParameters.AutoDepthStencilFormat,
                                      D3DUSAGE_DEPTHSTENCIL)
                      : ComPtr<Surface>()),
      state(*backBuffer, depthBuffer) {}

// The backend hears first, while the surfaces, textures and buffers still exist. Then the
// references in `state` go, and last the device's own two buffers, which `state` may have been
// sharing as its targets.
Device::~Device() {
    backendDeviceGone();
    for (ComPtr<Texture>& texture : state.stageTextures)
        texture = nullptr;
    state.declaration = nullptr;
    state.stream = nullptr;
    state.indices = nullptr;
    state.renderTarget = nullptr;
    state.depthStencil = nullptr;
    backBuffer = nullptr;
    depthBuffer = nullptr;
}

// The device is never lost, keeps every resource in host memory, and processes vertices one way.

HRESULT Device::TestCooperativeLevel() {
    return S_OK;
}

HRESULT Device::EvictManagedResources() {
    return S_OK;
}

uint32_t Device::GetAvailableTextureMem() {
    return availableTextureMemory;
}

HRESULT Device::GetDeviceCaps(D3DCAPS9* caps) {
    return assign(*caps, fillCaps());
}

uint32_t Device::GetNumberOfSwapChains() {
    return 1;
}

BOOL Device::ShowCursor(BOOL) {
    return 0;
}

// Takes over the size and nothing else from `parameters`. A missing or zero size leaves the
// buffers as they are and still succeeds, unlike the constructor, where zero means the game's
// screen.
HRESULT Device::Reset(D3DPRESENT_PARAMETERS* parameters) {
    // Comes before the resize, so that held quads are drawn at the size they were queued for.
    sendQueuedQuads();
    if (!parameters)
        return S_OK;
    const uint32_t width = parameters->BackBufferWidth, height = parameters->BackBufferHeight;
    if (width == 0 || height == 0)
        return S_OK;
    presentParameters.BackBufferWidth = width;
    presentParameters.BackBufferHeight = height;
    // Resizes the existing objects instead of making new ones, so `state` and any caller holding a
    // reference still point at the current buffers.
    backBuffer->resize(width, height);
    if (depthBuffer)
        depthBuffer->resize(width, height);
    return S_OK;
}

// Resources

HRESULT Device::GetBackBuffer(uint32_t, uint32_t index, D3DBACKBUFFER_TYPE, Out<IDirect3DSurface9> surface) {
    return index == 0 ? share(surface, backBuffer) : D3DERR_INVALIDCALL;
}

HRESULT Device::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                              D3DFORMAT format, D3DPOOL pool, Out<IDirect3DTexture9> texture, HANDLE*) {
    // Everything is refused before `new` runs, so a missing output cannot leave an object that
    // nobody owns.
    if (width == 0 || height == 0 || !texture)
        return D3DERR_INVALIDCALL;
    return give(texture, new Texture(width, height, levels, usage, format, pool));
}

HRESULT Device::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                   Out<IDirect3DVertexBuffer9> buffer, HANDLE*) {
    if (length == 0 || !buffer)
        return D3DERR_INVALIDCALL;
    // A vertex buffer has no pixel format, hence D3DFMT_UNKNOWN; its layout comes from `fvf` or
    // from the declaration set on the device.
    return give(buffer, new VertexBuffer({D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, usage, pool, length, fvf}));
}

HRESULT Device::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                  Out<IDirect3DIndexBuffer9> buffer, HANDLE*) {
    if (length == 0 || !buffer)
        return D3DERR_INVALIDCALL;
    return give(buffer, new IndexBuffer({format, D3DRTYPE_INDEXBUFFER, usage, pool, length}));
}

HRESULT Device::CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE,
                                   uint32_t, BOOL, Out<IDirect3DSurface9> surface, HANDLE*) {
    return give(surface, new Surface(width, height, format, D3DUSAGE_RENDERTARGET));
}

HRESULT Device::CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                          D3DMULTISAMPLE_TYPE, uint32_t, BOOL, Out<IDirect3DSurface9> surface,
                                          HANDLE*) {
    return give(surface, new Surface(width, height, format, D3DUSAGE_DEPTHSTENCIL));
}

HRESULT Device::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                            Out<IDirect3DSurface9> surface, HANDLE*) {
    return give(surface, new Surface(width, height, format, 0, pool));
}

HRESULT Device::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                        Out<IDirect3DVertexDeclaration9> declaration) {
    return give(declaration, new VertexDeclaration(elements));
}

// Targets and frames

HRESULT Device::GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* destination) {
    // The quads may belong on `target`, so they have to be drawn before its pixels are read.
    sendQueuedQuads();
    auto& from = static_cast<Surface&>(*target);
    auto& to = static_cast<Surface&>(*destination);
    // There is no scaling: 800 x 600 into 400 x 300 is refused.
    if (from.desc.Width != to.desc.Width || from.desc.Height != to.desc.Height)
        return D3DERR_INVALIDCALL;
    // When the backend answers false, the copy kept in host memory is used. Those bytes are copied
    // raw, so the formats must match; with a 4-byte source and a 2-byte destination the rows would
    // not line up.
    if (!backendReadback(from, to)) {
        if (from.desc.Format != to.desc.Format)
            return D3DERR_INVALIDCALL;
        to.bytes = from.bytes;
    }
    // Finishes as a caller would after writing through a lock on the destination, and passes on
    // that call's result.
    return to.UnlockRect();
}

HRESULT Device::SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) {
    sendQueuedQuads();
    // There is one target. Clearing a higher index is harmless and accepted, while setting a
    // surface there is refused.
    if (index != 0)
        return surface ? D3DERR_INVALIDCALL : S_OK;
    if (!surface)
        return D3DERR_INVALIDCALL;
    // Goes through the State method rather than assigning the field, unlike the depth surface
    // below; keep to it when changing targets.
    state.setRenderTarget(static_cast<Surface&>(*surface));
    return S_OK;
}

HRESULT Device::GetRenderTarget(uint32_t index, Out<IDirect3DSurface9> surface) {
    return index == 0 && state.renderTarget ? share(surface, state.renderTarget) : D3DERR_NOTAVAILABLE;
}

HRESULT Device::SetDepthStencilSurface(IDirect3DSurface9* surface) {
    sendQueuedQuads();
    state.depthStencil = static_cast<Surface*>(surface);
    return S_OK;
}

HRESULT Device::GetDepthStencilSurface(Out<IDirect3DSurface9> surface) {
    return state.depthStencil ? share(surface, state.depthStencil) : D3DERR_NOTAVAILABLE;
}

HRESULT Device::BeginScene() {
    // exchange stores the new value and returns the old one. A second BeginScene therefore fails
    // but leaves the scene open, and one EndScene still closes it.
    return std::exchange(inScene, true) ? D3DERR_INVALIDCALL : S_OK;
}

HRESULT Device::EndScene() {
    return std::exchange(inScene, false) ? S_OK : D3DERR_INVALIDCALL;
}

HRESULT Device::Clear(uint32_t count, const D3DRECT* areas, uint32_t flags, D3DCOLOR colour, float z,
                      uint32_t) {
    sendQueuedQuads();
    // Null `areas` becomes an empty span whatever `count` says, so no length is ever paired with a
    // null pointer. The stencil value is not passed on.
    backendClear(state, areas ? std::span(areas, count) : std::span<const D3DRECT>(), flags, colour, z);
    return S_OK;
}

HRESULT Device::Present(const RECT*, const RECT*, HWND, const RGNDATA*) {
    sendQueuedQuads();
    // Counted before the backend is called, so during the first present it already reads 1.
    ++presentCount;
    backendPresent(*this);
    return S_OK;
}

// State

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE type, const Matrix* matrix) {
    Matrix* slot = state.transformSlot(type);
    if (slot && matrix)
        *slot = *matrix;
    return S_OK;
}

HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE type, Matrix* matrix) {
    const Matrix* slot = state.transformSlot(type);
    return assign(*matrix, slot ? *slot : Matrix::identity());
}

HRESULT Device::MultiplyTransform(D3DTRANSFORMSTATETYPE type, const Matrix* matrix) {
    // The given matrix goes on the left and so applies before the current one. With a current
    // translation of 10 and a given scale of 2, x = 3 becomes 6 and then 16; the other order would
    // give 26.
    if (Matrix* slot = state.transformSlot(type); slot && matrix)
        *slot = *matrix * *slot;
    return S_OK;
}

HRESULT Device::SetViewport(const D3DVIEWPORT9* viewport) {
    return assign(state.viewport, *viewport);
}

HRESULT Device::GetViewport(D3DVIEWPORT9* viewport) {
    return assign(*viewport, state.viewport);
}

HRESULT Device::SetScissorRect(const RECT* area) {
    if (area)
        state.scissor = *area;
    return S_OK;
}

HRESULT Device::GetScissorRect(RECT* area) {
    return assign(*area, state.scissor);
}

HRESULT Device::SetMaterial(const D3DMATERIAL9* material) {
    return assign(state.material, *material);
}

HRESULT Device::GetMaterial(D3DMATERIAL9* material) {
    return assign(*material, state.material);
}

HRESULT Device::SetLight(uint32_t index, const D3DLIGHT9* light) {
    return index < lightCount && light ? assign(state.lights[index], *light) : D3DERR_INVALIDCALL;
}

HRESULT Device::GetLight(uint32_t index, D3DLIGHT9* light) {
    return index < lightCount && light ? assign(*light, state.lights[index]) : D3DERR_INVALIDCALL;
}

HRESULT Device::LightEnable(uint32_t index, BOOL enable) {
    // Any nonzero BOOL is stored as 1, so enabling with 2 reads back as 1.
    return index < lightCount ? assign(state.lightEnabled[index], uint8_t{enable != 0}) : D3DERR_INVALIDCALL;
}

HRESULT Device::GetLightEnable(uint32_t index, BOOL* enabled) {
    return index < lightCount ? assign(*enabled, BOOL{state.lightEnabled[index]}) : D3DERR_INVALIDCALL;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE type, uint32_t value) {
    return store(slotOf(state.renderStates, type), value);
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE type, uint32_t* value) {
    return load(slotOf(state.renderStates, type), *value);
}

HRESULT Device::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) {
    return store(slotOf(state.stageStates, stage, type), value);
}

HRESULT Device::GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t* value) {
    return load(slotOf(state.stageStates, stage, type), *value);
}

HRESULT Device::SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) {
    return store(slotOf(state.samplerStates, sampler, type), value);
}

HRESULT Device::GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t* value) {
    return load(slotOf(state.samplerStates, sampler, type), *value);
}

HRESULT Device::SetTexture(uint32_t stage, IDirect3DTexture9* texture) {
    if (stage < textureStageCount)
        state.stageTextures[stage] = static_cast<Texture*>(texture);
    return S_OK;
}

HRESULT Device::GetTexture(uint32_t stage, Out<IDirect3DTexture9> texture) {
    return stage < textureStageCount ? share(texture, state.stageTextures[stage]) : D3DERR_INVALIDCALL;
}

// Vertices

HRESULT Device::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) {
    state.declaration = static_cast<VertexDeclaration*>(declaration);
    // A declaration and an FVF exclude each other: setting one clears the other here and in
    // SetFVF, so `state` never names two layouts after either call.
    state.fvf = 0;
    return S_OK;
}

HRESULT Device::GetVertexDeclaration(Out<IDirect3DVertexDeclaration9> declaration) {
    return share(declaration, state.declaration);
}

HRESULT Device::SetFVF(uint32_t fvf) {
    state.declaration = nullptr;
    return assign(state.fvf, fvf);
}

HRESULT Device::GetFVF(uint32_t* fvf) {
    return assign(*fvf, state.fvf);
}

HRESULT Device::SetVertexShader(IDirect3DVertexShader9* shader) {
    // Only null has an effect, dropping the current effect. CreateVertexShader answers E_NOTIMPL,
    // so this device hands out no shader that could be set here.
    if (!shader)
        state.effect = nullptr;
    return S_OK;
}

HRESULT Device::SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                                uint32_t stride) {
    // Only stream 0 exists. Setting another is quietly accepted, but GetStreamSource refuses it.
    if (stream != 0)
        return S_OK;
    state.stream = static_cast<VertexBuffer*>(buffer);
    state.streamOffset = offset;
    state.streamStride = stride;
    return S_OK;
}

HRESULT Device::GetStreamSource(uint32_t stream, Out<IDirect3DVertexBuffer9> buffer, uint32_t* offset,
                                uint32_t* stride) {
    if (stream != 0)
        return D3DERR_INVALIDCALL;
    *offset = state.streamOffset;
    *stride = state.streamStride;
    return share(buffer, state.stream);
}

HRESULT Device::SetIndices(IDirect3DIndexBuffer9* buffer) {
    state.indices = static_cast<IndexBuffer*>(buffer);
    return S_OK;
}

HRESULT Device::GetIndices(Out<IDirect3DIndexBuffer9> buffer) {
    return share(buffer, state.indices);
}

// Draws

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) {
    sendQueuedQuads();
    if (!state.stream)
        return D3DERR_INVALIDCALL;
    // `first` counts vertices here but indices in DrawIndexedPrimitive. Members not named, such as
    // userVertices, keep the defaults of DrawCall.
    backendDraw(state, {.primitiveType = type,
                        .primitiveCount = primitiveCount,
                        .vertexStride = state.streamStride,
                        .first = startVertex});
    return S_OK;
}

HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                     uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
    sendQueuedQuads();
    if (!state.stream || !state.indices)
        return D3DERR_INVALIDCALL;
    backendDraw(state, {.primitiveType = type,
                        .primitiveCount = primitiveCount,
                        .vertexStride = state.streamStride,
                        .indexFormat = state.indices->desc.Format,
                        .baseVertexIndex = baseVertexIndex,
                        .minVertexIndex = minVertexIndex,
                        .numVertices = numVertices,
                        .first = startIndex});
    return S_OK;
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                                uint32_t stride) {
    drawFromMemory({.primitiveType = type,
                    .primitiveCount = primitiveCount,
                    .userVertices = vertices,
                    .vertexStride = stride});
    return S_OK;
}

HRESULT Device::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minVertexIndex, uint32_t numVertices,
                                       uint32_t primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                       const void* vertices, uint32_t stride) {
    drawFromMemory({.primitiveType = type,
                    .primitiveCount = primitiveCount,
                    .userVertices = vertices,
                    .vertexStride = stride,
                    .userIndices = indices,
                    .indexFormat = indexFormat,
                    .minVertexIndex = minVertexIndex,
                    .numVertices = numVertices});
    // Clears the index buffer as Direct3D does after this call; drawFromMemory has already cleared
    // the stream.
    return SetIndices(nullptr);
}

void Device::drawFromMemory(const DrawCall& call) {
    sendQueuedQuads();
    // The draw must come before the stream is cleared, since the call below changes the same
    // `state` that the backend is given. Afterwards DrawPrimitive answers D3DERR_INVALIDCALL until
    // a stream is set again.
    backendDraw(state, call);
    SetStreamSource(0, nullptr, 0, 0);
}

}  // namespace vantorel::d3d
